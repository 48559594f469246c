/*
 * Turns element-space shapes into textured quads on the context's draw list. rectQuad builds the
 * four corners and hands them to quad, which projects each to screen pixels and attaches the
 * context's clip.
 */
#include "engine/ui/graphic.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace eng::ui {

void UiDrawContext::quad(const glm::vec2 (&local)[4], const glm::vec2 (&uv)[4], glm::vec4 color,
                         const ImagePtr& texture) const {
  UiQuad q;
  for (int i = 0; i < 4; ++i) {
    q.pos[i] = toScreenPoint(local[i]);
    q.uv[i] = uv[i];
  }
  q.color = color;
  q.texture = texture;
  q.clip = clip;
  list->quads.push_back(std::move(q));
}

void UiDrawContext::rectQuad(const Rect& r, glm::vec4 uvr, glm::vec4 color, const ImagePtr& texture) const {
  const glm::vec2 lo = r.min, hi = r.max();
  // Clockwise from the top-left corner. Element space has y up, so hi.y pairs with uvr.y, the
  // texture's top edge.
  const glm::vec2 p[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  const glm::vec2 uv[4] = {{uvr.x, uvr.y}, {uvr.z, uvr.y}, {uvr.z, uvr.w}, {uvr.x, uvr.w}};
  quad(p, uv, color, texture);
}

RectTransform& Graphic::rectTransform() const {
  RectTransform* rt = rectOf(gameObject());
  BM_ASSERT(rt != nullptr);
  return *rt;
}

glm::vec4 Graphic::drawColor(float groupAlpha) const {
  glm::vec4 c = color * tint;
  c.a *= groupAlpha;
  return c;
}

}  // namespace eng::ui
