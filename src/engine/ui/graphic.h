#pragma once
// Base of every drawn UI element (Image, Text). A graphic with `raycastTarget` set is what the
// event system hits; the hit then bubbles to the handlers on it and its ancestors.
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// What a graphic needs to emit its quads: where its rect lands on the screen and what the
// parents contribute (group alpha, clipping).
struct UiDrawContext {
  UiDrawList* list = nullptr;
  glm::mat4 toScreen{1.0f};  // element space (canvas units) to screen pixels
  Rect rect;                 // the element's rect in its own space
  float alpha = 1.0f;        // product of the CanvasGroup alphas above
  std::optional<glm::vec4> clip;
  float pixelScale = 1.0f;  // screen pixels per canvas unit (the canvas scale)
  double unscaledTime = 0;

  glm::vec2 toScreenPoint(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec4(local, 0.0f, 1.0f)); }
  // A quad from four points in element space, in the draw list's corner order.
  void quad(const glm::vec2 (&local)[4], const glm::vec2 (&uv)[4], glm::vec4 color, const ImagePtr& texture) const;
  // An axis-aligned rectangle in element space with a texture sub-rect (u0, v0, u1, v1; v0 top).
  void rectQuad(const Rect& r, glm::vec4 uvRect, glm::vec4 color, const ImagePtr& texture) const;
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // The colour tint of a Button or Toggle over this graphic. Kept apart from `color` so a colour
  // tween and a pressed tint do not overwrite each other.
  glm::vec4 tint{1.0f};

  RectTransform& rectTransform() const;
  void setAlpha(float a) { color.a = a; }
  // The colour the quads get: colour times tint, alpha times the group alpha.
  glm::vec4 drawColor(float groupAlpha) const;

  virtual void populate(const UiDrawContext& ctx) = 0;
};

}  // namespace eng::ui
