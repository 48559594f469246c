#pragma once
// A float RGBA drawing surface for sprites. Shapes are given in a "unit" frame mapped to pixels by
// origin + unit * scale (icons use -1 .. 1 across the image); edges are anti-aliased over one
// pixel from the signed distance. Work is done in 8 x 8 pixel blocks: a block whose centre is far
// from the edge is filled or skipped whole, so only the edges pay for per-pixel distances.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/art/shape.h"
#include "engine/render/image.h"

namespace eng::art {

// Straight (not premultiplied) colour, 0 .. 1.
constexpr glm::vec4 rgb(unsigned hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
inline glm::vec4 withAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
inline glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

// Finished pixels, straight alpha, rows top to bottom. Not an Image, so drawing threads never
// touch the renderer's image ids: the caller wraps them (Image ids are handed out on one thread).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  glm::vec4 from{1};
  glm::vec4 to{1};
  glm::vec2 p0{0};  // unit frame: gradient start (Linear) or centre (Radial)
  glm::vec2 p1{0};  // gradient end (Linear); x is the radius (Radial)

  static Paint solid(glm::vec4 c) { return {Kind::Solid, c, c}; }
  // From `top` at y0 to `bottom` at y1 (unit frame).
  static Paint vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
    return {Kind::Linear, top, bottom, {0, y0}, {0, y1}};
  }
  static Paint horizontal(glm::vec4 left, glm::vec4 right, float x0, float x1) {
    return {Kind::Linear, left, right, {x0, 0}, {x1, 0}};
  }
  static Paint radial(glm::vec4 inner, glm::vec4 outer, glm::vec2 centre, float radius) {
    return {Kind::Radial, inner, outer, centre, {radius, 0}};
  }
  glm::vec4 at(glm::vec2 p) const;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // The unit frame: pixel = origin + unit * scale.
  void setFrame(glm::vec2 origin, float scale) {
    origin_ = origin;
    scale_ = scale;
  }
  // Unit frame spanning -1 .. 1 over the shorter side, centred.
  void setUnitFrame();
  float scale() const { return scale_; }

  void fill(const Shape& s, const Paint& paint, float opacity = 1.0f);
  void fill(const Shape& s, glm::vec4 color) { fill(s, Paint::solid(color)); }
  // Removes coverage (cut-outs in one-colour icons).
  void erase(const Shape& s);
  // A soft shadow of the shape: offset in pixels, blur radius in pixels.
  void shadow(const Shape& s, glm::vec2 offsetPx, float blurPx, glm::vec4 color);

  // Coverage (0 .. 1 per pixel, rows top to bottom) of a shape, for masks drawn more than once.
  std::vector<float> coverage(const Shape& s);
  // Draws a mask in one colour, moved by whole pixels.
  void composite(const std::vector<float>& mask, glm::vec4 color, glm::ivec2 offset = glm::ivec2(0));
  // Softens a mask in place: three box blurs of the given radius in pixels (close to a Gaussian).
  void blur(std::vector<float>& mask, int radius) const;

  // Straight-alpha pixels; transparent pixels next to drawn ones take their colour so that
  // filtered sampling does not draw dark fringes.
  Pixels toPixels() const;
  Image toImage() const;

 private:
  // Calls cover(x, y, coverage) for every pixel with coverage > 0. `soft` is the width in pixels
  // over which coverage falls from 1 to 0 (1 for a crisp anti-aliased edge).
  template <typename Cover>
  void raster(const Shape& s, glm::vec2 offsetPx, float soft, Cover cover);
  glm::vec2 toUnit(float px, float py) const { return (glm::vec2(px, py) - origin_) / scale_; }

  int w_, h_;
  std::vector<glm::vec4> px_;  // premultiplied
  glm::vec2 origin_{0};
  float scale_ = 1;
};

}  // namespace eng::art
