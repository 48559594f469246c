#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

// Point and texture coordinate at normalised position n (0..1, y up) of rect r.
struct Mapper {
  Rect r;
  glm::vec4 uv;
  glm::vec2 pos(glm::vec2 n) const { return r.min + n * r.size; }
  glm::vec2 tex(glm::vec2 n) const { return {uv.x + n.x * (uv.z - uv.x), uv.w - n.y * (uv.w - uv.y)}; }
};

// Emits a convex polygon of 3 or 4 points given in normalised coordinates, in the draw list's
// winding (clockwise as seen on screen).
void polygon(const UiDrawContext& ctx, const Mapper& m, const glm::vec2* n, int count, glm::vec4 col,
             const ImagePtr& tex) {
  glm::vec2 p[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 q = n[std::min(i, count - 1)];
    p[i] = m.pos(q);
    uv[i] = m.tex(q);
  }
  ctx.quad(p, uv, col, tex);
}

}  // namespace

glm::vec2 Image::spritePixelSize() const {
  if (!sprite) return glm::vec2(0.0f);
  return {std::abs(uvRect.z - uvRect.x) * static_cast<float>(sprite->width),
          std::abs(uvRect.w - uvRect.y) * static_cast<float>(sprite->height)};
}

void Image::setNativeSize() {
  const glm::vec2 px = spritePixelSize();
  if (px.x <= 0 || px.y <= 0) return;
  RectTransform& rt = rectTransform();
  rt.setSizeWithCurrentAnchors(0, px.x / pixelsPerUnitMultiplier);
  rt.setSizeWithCurrentAnchors(1, px.y / pixelsPerUnitMultiplier);
}

void Image::populate(const UiDrawContext& ctx) {
  const glm::vec4 col = drawColor(ctx.alpha);
  Rect r = ctx.rect;
  if (preserveAspect && type != Type::Sliced) {
    const glm::vec2 px = spritePixelSize();
    if (px.x > 0 && px.y > 0 && r.size.x > 0 && r.size.y > 0) {
      const float spriteAspect = px.x / px.y, rectAspect = r.size.x / r.size.y;
      const glm::vec2 pivot = rectTransform().pivot;
      glm::vec2 size = r.size;
      if (spriteAspect > rectAspect)
        size.y = r.size.x / spriteAspect;
      else
        size.x = r.size.y * spriteAspect;
      // Shrinks toward the pivot, so a pivot-centred picture stays centred.
      r.min += (r.size - size) * pivot;
      r.size = size;
    }
  }
  switch (type) {
    case Type::Simple:
      ctx.rectQuad(r, uvRect, col, sprite);
      break;
    case Type::Sliced:
      populateSliced(ctx, r, col);
      break;
    case Type::Filled:
      populateFilled(ctx, r, col);
      break;
  }
}

void Image::populateSliced(const UiDrawContext& ctx, const Rect& r, glm::vec4 col) const {
  const glm::vec2 px = spritePixelSize();
  if (px.x <= 0 || px.y <= 0 || border == glm::vec4(0.0f)) {
    ctx.rectQuad(r, uvRect, col, sprite);
    return;
  }
  const float unit = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-4f);
  float l = border.x * unit, b = border.y * unit, rr = border.z * unit, t = border.w * unit;
  // A rect smaller than its borders shrinks them in proportion instead of folding over.
  if (l + rr > r.size.x && l + rr > 0) {
    const float k = r.size.x / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.size.y && b + t > 0) {
    const float k = r.size.y / (b + t);
    b *= k;
    t *= k;
  }
  const float du = uvRect.z - uvRect.x, dv = uvRect.w - uvRect.y;
  const float xs[4] = {r.min.x, r.min.x + l, r.max().x - rr, r.max().x};
  const float us[4] = {uvRect.x, uvRect.x + du * border.x / px.x, uvRect.z - du * border.z / px.x, uvRect.z};
  const float ys[4] = {r.min.y, r.min.y + b, r.max().y - t, r.max().y};  // bottom to top
  const float vs[4] = {uvRect.w, uvRect.w - dv * border.y / px.y, uvRect.y + dv * border.w / px.y, uvRect.y};
  for (int row = 2; row >= 0; --row)
    for (int colIdx = 0; colIdx < 3; ++colIdx) {
      const Rect cell{{xs[colIdx], ys[row]}, {xs[colIdx + 1] - xs[colIdx], ys[row + 1] - ys[row]}};
      if (cell.size.x <= 0 || cell.size.y <= 0) continue;
      ctx.rectQuad(cell, {us[colIdx], vs[row + 1], us[colIdx + 1], vs[row]}, col, sprite);
    }
}

void Image::populateFilled(const UiDrawContext& ctx, const Rect& r, glm::vec4 col) const {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    populateRadial(ctx, r, col);
    return;
  }
  const Mapper m{r, uvRect};
  glm::vec2 lo(0.0f), hi(1.0f);
  if (fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == OriginRight)
      lo.x = 1 - f;
    else
      hi.x = f;
  } else {
    if (fillOrigin == OriginTop)
      lo.y = 1 - f;
    else
      hi.y = f;
  }
  const glm::vec2 n[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  polygon(ctx, m, n, 4, col, sprite);
}

void Image::populateRadial(const UiDrawContext& ctx, const Rect& r, glm::vec4 col) const {
  // Angles are measured in the rect's normalised square (as the picture's own pixels see it),
  // counter-clockwise from +x. The filled arc is split at the square's axes so every piece is a
  // convex fan of at most four points: the centre, the arc's ends and the corner between them.
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float sweep = 360.0f * f;
  float a = fillClockwise ? start - sweep : start;
  const float b = a + sweep;
  const Mapper m{r, uvRect};
  auto onSquare = [](float deg) {
    const float rad = glm::radians(deg);
    const glm::vec2 d(std::cos(rad), std::sin(rad));
    const glm::vec2 q = d / std::max(std::abs(d.x), std::abs(d.y));
    return 0.5f + 0.5f * q;
  };
  while (a < b - 1e-4f) {
    const float quadrantEnd = (std::floor(a / 90.0f) + 1.0f) * 90.0f;
    const float e = std::min(b, quadrantEnd);
    const float corner = quadrantEnd - 45.0f;
    glm::vec2 n[4];
    int count = 0;
    // Listed clockwise on screen: centre, far end, corner, near end.
    n[count++] = glm::vec2(0.5f);
    n[count++] = onSquare(e);
    if (corner > a && corner < e) n[count++] = onSquare(corner);
    n[count++] = onSquare(a);
    polygon(ctx, m, n, count, col, sprite);
    a = e;
  }
}

}  // namespace eng::ui
