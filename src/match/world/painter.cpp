/*
 * Keeps a picture as float colours with straight alpha, y growing downward from row 0. Shapes work
 * out how much of each pixel they cover and pass that to blend, which clips and composites, so
 * later shapes lie over earlier ones; set, fill and verticalGradient overwrite instead. toImage
 * converts the result to bytes, painted wraps that with mipmaps and a way to redraw it, and shared
 * keeps one live image per key.
 */
#include "match/world/painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

Painter::Painter(int width, int height, const glm::vec4& fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Painter::set(int x, int y, const glm::vec4& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[index(x, y)] = c;
}

void Painter::blend(int x, int y, const glm::vec4& c, float a) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float sa = std::clamp(c.a * a, 0.0f, 1.0f);
  if (sa <= 0) return;
  glm::vec4& d = px_[index(x, y)];
  const float outA = sa + d.a * (1.0f - sa);
  // Dividing by the resulting alpha keeps colours straight: half-opaque red over a fully
  // transparent pixel stays pure red at alpha 0.5, with nothing of the hidden colour mixed in.
  const glm::vec3 rgb = outA > 0 ? (glm::vec3(c) * sa + glm::vec3(d) * d.a * (1.0f - sa)) / outA : glm::vec3(c);
  d = glm::vec4(rgb, outA);
}

void Painter::fill(const glm::vec4& c) { std::fill(px_.begin(), px_.end(), c); }

void Painter::rect(float x0, float y0, float x1, float y1, const glm::vec4& c) {
  // Rounds outward so that partly covered pixels are visited. For x from 0 to 1.6, pixel 0 gets
  // coverage 1 and pixel 1 gets 0.6.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(w_, static_cast<int>(std::ceil(x1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      // Partial coverage of the edge pixels keeps thin stripes even.
      const float cx =
          std::clamp(std::min(static_cast<float>(x + 1), x1) - std::max(static_cast<float>(x), x0), 0.0f, 1.0f);
      const float cy =
          std::clamp(std::min(static_cast<float>(y + 1), y1) - std::max(static_cast<float>(y), y0), 0.0f, 1.0f);
      blend(x, y, c, cx * cy);
    }
}

// An inner radius of -1 makes the ring's inner factor 1 at every distance, which leaves a filled
// circle.
void Painter::circle(float cx, float cy, float r, const glm::vec4& c) { ring(cx, cy, -1.0f, r, c); }

void Painter::ring(float cx, float cy, float r0, float r1, const glm::vec4& c) {
  const int x0 = std::max(0, static_cast<int>(cx - r1 - 1)), x1 = std::min(w_ - 1, static_cast<int>(cx + r1 + 1));
  const int y0 = std::max(0, static_cast<int>(cy - r1 - 1)), y1 = std::min(h_ - 1, static_cast<int>(cy + r1 + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // Distances are measured to pixel centres, and each edge fades over one pixel: a centre
      // exactly on the outer radius gets half coverage.
      const float a = std::clamp(r1 - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - r0 + 0.5f, 0.0f, 1.0f);
      blend(x, y, c, a);
    }
}

void Painter::line(float x0, float y0, float x1, float y1, float width, const glm::vec4& c) {
  const glm::vec2 a(x0, y0), b(x1, y1), ab = b - a;
  // The floor avoids dividing by zero when both ends coincide; the line then becomes a dot.
  const float len2 = std::max(1e-6f, glm::dot(ab, ab));
  const float half = 0.5f * width;
  const int bx0 = std::max(0, static_cast<int>(std::min(x0, x1) - half - 1)),
            bx1 = std::min(w_ - 1, static_cast<int>(std::max(x0, x1) + half + 1));
  const int by0 = std::max(0, static_cast<int>(std::min(y0, y1) - half - 1)),
            by1 = std::min(h_ - 1, static_cast<int>(std::max(y0, y1) + half + 1));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Clamping picks the nearest point on the segment, not on the endless line, which gives
      // rounded ends.
      const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
      const float d = glm::length(p - (a + ab * t));
      blend(x, y, c, std::clamp(half - d + 0.5f, 0.0f, 1.0f));
    }
}

void Painter::verticalGradient(const glm::vec4& top, const glm::vec4& bottom) {
  for (int y = 0; y < h_; ++y) {
    const float t = h_ > 1 ? static_cast<float>(y) / static_cast<float>(h_ - 1) : 0.0f;
    const glm::vec4 c = top + (bottom - top) * t;
    for (int x = 0; x < w_; ++x) px_[index(x, y)] = c;
  }
}

void Painter::stamp(const eng::Image& image, int x, int y) {
  const std::vector<uint8_t> px = image.copyPixels();  // a shared sprite's may have been freed
  // Without exactly four bytes per pixel nothing is drawn, so the loops can index px freely. The
  // target position may be partly outside, since blend drops those pixels.
  if (px.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) return;
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i) {
      const std::size_t k =
          (static_cast<std::size_t>(j) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(i)) * 4;
      const glm::vec4 c(px[k] / 255.0f, px[k + 1] / 255.0f, px[k + 2] / 255.0f, px[k + 3] / 255.0f);
      blend(x + i, y + j, c);
    }
}

void Painter::grain(float amplitude, unsigned seed) {
  // A small xorshift generator seeded from the argument: the same seed and size give the same
  // grain on each run.
  unsigned s = seed * 2654435761u + 12345u;
  for (glm::vec4& p : px_) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the low 16 bits to -amplitude..amplitude. One factor scales all three channels, so the
    // grain changes brightness rather than hue, apart from clamping.
    const float n = (static_cast<float>(s & 0xffff) / 65535.0f - 0.5f) * 2.0f * amplitude;
    p = glm::vec4(glm::clamp(glm::vec3(p) * (1.0f + n), 0.0f, 1.0f), p.a);
  }
}

eng::Image Painter::toImage() const {
  eng::Image img;
  img.width = w_;
  img.height = h_;
  img.rgba.resize(px_.size() * 4);
  for (std::size_t i = 0; i < px_.size(); ++i) {
    // Stored colours may lie outside 0..1, and an unclamped value would wrap when cast to a byte.
    const glm::vec4 c = glm::clamp(px_[i], 0.0f, 1.0f);
    img.rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
    img.rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
    img.rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
    img.rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
  }
  return img;
}

eng::ImagePtr Painter::toImagePtr() const { return std::make_shared<const eng::Image>(toImage()); }

eng::ImagePtr Painter::shared(const std::string& key, const std::function<eng::ImagePtr()>& make) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const eng::Image>> made;
  // The lock is held while `make` runs, so two threads can't both build one key. `make` must not
  // call shared itself, as this mutex isn't recursive.
  std::lock_guard<std::mutex> lock(mutex);
  // Weak references let a picture go once its last user drops it; the next request makes it again.
  // While it lives, `make` is ignored, so a key must stand for one picture.
  std::weak_ptr<const eng::Image>& slot = made[key];
  if (eng::ImagePtr alive = slot.lock()) return alive;
  eng::ImagePtr img = make();
  slot = img;
  return img;
}

eng::ImagePtr Painter::painted(std::function<Painter()> paint) {
  auto img = std::make_shared<eng::Image>(paint().toImage());
  img->makeMips();  // the world's pictures are mipmapped: made here, not on the GL thread
  // The paint function is moved in here, after its first call above. It outlives this call, so it
  // must not hold references to locals, and it should paint the same picture each time.
  img->redraw = [paint = std::move(paint)] { return paint().toImage().rgba; };
  return img;
}
