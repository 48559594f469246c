#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

int floorPx(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); }
int ceilPx(float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))); }

}  // namespace

PixelRect uiQuadPixels(const UiQuad& q, int width, int height) {
  float minX = q.pos[0].x, maxX = q.pos[0].x, minY = q.pos[0].y, maxY = q.pos[0].y;
  for (const glm::vec2& p : q.pos) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {0, 0, width, height};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // A pixel of margin for rounding; y still counts down from the top here.
  PixelRect top{floorPx(minX) - 1, floorPx(minY) - 1, ceilPx(maxX) + 1, ceilPx(maxY) + 1};
  if (q.clip) {
    const glm::vec4& c = *q.clip;
    top = intersection(top, {floorPx(c.x), floorPx(c.y), ceilPx(c.x + c.z), ceilPx(c.y + c.w)});
    if (top.empty()) return {};
  }
  return intersection({top.x0, height - top.y1, top.x1, height - top.y0}, {0, 0, width, height});
}

namespace {

// Positions and texture coordinates far out of range are kept exact rather than rounded.
constexpr float kLimit = 1e6f;

// The rasteriser's grid: a corner lands on the nearest 1/256 of a pixel.
float snapped(float v) { return std::round(v * 256.0f) / 256.0f; }

// The pixel centres c + 0.5 with a <= c + 0.5 < b: a left or top edge on a centre covers it, a
// right or bottom one does not (GL's rule for edges through a centre).
void coveredCentres(float a, float b, int32_t& first, int32_t& end) {
  first = static_cast<int32_t>(std::ceil(snapped(a) - 0.5f));
  end = static_cast<int32_t>(std::ceil(snapped(b) - 0.5f));
  if (end < first) end = first;
}

// The texture coordinate at pixel centre `c` of the edge from (pa, ua) to (pb, ub), in 1/256 of
// a texel of a texture `size` texels across.
int32_t texelAt(float c, float pa, float ua, float pb, float ub, int size) {
  const double t = (static_cast<double>(c) - pa) / (static_cast<double>(pb) - pa);
  const double u = ua + t * (static_cast<double>(ub) - ua);
  return static_cast<int32_t>(std::llround(u * std::max(size, 1) * 256.0));
}

}  // namespace

DrawnQuad drawnQuad(const UiQuad& q) {
  DrawnQuad d;
  d.color = q.color;
  d.clip = q.clip;
  const glm::vec2* p = q.pos;
  const glm::vec2* t = q.uv;
  bool aligned = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                 t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x &&
                 p[0].x != p[1].x && p[0].y != p[3].y;
  for (int i = 0; i < 4 && aligned; ++i)
    aligned = std::abs(p[i].x) < kLimit && std::abs(p[i].y) < kLimit && std::abs(t[i].x) < kLimit &&
              std::abs(t[i].y) < kLimit;
  if (!aligned) {
    for (int i = 0; i < 4; ++i) {
      d.pos[i] = p[i];
      d.uv[i] = t[i];
    }
    return d;
  }
  d.aligned = true;
  coveredCentres(std::min(p[0].x, p[1].x), std::max(p[0].x, p[1].x), d.x0, d.x1);
  coveredCentres(std::min(p[0].y, p[3].y), std::max(p[0].y, p[3].y), d.y0, d.y1);
  if (d.x0 == d.x1 || d.y0 == d.y1) {
    d.x0 = d.x1 = d.y0 = d.y1 = 0;  // covers no pixel centre: paints nothing
    return d;
  }
  if (q.texture) {
    const int tw = q.texture->width, th = q.texture->height;
    const float cx0 = static_cast<float>(d.x0) + 0.5f, cx1 = static_cast<float>(d.x1) - 0.5f;
    const float cy0 = static_cast<float>(d.y0) + 0.5f, cy1 = static_cast<float>(d.y1) - 0.5f;
    d.u0 = texelAt(cx0, p[0].x, t[0].x, p[1].x, t[1].x, tw);
    d.u1 = texelAt(cx1, p[0].x, t[0].x, p[1].x, t[1].x, tw);
    d.v0 = texelAt(cy0, p[0].y, t[0].y, p[3].y, t[3].y, th);
    d.v1 = texelAt(cy1, p[0].y, t[0].y, p[3].y, t[3].y, th);
  }
  return d;
}

bool FrameDamage::QuadSig::same(const UiQuad& q) const {
  if (!(quad == drawnQuad(q))) return false;
  if (!q.texture) return texture == 0;
  return texture == q.texture->id && version == q.texture->version;
}

void FrameDamage::reset() {
  changes_ = {};
  haveLast_ = false;
  lastItems_.reset();
  lastUi_.clear();
}

std::optional<std::vector<PixelRect>> FrameDamage::update(bool continuous,
                                                          std::optional<std::vector<PixelRect>> itemPixels,
                                                          const std::vector<const UiQuad*>& ui, int age, int width,
                                                          int height) {
  Change change;
  if (continuous && haveLast_ && width == lastWidth_ && height == lastHeight_ && itemPixels && lastItems_) {
    change.everywhere = false;
    change.rects = *lastItems_;
    change.rects.insert(change.rects.end(), itemPixels->begin(), itemPixels->end());
    // The UI's quads paint in order: past the common start and end of the two lists, every quad
    // of either list marks its pixels.
    const std::size_t before = lastUi_.size(), after = ui.size(), common = std::min(before, after);
    std::size_t head = 0, tail = 0;
    while (head < common && lastUi_[head].same(*ui[head])) ++head;
    while (tail < common - head && lastUi_[before - 1 - tail].same(*ui[after - 1 - tail])) ++tail;
    for (std::size_t i = head; i + tail < before; ++i) change.rects.push_back(lastUi_[i].pixels);
    for (std::size_t i = head; i + tail < after; ++i) change.rects.push_back(uiQuadPixels(*ui[i], width, height));
  }
  std::rotate(changes_.rbegin(), changes_.rbegin() + 1, changes_.rend());
  changes_[0] = std::move(change);
  lastItems_ = std::move(itemPixels);
  lastUi_.clear();
  for (const UiQuad* q : ui) {
    QuadSig sig;
    sig.quad = drawnQuad(*q);
    sig.texture = q->texture ? q->texture->id : 0;
    sig.version = q->texture ? q->texture->version : 0;
    sig.pixels = uiQuadPixels(*q, width, height);
    lastUi_.push_back(std::move(sig));
  }
  lastWidth_ = width;
  lastHeight_ = height;
  haveLast_ = true;

  if (age < 1 || age > kMaxAge) return std::nullopt;
  std::vector<PixelRect> all;
  for (int i = 0; i < age; ++i) {
    if (changes_[static_cast<std::size_t>(i)].everywhere) return std::nullopt;
    all.insert(all.end(), changes_[static_cast<std::size_t>(i)].rects.begin(),
               changes_[static_cast<std::size_t>(i)].rects.end());
  }
  std::vector<PixelRect> cover = disjointCover(std::move(all), kMaxRects);
  long long area = 0;
  for (const PixelRect& r : cover) area += r.area();
  // Most of the picture changed: drawing it whole costs no more.
  if (area * 10 > static_cast<long long>(width) * height * 6) return std::nullopt;
  return cover;
}

}  // namespace eng
