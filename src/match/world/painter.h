#pragma once
// A tiny pixel painter for the world's generated textures (cloth, rackets, the net, banners,
// floor boards). Colours are straight RGBA in 0..1; shapes are in pixels with soft (one pixel)
// edges where it matters. Rows run top to bottom, as eng::Image does.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

class Painter {
 public:
  Painter(int width, int height, const glm::vec4& fill = glm::vec4(0.0f));

  int width() const { return w_; }
  int height() const { return h_; }
  glm::vec4 get(int x, int y) const { return px_[index(x, y)]; }
  void set(int x, int y, const glm::vec4& c);
  // Source-over blend of `c` with coverage `a` (0..1).
  void blend(int x, int y, const glm::vec4& c, float a = 1.0f);

  void fill(const glm::vec4& c);
  void rect(float x0, float y0, float x1, float y1, const glm::vec4& c);
  void circle(float cx, float cy, float r, const glm::vec4& c);
  void ring(float cx, float cy, float r0, float r1, const glm::vec4& c);
  // A band along the line from (x0, y0) to (x1, y1), `width` pixels across.
  void line(float x0, float y0, float x1, float y1, float width, const glm::vec4& c);
  // Vertical gradient over the whole image, top colour to bottom colour.
  void verticalGradient(const glm::vec4& top, const glm::vec4& bottom);
  // Source-over of a whole picture with its top-left corner at (x, y), unscaled.
  void stamp(const eng::Image& image, int x, int y);
  // Adds a little repeatable grain (amplitude 0..1 of brightness).
  void grain(float amplitude, unsigned seed);

  eng::Image toImage() const;
  eng::ImagePtr toImagePtr() const;
  // The picture `paint` paints, able to paint itself again: the renderer frees its pixels once
  // the GPU holds them (see eng::Image::redraw). `paint` must paint the same pixels every time.
  static eng::ImagePtr painted(std::function<Painter()> paint);
  // One picture per `key` while anything holds it: a scene's world is built while the scene
  // before still stands, so two worlds alike share their pictures (and the GPU's copies).
  static eng::ImagePtr shared(const std::string& key, const std::function<eng::ImagePtr()>& make);

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
  }
  int w_, h_;
  std::vector<glm::vec4> px_;
};
