/*
 * Moves a content element inside a viewport in response to drags, the wheel and leftover glide
 * speed. Input handlers and the glide pass their target to moveContentTo, which places the
 * content, measures it against the viewport and corrects overshoot. LateUpdate measures the speed
 * during a drag and spends it once the drag has ended, using prevContent_ as the position at the
 * end of the last step. All clamping rests on bounds, which expresses both rectangles in the
 * viewport's space.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"

namespace eng::ui {

// Only the id is kept, and it is resolved again on each use, so callers must handle a null result;
// 0 means unset.
void ScrollRect::setContent(GameObject* c) { contentId_ = c ? c->id() : 0; }
void ScrollRect::setViewport(GameObject* v) { viewportId_ = v ? v->id() : 0; }

RectTransform* ScrollRect::content() const {
  GameObject* o = contentId_ ? engine().resolve(contentId_) : nullptr;
  return o ? rectOf(*o) : nullptr;
}

RectTransform* ScrollRect::viewport() const {
  // The fallback to this object applies only while no viewport is set; an id that no longer
  // resolves gives null.
  GameObject* o = viewportId_ ? engine().resolve(viewportId_) : &gameObject();
  return o ? rectOf(*o) : nullptr;
}

void ScrollRect::Awake() {
  RectTransform* v = viewport();
  if (v && !v->gameObject().getComponent<RectMask>()) v->gameObject().addComponent<RectMask>();
}

bool ScrollRect::bounds(Bounds& c, Bounds& v) const {
  RectTransform* content = this->content();
  RectTransform* view = viewport();
  if (!content || !view) return false;
  // The grid is laid out before the content is measured, so the bounds reflect its current
  // arrangement.
  if (GridLayoutGroup* g = content->gameObject().getComponent<GridLayoutGroup>(); g && g->isActiveAndEnabled())
    g->layout();
  const Rect vr = view->rect();
  v = {vr.min, vr.max()};
  // Content corners through its path to the viewport (normally its direct child).
  glm::mat4 m(1.0f);
  // Each parent's matrix goes on the left, carrying the corners one level up per step until the
  // viewport's space is reached.
  for (const RectTransform* t = content; t && t != view; t = t->parentRect())
    m = t->localMatrixIn(t->parentRectValue()) * m;
  const Rect cr = content->rect();
  glm::vec2 lo(1e30f), hi(-1e30f);
  const glm::vec2 corners[4] = {cr.min, {cr.max().x, cr.min.y}, cr.max(), {cr.min.x, cr.max().y}};
  for (const auto& p : corners) {
    const glm::vec2 q(m * glm::vec4(p, 0.0f, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // Content smaller than the view counts as view-sized, grown around its pivot, so a short list
  // rests against the edge its pivot names (the top, for a list that grows downward).
  for (int a = 0; a < 2; ++a) {
    const float excess = (v.max[a] - v.min[a]) - (hi[a] - lo[a]);
    // A content 200 high in a view 500 high has an excess of 300. With a pivot y of 1 all of it
    // goes below, so the top edge stays where it is.
    if (excess > 0) {
      lo[a] -= excess * content->pivot[a];
      hi[a] += excess * (1.0f - content->pivot[a]);
    }
  }
  c = {lo, hi};
  return true;
}

glm::vec2 ScrollRect::clampOffset() const {
  Bounds c, v;
  if (movementType != MovementType::Clamped || !bounds(c, v)) return glm::vec2(0.0f);
  glm::vec2 off(0.0f);
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    // A negative value means a gap at the low edge. For a view of -250 to 250 and content of -200
    // to 400 it is -50, which moves the content to -250 to 350. As bounds makes the content at
    // least view-sized, closing one gap does not open the other.
    const float minOffset = v.min[a] - c.min[a];
    const float maxOffset = v.max[a] - c.max[a];
    if (minOffset < -0.001f)
      off[a] = minOffset;
    else if (maxOffset > 0.001f)
      off[a] = maxOffset;
  }
  return off;
}

void ScrollRect::moveContentTo(glm::vec2 anchored) {
  RectTransform* content = this->content();
  if (!content) return;
  const glm::vec2 cur = content->anchoredPosition();
  if (!horizontal) anchored.x = cur.x;
  if (!vertical) anchored.y = cur.y;
  // The content is moved first because clampOffset measures its actual position; the correction is
  // then added on top.
  content->setAnchoredPosition(anchored);
  const glm::vec2 off = clampOffset();
  if (off != glm::vec2(0.0f)) content->setAnchoredPosition(content->anchoredPosition() + off);
}

void ScrollRect::clampNow() {
  if (RectTransform* content = this->content()) moveContentTo(content->anchoredPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds c, v;
  if (!bounds(c, v)) return 0;
  const float range = (c.max.y - c.min.y) - (v.max.y - v.min.y);
  if (range <= 0.001f) return 0;
  // Content 800 high in a view 500 high has a range of 300; with its bottom 300 below the view's
  // bottom the result is 1, the top.
  return std::clamp((v.min.y - c.min.y) / range, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
  Bounds c, v;
  RectTransform* content = this->content();
  if (!content || !bounds(c, v)) return;
  const float range = (c.max.y - c.min.y) - (v.max.y - v.min.y);
  if (range <= 0.001f) return;
  const float want = v.min.y - std::clamp(n, 0.0f, 1.0f) * range;  // where the content's bottom goes
  content->setAnchoredPosition(content->anchoredPosition() + glm::vec2(0.0f, want - c.min.y));
  velocity_ = glm::vec2(0.0f);
}

// False means no viewport or a singular matrix. A point outside the viewport still converts, so a
// drag can continue past its edge.
bool ScrollRect::pointerInViewport(glm::vec2 screen, glm::vec2& local) const {
  RectTransform* view = viewport();
  return view && RectTransform::screenToLocal(view->localToScreenMatrix(), screen, local);
}

void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* content = this->content();
  // Starting from the press position includes the movement made before the drag threshold was
  // passed.
  if (!content || !pointerInViewport(e.pressPosition, dragStartPointer_)) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  dragStartContent_ = prevContent_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  glm::vec2 local;
  if (!dragging_ || !pointerInViewport(e.position, local)) return;
  // Measured from the start of the drag rather than summed per event, so clamping builds up no
  // error: after a pull 50 past an edge, the pointer must come back 50 before the content moves.
  moveContentTo(dragStartContent_ + (local - dragStartPointer_));
}

// velocity_ is left alone, as the glide in LateUpdate starts from it.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
  RectTransform* content = this->content();
  if (!content) return;
  // A notch away from the user shows what lies above.
  glm::vec2 d(0.0f, -e.scrollDelta * scrollSensitivity);
  if (!vertical && horizontal) d = glm::vec2(e.scrollDelta * scrollSensitivity, 0.0f);
  velocity_ = glm::vec2(0.0f);
  moveContentTo(content->anchoredPosition() + d);
  // Keeps a wheel step from counting as drag speed in the next LateUpdate.
  prevContent_ = content->anchoredPosition();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = this->content();
  if (!content) return;
  const float dt = engine().time().unscaledDeltaTime();
  const glm::vec2 pos = content->anchoredPosition();
  if (dragging_) {
    // Blends towards the latest speed to smooth out jitter: a frame of 0.02 s weighs 0.2, and from
    // 0.1 s on the new speed replaces the old one.
    if (dt > 0) velocity_ = glm::mix(velocity_, (pos - prevContent_) / dt, std::min(1.0f, dt * 10.0f));
  } else if (inertia && glm::length(velocity_) > 1.0f && dt > 0) {
    // The power makes the slowdown independent of frame rate: 0.135 per second leaves about 0.37
    // after half a second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
    moveContentTo(pos + velocity_ * dt);
    // Stopped by an edge: the glide ends there.
    const glm::vec2 now = content->anchoredPosition();
    for (int a = 0; a < 2; ++a)
      if (std::abs(now[a] - (pos[a] + velocity_[a] * dt)) > 0.01f) velocity_[a] = 0;
  } else {
    velocity_ = glm::vec2(0.0f);
    if (clampOffset() != glm::vec2(0.0f)) clampNow();  // the list shrank under a resting view
  }
  prevContent_ = content->anchoredPosition();
}

}  // namespace eng::ui
