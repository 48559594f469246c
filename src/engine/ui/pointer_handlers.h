#pragma once
// Pointer events a component can receive. The event system hits the topmost pointer target and
// then walks from that object up its ancestors; the first object with a component implementing
// the event's interface gets it, on each such component of that object (so a label inside a
// button passes the press to the button, and a drag on a button in a list scrolls the list).
// Only active, enabled components are called.
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerEventData {
  int64_t pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  glm::vec2 delta{0.0f};          // movement since the last event, screen pixels
  float scrollDelta = 0;          // wheel notches, positive away from the user
  GameObject* hit = nullptr;      // the object under the pointer
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that received the pointer down, wherever the pointer is released.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A press and release on the same object, without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Begins once the pressed pointer has moved past the drag threshold.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) {}
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace eng::ui
