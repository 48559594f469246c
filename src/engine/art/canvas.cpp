/*
 * Draws shapes given by distance functions into a floating-point pixel buffer, with soft edges.
 * raster() turns a shape into per-pixel coverage, and fill, erase, shadow and coverage differ only
 * in what they do with it. Pixels hold colour already multiplied by alpha, so every draw call
 * layers over the earlier ones and call order matters. toPixels() divides the alpha out again and
 * converts to 8 bits.
 */
#include "engine/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

// A linear paint projects the point onto the line from p0 to p1: with p0 = (0, 0), p1 = (0, 2) and
// p = (5, 0.5), t is 1 / 4. A radial paint uses p1.x as its radius around p0. A zero-length line
// or a radius not above 0 gives `from`.
glm::vec4 Paint::at(glm::vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      const glm::vec2 d = p1 - p0;
      const float l2 = glm::dot(d, d);
      const float t = l2 > 0 ? std::clamp(glm::dot(p - p0, d) / l2, 0.0f, 1.0f) : 0.0f;
      return mix(from, to, t);
    }
    case Kind::Radial: {
      const float t = p1.x > 0 ? std::clamp(glm::length(p - p0) / p1.x, 0.0f, 1.0f) : 0.0f;
      return mix(from, to, t);
    }
  }
  return from;
}

// Each side is at least 1, so the buffer is never empty and the scale is above 0.
Canvas::Canvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<std::size_t>(w_) * h_, glm::vec4(0)) {
  setUnitFrame();
}

// Puts the unit origin in the middle and makes one unit half the shorter side. A 200 x 100 canvas
// gets origin (100, 50) and scale 50, so x runs from -2 to 2 and y from -1 to 1.
void Canvas::setUnitFrame() {
  origin_ = {w_ * 0.5f, h_ * 0.5f};
  scale_ = std::min(w_, h_) * 0.5f;
}

template <typename Cover>
void Canvas::raster(const Shape& s, glm::vec2 offsetPx, float soft, Cover cover) {
  constexpr int kBlock = 16;
  const float reach = soft * 0.5f + 0.5f;  // beyond this many pixels from the edge, coverage is 0 or 1
  // The padding beyond the shape's bounds keeps the outer half of the soft edge from being cut
  // off.
  const glm::vec2 lo = origin_ + s.bounds.min * scale_ + offsetPx - glm::vec2(reach + 1);
  const glm::vec2 hi = origin_ + s.bounds.max * scale_ + offsetPx + glm::vec2(reach + 1);
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))), y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(hi.x))), y1 = std::min(h_, static_cast<int>(std::ceil(hi.y)));
  // Moving the sample point back by the offset moves the shape forward by it.
  auto distPx = [&](float x, float y) { return s.dist(toUnit(x - offsetPx.x, y - offsetPx.y)) * scale_; };
  // Quarter a block until it lies wholly inside or outside, or is one pixel; distances are lower
  // bounds, so a block judged whole is whole.
  auto block = [&](auto& self, int bx, int by, int size) -> void {
    const int ex = std::min(bx + size, x1), ey = std::min(by + size, y1);
    if (bx >= ex || by >= ey) return;
    if (size == 1) {
      // Coverage is 0.5 on the edge and falls linearly over `soft` pixels: with soft = 1, a
      // distance of -0.25 gives 0.75. Blocks do not overlap, so a pixel is covered at most once,
      // which the blending callers rely on.
      const float c = std::clamp(0.5f - distPx(bx + 0.5f, by + 0.5f) / soft, 0.0f, 1.0f);
      if (c > 0) cover(bx, by, c);
      return;
    }
    const float d = distPx(bx + size * 0.5f, by + size * 0.5f);
    // For a 16-pixel block and soft = 1 this is about 12.3: a centre farther out than that skips
    // all 256 pixels, one deeper inside fills them without further distance calls.
    const float r = size * 0.7072f + reach;  // centre to corner, plus the soft edge
    if (d > r) return;
    if (d < -r) {
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) cover(x, y, 1.0f);
      return;
    }
    const int h = size / 2;
    self(self, bx, by, h);
    self(self, bx + h, by, h);
    self(self, bx, by + h, h);
    self(self, bx + h, by + h, h);
  };
  for (int by = y0; by < y1; by += kBlock)
    for (int bx = x0; bx < x1; bx += kBlock) block(block, bx, by, kBlock);
}

void Canvas::fill(const Shape& s, const Paint& paint, float opacity) {
  const bool solid = paint.kind == Paint::Kind::Solid;
  raster(s, glm::vec2(0), 1.0f, [&](int x, int y, float c) {
    const glm::vec4 col = solid ? paint.from : paint.at(toUnit(x + 0.5f, y + 0.5f));
    const float a = col.a * c * opacity;
    glm::vec4& d = px_[static_cast<std::size_t>(y) * w_ + x];
    // Source-over with premultiplied colour: red at alpha 0.5 over opaque white gives (0.5, 0, 0,
    // 0.5) + 0.5 * white = (1, 0.5, 0.5, 1).
    d = glm::vec4(glm::vec3(col) * a, a) + d * (1.0f - a);
  });
}

void Canvas::erase(const Shape& s) {
  // Scaling all four channels together fades the pixel without shifting its colour.
  raster(s, glm::vec2(0), 1.0f,
         [&](int x, int y, float c) { px_[static_cast<std::size_t>(y) * w_ + x] *= (1.0f - c); });
}

void Canvas::shadow(const Shape& s, glm::vec2 offsetPx, float blurPx, glm::vec4 color) {
  // The blur reaches blurPx to each side of the edge, so 4 gives a ramp 8 pixels wide. The minimum
  // of 1 keeps an ordinary smooth edge and avoids dividing by 0.
  const float soft = std::max(1.0f, blurPx * 2.0f);
  raster(s, offsetPx, soft, [&](int x, int y, float c) {
    const float t = c * c * (3.0f - 2.0f * c);  // smoothstep: a softer falloff than linear
    const float a = color.a * t;
    glm::vec4& d = px_[static_cast<std::size_t>(y) * w_ + x];
    d = glm::vec4(glm::vec3(color) * a, a) + d * (1.0f - a);
  });
}

std::vector<float> Canvas::coverage(const Shape& s) {
  std::vector<float> mask(static_cast<std::size_t>(w_) * h_, 0.0f);
  raster(s, glm::vec2(0), 1.0f, [&](int x, int y, float c) { mask[static_cast<std::size_t>(y) * w_ + x] = c; });
  return mask;
}

// The mask must have this canvas's size. With offset (3, 0), pixel x = 10 reads mask x = 7;
// whatever would come from outside the mask is left undrawn.
void Canvas::composite(const std::vector<float>& mask, glm::vec4 color, glm::ivec2 offset) {
  for (int y = 0; y < h_; ++y) {
    const int sy = y - offset.y;
    if (sy < 0 || sy >= h_) continue;
    for (int x = 0; x < w_; ++x) {
      const int sx = x - offset.x;
      if (sx < 0 || sx >= w_) continue;
      const float a = color.a * mask[static_cast<std::size_t>(sy) * w_ + sx];
      if (a <= 0) continue;
      glm::vec4& d = px_[static_cast<std::size_t>(y) * w_ + x];
      d = glm::vec4(glm::vec3(color) * a, a) + d * (1.0f - a);
    }
  }
}

void Canvas::blur(std::vector<float>& mask, int radius) const {
  if (radius <= 0) return;
  const float k = 1.0f / static_cast<float>(2 * radius + 1);
  const int longest = std::max(w_, h_);
  std::vector<float> line(static_cast<std::size_t>(longest + 2 * radius + 1), 0.0f);
  // One running-sum box blur along every row (stride 1) or column (stride w_), zero beyond the edges.
  auto pass = [&](int n, int lines, std::size_t lineStep, std::size_t stride) {
    for (int l = 0; l < lines; ++l) {
      float* base = mask.data() + static_cast<std::size_t>(l) * lineStep;
      // Copied out first, because the results overwrite the same pixels the window still has to
      // read.
      for (int i = 0; i < n; ++i) line[radius + i] = base[i * stride];
      float sum = 0;
      for (int i = 0; i < 2 * radius + 1; ++i) sum += line[i];
      for (int i = 0; i < n; ++i) {
        base[i * stride] = sum * k;
        // Sliding the window adds the value entering and drops the one leaving, so the cost per
        // pixel does not grow with the radius.
        sum += line[i + 2 * radius + 1] - line[i];
      }
    }
  };
  // Two box rounds make a tent-shaped falloff: far from the edges, with radius 1, a single 1
  // spreads along an axis as 1/9, 2/9, 3/9, 2/9, 1/9.
  for (int i = 0; i < 2; ++i) {
    pass(w_, h_, static_cast<std::size_t>(w_), 1);
    pass(h_, w_, 1, static_cast<std::size_t>(w_));
  }
}

Image Canvas::toImage() const {
  Pixels p = toPixels();
  Image img;
  img.width = p.width;
  img.height = p.height;
  img.rgba = std::move(p.rgba);
  return img;
}

Pixels Canvas::toPixels() const {
  Pixels img;
  img.width = w_;
  img.height = h_;
  img.rgba.assign(static_cast<std::size_t>(w_) * h_ * 4, 0);
  constexpr float kVisible = 1.0f / 512.0f;
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const glm::vec4& p = px_[i];
    // Alpha this low rounds to 0 in 8 bits; skipping it also avoids dividing by 0.
    if (p.a < kVisible) continue;
    // Undoes the premultiplication: a red of 0.25 at alpha 0.5 becomes 0.25 * 510 + 0.5 = 128. The
    // added 0.5 rounds to nearest.
    const float inv = 255.0f / p.a;
    uint8_t* o = &img.rgba[i * 4];
    o[0] = static_cast<uint8_t>(std::min(255.0f, p.r * inv + 0.5f));
    o[1] = static_cast<uint8_t>(std::min(255.0f, p.g * inv + 0.5f));
    o[2] = static_cast<uint8_t>(std::min(255.0f, p.b * inv + 0.5f));
    o[3] = static_cast<uint8_t>(std::min(255.0f, p.a * 255.0f + 0.5f));
  }
  // Bleed: a transparent pixel beside drawn ones takes their average colour (alpha stays 0), so
  // filtered sampling at the edge does not pull in black.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
      if (px_[i].a >= kVisible) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& q : nb) {
        if (q[0] < 0 || q[1] < 0 || q[0] >= w_ || q[1] >= h_) continue;
        const std::size_t j = static_cast<std::size_t>(q[1]) * w_ + q[0];
        // Visibility is read from px_, not from the output, so filled-in pixels do not feed their
        // neighbours and the bleed stays one pixel wide whatever the scan order.
        if (px_[j].a < kVisible) continue;
        for (int ch = 0; ch < 3; ++ch) sum[ch] += img.rgba[j * 4 + ch];
        ++n;
      }
      if (n)
        for (int ch = 0; ch < 3; ++ch) img.rgba[i * 4 + ch] = static_cast<uint8_t>(sum[ch] / n);
    }
  return img;
}

}  // namespace eng::art
