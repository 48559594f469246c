#pragma once
// Groups a frame's UI quads into draw calls of one texture and one clip each. Quads are painted
// in list order wherever they overlap; a quad may join an earlier call of its texture and clip
// only when nothing drawn in between covers any of its pixels, so the picture is the list order's
// while a HUD of many small pictures takes a few calls instead of one per picture (each call
// costs a software rasteriser's main thread a state change).
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace eng {

struct UiBatch {
  const Image* texture = nullptr;
  std::optional<glm::vec4> clip;
  std::vector<const UiQuad*> quads;  // in the order they paint
  glm::vec4 bounds{0.0f};            // x0, y0, x1, y1 of every quad's pixels so far
};

std::vector<UiBatch> batchUiQuads(const std::vector<const UiQuad*>& quads);

}  // namespace eng
