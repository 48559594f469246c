#pragma once
// A scrolled list: dragging inside the viewport or turning the wheel moves `content`, clamped so
// the content never leaves a gap at either end, with a short glide after a flick (real time, so
// it also glides while the game is paused). The viewport (this object unless set) clips what it
// holds; it gets a RectMask for that when it has none.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class ScrollRect : public Component, public DragHandler, public ScrollHandler, public PointerDownHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch

  void setContent(GameObject* content);
  void setViewport(GameObject* viewport);
  RectTransform* content() const;
  RectTransform* viewport() const;

  // 1 shows the top of the content, 0 the bottom (0 also when the content fits).
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  glm::vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = glm::vec2(0.0f); }
  // Moves the content back inside the viewport at once.
  void clampNow();

  void Awake() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

 private:
  struct Bounds {
    glm::vec2 min, max;
  };
  // Content bounds in the viewport's space, stretched to at least the viewport's size around the
  // content's pivot, and the viewport's own rect.
  bool bounds(Bounds& content, Bounds& view) const;
  glm::vec2 clampOffset() const;
  bool pointerInViewport(glm::vec2 screen, glm::vec2& local) const;
  void moveContentTo(glm::vec2 anchored);

  uint64_t contentId_ = 0;
  uint64_t viewportId_ = 0;
  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 prevContent_{0.0f};
  glm::vec2 velocity_{0.0f};
};

}  // namespace eng::ui
