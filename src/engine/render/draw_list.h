#pragma once
// What the UI hands to the renderer each frame: textured quads in screen pixels (origin top-left,
// y down), drawn in order, so later quads cover earlier ones.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace eng {

struct UiQuad {
  glm::vec2 pos[4];  // corners: top-left, top-right, bottom-right, bottom-left
  glm::vec2 uv[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glm::vec4 color{1.0f};          // multiplies the texture; alpha included
  ImagePtr texture;               // null draws a plain colour
  std::optional<glm::vec4> clip;  // x, y, width, height in screen pixels (scrolled lists)
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  void clear() { quads.clear(); }
};

}  // namespace eng
