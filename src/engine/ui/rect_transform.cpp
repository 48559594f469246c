#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

RectTransform* rectOf(const GameObject& obj) { return dynamic_cast<RectTransform*>(&obj.transform()); }

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? rectOf(*p) : nullptr;
}

namespace {
// The canvas whose root this element is, if it is one.
Canvas* rootCanvasOf(const RectTransform& rt) {
  if (rt.parentRect()) return nullptr;
  return rt.gameObject().getComponent<Canvas>();
}
}  // namespace

Canvas* RectTransform::canvas() const {
  const RectTransform* top = this;
  while (RectTransform* p = top->parentRect()) top = p;
  return top->gameObject().getComponent<Canvas>();
}

Rect RectTransform::rectIn(const Rect& parent) const {
  const glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot * size, size};
}

Rect RectTransform::parentRectValue() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return Rect{};
}

Rect RectTransform::rect() const {
  if (Canvas* c = rootCanvasOf(*this)) {
    const glm::vec2 size = c->size();
    return Rect{-0.5f * size, size};
  }
  return rectIn(parentRectValue());
}

glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
  return parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::sync(const Rect& parent) const {
  const glm::vec2 ref = anchorReference(parent);
  auto* self = const_cast<RectTransform*>(this);  // localPosition mirrors anchored_, like a cache
  const glm::vec2 local(self->localPosition.x, self->localPosition.y);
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
  const glm::vec2 ref = anchorReference(parentRectValue());
  anchored_ = p;
  const glm::vec2 now = ref + p;
  localPosition.x = now.x;
  localPosition.y = now.y;
  lastLocal_ = now;
}

void RectTransform::stretchToParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  sizeDelta = glm::vec2(0.0f);
  setAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = parentRectValue();
  sizeDelta[axis] = size - parent.size[axis] * (anchorMax[axis] - anchorMin[axis]);
}

glm::mat4 RectTransform::localMatrixIn(const Rect& parent) const {
  sync(parent);
  return localMatrix();
}

glm::mat4 RectTransform::localToScreenMatrix() const {
  if (Canvas* c = rootCanvasOf(*this)) return c->canvasToScreen();
  if (RectTransform* p = parentRect()) return p->localToScreenMatrix() * localMatrixIn(p->rect());
  return localMatrix();
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
  const glm::mat4 m = localToScreenMatrix();
  const Rect r = rect();
  const glm::vec2 lo = r.min, hi = r.max();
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
  if (std::abs(det) < 1e-9f) return false;
  const float x = s.x - m[3][0], y = s.y - m[3][1];
  local = glm::vec2((d * x - b * y) / det, (-c * x + a * y) / det);
  return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPos) const {
  glm::vec2 local;
  return screenToLocal(localToScreenMatrix(), screenPos, local) && rect().contains(local);
}

}  // namespace eng::ui
