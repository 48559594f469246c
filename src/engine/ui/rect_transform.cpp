/*
 * Works out where a UI element lies from its anchors, pivot and size, relative to its parent, and
 * maps it to screen pixels and back. Queries recurse up the parent chain until they reach an
 * element with no parent RectTransform, where a usable Canvas supplies the size and the screen
 * matrix. The const queries also write: they reconcile localPosition with the cached anchored
 * position and refresh the cached component list. The variants that take a parent rect skip the
 * climb when the caller already has it.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

RectTransform* rectOf(const GameObject& obj) { return dynamic_cast<RectTransform*>(&obj.transform()); }

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? rectOf(*p) : nullptr;
}

const UiParts& RectTransform::parts() const {
  const auto& comps = gameObject().components();
  // Address and dynamic type of each component: a component freed and another made at the same
  // address is seen unless it has the very same type, in which case the cached pointer is right.
  uintptr_t sig = comps.size();
  for (const auto& c : comps) {
    const Component& ref = *c;
    sig = (sig * 1000003u) ^ reinterpret_cast<uintptr_t>(c.get());
    sig = (sig * 1000003u) ^ reinterpret_cast<uintptr_t>(&typeid(ref));
  }
  // An unchanged signature skips the casts. After a change the whole struct is reset first, so
  // pointers to removed components do not linger. Graphics are collected in full, while for the
  // other kinds the last match wins.
  if (sig == partsSignature_) return parts_;
  partsSignature_ = sig;
  parts_ = UiParts{};
  for (const auto& c : comps) {
    Component* p = c.get();
    if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.push_back(g);
    if (auto* t = dynamic_cast<Text*>(p)) parts_.text = t;
    if (auto* s = dynamic_cast<Selectable*>(p)) parts_.selectable = s;
    if (auto* f = dynamic_cast<InputField*>(p)) parts_.field = f;
    if (auto* g = dynamic_cast<CanvasGroup*>(p)) parts_.group = g;
    if (auto* m = dynamic_cast<RectMask*>(p)) parts_.mask = m;
    if (auto* g = dynamic_cast<GridLayoutGroup*>(p)) parts_.grid = g;
    if (auto* cv = dynamic_cast<Canvas*>(p)) parts_.canvas = cv;
  }
  return parts_;
}

namespace {
bool usable(const Component* c) { return c && !c->destroyed(); }

// The canvas whose root this element is, if it is one.
Canvas* rootCanvasOf(const RectTransform& rt) {
  // An element under another RectTransform is never a root, so a Canvas on a nested element is
  // ignored here.
  if (rt.parentRect()) return nullptr;
  Canvas* c = rt.parts().canvas;
  return usable(c) ? c : nullptr;
}
}  // namespace

Canvas* RectTransform::canvas() const {
  const RectTransform* top = this;
  while (RectTransform* p = top->parentRect()) top = p;
  Canvas* c = top->parts().canvas;
  return usable(c) ? c : nullptr;
}

// With a parent 1280 wide, anchors 0 to 1 and a sizeDelta of -40, the width is 1240, and a pivot
// of 0.5 puts the left edge at -620.
Rect RectTransform::rectIn(const Rect& parent) const {
  const glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot * size, size};
}

Rect RectTransform::parentRectValue() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return Rect{};
}

// A canvas root takes its size from the canvas, centred on the origin, and its own anchors, pivot
// and sizeDelta play no part.
Rect RectTransform::rect() const {
  if (Canvas* c = rootCanvasOf(*this)) {
    const glm::vec2 size = c->size();
    return Rect{-0.5f * size, size};
  }
  return rectIn(parentRectValue());
}

// For a parent spanning -640 to 640, both anchors at 1 give 640, its right edge; anchors 0 to 1
// with pivot 0.5 give 0.
glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
  return parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::sync(const Rect& parent) const {
  const glm::vec2 ref = anchorReference(parent);
  auto* self = const_cast<RectTransform*>(this);  // localPosition mirrors anchored_, like a cache
  const glm::vec2 local(self->localPosition.x, self->localPosition.y);
  // The direct write must be taken in before localPosition is rewritten below, or it would be
  // lost. If only the parent changed, local still equals lastLocal_, so anchored_ is kept and the
  // element follows the new reference point.
  if (local != lastLocal_) anchored_ = local - ref;
  const glm::vec2 now = ref + anchored_;
  self->localPosition.x = now.x;
  self->localPosition.y = now.y;
  lastLocal_ = now;
}

glm::vec2 RectTransform::anchoredPosition() const {
  if (rootCanvasOf(*this)) return glm::vec2(0.0f);
  sync(parentRectValue());
  return anchored_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  if (rootCanvasOf(*this)) return;
  setAnchoredPositionIn(parentRectValue(), p);
}

void RectTransform::setAnchoredPositionIn(const Rect& parentRect, glm::vec2 p) {
  const glm::vec2 ref = anchorReference(parentRect);
  anchored_ = p;
  const glm::vec2 now = ref + p;
  localPosition.x = now.x;
  localPosition.y = now.y;
  // Recording the value keeps the next sync from taking this move for a direct write to
  // localPosition.
  lastLocal_ = now;
}

void RectTransform::stretchToParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  sizeDelta = glm::vec2(0.0f);
  // This comes last because the reference point depends on the anchors and pivot set above.
  setAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = parentRectValue();
  // Inverts rectIn: a size of 300 in a parent 1280 wide with anchors 0 to 1 stores -980, and 1280
  // - 980 gives 300 again.
  sizeDelta[axis] = size - parent.size[axis] * (anchorMax[axis] - anchorMin[axis]);
}

glm::mat4 RectTransform::localMatrixIn(const Rect& parent) const {
  sync(parent);
  return localMatrix();
}

glm::mat4 RectTransform::localToScreenMatrix() const {
  if (Canvas* c = rootCanvasOf(*this)) return c->canvasToScreen();
  // The rightmost matrix applies first, so a point goes from this element to its parent and then
  // on up to the screen.
  if (RectTransform* p = parentRect()) return p->localToScreenMatrix() * localMatrixIn(p->rect());
  return localMatrix();
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
  const glm::mat4 m = localToScreenMatrix();
  const Rect r = rect();
  const glm::vec2 lo = r.min, hi = r.max();
  // Local y points up, so hi.y is the top edge.
  const glm::vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
  return out;
}

glm::vec2 RectTransform::screenCenter() const {
  const glm::mat4 m = localToScreenMatrix();
  return glm::vec2(m * glm::vec4(rect().center(), 0.0f, 1.0f));
}

glm::vec4 RectTransform::screenBounds() const {
  const auto c = screenCorners();
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::screenToLocal(const glm::mat4& m, glm::vec2 s, glm::vec2& local) {
  // Only the x/y part matters: the UI is drawn flat, so z never reaches the screen.
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // The inverse divides by the determinant, which is 0 when an axis is scaled to 0; local is then
  // left unwritten.
  if (std::abs(det) < 1e-9f) return false;
  const float x = s.x - m[3][0], y = s.y - m[3][1];
  // With a scale of 2, y flipped and an origin at (640, 360), the point (740, 260) is (100, -100)
  // from the origin and maps to (50, 50).
  local = glm::vec2((d * x - b * y) / det, (-c * x + a * y) / det);
  return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPos) const {
  glm::vec2 local;
  return screenToLocal(localToScreenMatrix(), screenPos, local) && rect().contains(local);
}

}  // namespace eng::ui
