#pragma once
// The transform of a UI element. Units are canvas units (the 1280 x 720 reference layout, y up,
// origin at the parent's pivot); the canvas maps them to screen pixels (origin top-left, y down).
//
// anchorMin/anchorMax place the element's anchor rectangle inside the parent's rect (0..1 of
// the parent's size); sizeDelta is the size beyond that rectangle; pivot (0..1 of the element's
// own size) is the point that anchoredPosition places, relative to the anchor reference point.
// anchoredPosition is kept when the parent resizes (a new screen ratio), and the inherited
// localPosition stays writable: a direct write to it is seen at the next query and turned into
// the matching anchoredPosition, so move tweens and anchored moves can be mixed freely.
// localScale and the z rotation of localRotation apply about the pivot, as in any transform.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/transform.h"

namespace eng::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class InputField;
class RectMask;
class Selectable;
class Text;

// The UI components on an element's object, found once and looked up again only when the
// object's component list changes. The layout walk reads these instead of casting every
// component of every element on every walk. Entries may be disabled or destroyed: check.
struct UiParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  GridLayoutGroup* grid = nullptr;
  Selectable* selectable = nullptr;
  InputField* field = nullptr;
  Text* text = nullptr;
  std::vector<Graphic*> graphics;
};

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
 public:
  explicit RectTransform(GameObject& owner) : Transform(owner) {}

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 p);
  void setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent: anchors 0..1, no size beyond them, centred.
  void stretchToParent();
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void setSizeWithCurrentAnchors(int axis, float size);

  // The element's rectangle in its own space (relative to its pivot), in canvas units.
  Rect rect() const;
  glm::vec2 size() const { return rect().size; }

  // The root canvas this element belongs to (null outside a canvas).
  Canvas* canvas() const;
  RectTransform* parentRect() const;

  // From this element's space to screen pixels, through every parent's position, rotation and
  // scale and the canvas scale. Identity-based when the element is outside a canvas.
  glm::mat4 localToScreenMatrix() const;
  // Corners in screen pixels: top-left, top-right, bottom-right, bottom-left.
  std::array<glm::vec2, 4> screenCorners() const;
  glm::vec2 screenCenter() const;
  // Axis-aligned bounds of the screen corners, as x, y, width, height.
  glm::vec4 screenBounds() const;
  bool containsScreenPoint(glm::vec2 screenPos) const;

  // ---- for the layout walk, which passes the parent's rect down instead of recomputing it
  Rect rectIn(const Rect& parentRect) const;
  // Applies a pending localPosition write or a parent resize, then returns the local matrix.
  glm::mat4 localMatrixIn(const Rect& parentRect) const;
  // The rect of the parent as this element sees it (canvas size for a canvas root).
  Rect parentRectValue() const;

  // Maps a screen point into an element's space through its screen matrix; false when the
  // matrix is singular (an element scaled to 0 on some axis).
  static bool screenToLocal(const glm::mat4& toScreen, glm::vec2 screen, glm::vec2& local);

  const UiParts& parts() const;
  // Places the element with the parent's rect already known (layout groups).
  void setAnchoredPositionIn(const Rect& parentRect, glm::vec2 p);

 private:
  glm::vec2 anchorReference(const Rect& parentRect) const;
  void sync(const Rect& parentRect) const;

  // anchoredPosition is the truth; localPosition.xy mirrors it. lastLocal_ is the value last
  // written to localPosition by the sync, so a different value means someone moved it directly.
  mutable glm::vec2 anchored_{0.0f};
  mutable glm::vec2 lastLocal_{0.0f};
  mutable UiParts parts_;
  mutable uintptr_t partsSignature_ = ~uintptr_t{0};
};

// The RectTransform of an object, or null for a 3D object.
RectTransform* rectOf(const GameObject& obj);

}  // namespace eng::ui
