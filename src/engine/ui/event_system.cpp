/*
 * Turns pointer, text and key input into handler calls on UI objects. pointerDown picks the press
 * and drag receivers and stores their ids in pointers_; pointerMove and pointerUp resolve those
 * ids again, so a receiver that no longer resolves is skipped. Text and keys go to the one focused
 * field, held by a reference that reads null once the field is destroyed. The driver's clickAt,
 * pressAt and releaseAt use pointer ids of their own and go through the same methods.
 */
#include "engine/ui/event_system.h"

#include <SDL.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {
namespace {

// Returns a list of its own, so a handler that adds components to its object does not disturb the
// loop calling it. Disabled components are left out; an object whose handlers are all disabled is
// passed over in favour of its ancestors.
template <typename I>
std::vector<I*> handlersOn(GameObject& o) {
  std::vector<I*> out;
  for (const auto& c : o.components())
    if (!c->destroyed() && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<I*>(c.get())) out.push_back(h);
  return out;
}

// Begins with the object itself and climbs, which is how a press on a button's label reaches the
// button. A null start gives null.
template <typename I>
GameObject* handlerObject(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent())
    if (!o->destroyed() && !handlersOn<I>(*o).empty()) return o;
  return nullptr;
}

bool isSelfOrAncestor(const GameObject* maybeAncestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == maybeAncestor) return true;
  return false;
}

void sdlTextInput(bool active, glm::vec4 r) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (active) {
    SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z), static_cast<int>(r.w)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

std::string describe(glm::vec2 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui) : textInputHost(sdlTextInput), ui_(ui) {}

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::current();
  return ui ? &ui->events() : nullptr;
}

GameObject* EventSystem::raycast(glm::vec2 screenPos) const { return ui_.raycast(screenPos); }

// A pointer-down handler far up the tree wins over a click handler nearer the hit, so the order of
// the two searches must match pointerDown.
GameObject* EventSystem::pressReceiverAt(glm::vec2 screenPos) const {
  GameObject* hit = raycast(screenPos);
  if (GameObject* press = handlerObject<PointerDownHandler>(hit)) return press;
  return handlerObject<PointerClickHandler>(hit);
}

// The receiver must be the target itself: a child at the centre that takes presses makes this
// false.
bool EventSystem::pressReaches(const GameObject& target) const {
  const RectTransform* rt = rectOf(target);
  if (!rt || target.destroyed() || !target.activeInHierarchy()) return false;
  return pressReceiverAt(rt->screenCenter()) == &target;
}

PointerEventData EventSystem::eventFor(int64_t id, const Pointer& p, glm::vec2 pos, GameObject* hit) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = pos;
  e.pressPosition = p.pressPos;
  // Measured from the last recorded position, so callers build the event before they update
  // lastPos.
  e.delta = pos - p.lastPos;
  e.hit = hit;
  return e;
}

GameObject* EventSystem::pointerDown(int64_t id, glm::vec2 pos) {
  // A second press on a held pointer (a lost release) first lets go of the old press.
  if (pointers_.count(id)) pointerUp(id, pointers_[id].lastPos);
  GameObject* hit = raycast(pos);

  // A press anywhere but on the focused field ends its edit, before the press is handled.
  if (InputField* f = focused_.get(); f && !isSelfOrAncestor(&f->gameObject(), hit)) f->deactivate();

  // Filled in here and stored in pointers_ at the end, so isPointerDown is still false for this id
  // while the OnPointerDown handlers run.
  Pointer p;
  p.pressPos = p.lastPos = pos;
  const PointerEventData e = eventFor(id, p, pos, hit);
  GameObject* press = handlerObject<PointerDownHandler>(hit);
  if (press)
    for (PointerDownHandler* h : handlersOn<PointerDownHandler>(*press)) h->OnPointerDown(e);
  else
    press = handlerObject<PointerClickHandler>(hit);
  // Searched separately from the press receiver, so a press on a button can turn into a drag of an
  // object above it.
  GameObject* drag = handlerObject<DragHandler>(hit);
  p.pressId = press ? press->id() : 0;
  p.dragId = drag ? drag->id() : 0;
  pointers_[id] = p;
  return press;
}

void EventSystem::pointerMove(int64_t id, glm::vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  Engine& engine = ui_.engine();
  GameObject* dragObj = p.dragId ? engine.resolve(p.dragId) : nullptr;
  const PointerEventData e = eventFor(id, p, pos, nullptr);
  // Distance counts from the press point, so slow movement adds up: an offset of (6, 8) is 10
  // pixels and begins the drag. With no drag receiver the pointer stays eligible for a click
  // however far it moves.
  if (dragObj && !p.dragging && glm::length(pos - p.pressPos) >= kDragThreshold) {
    p.dragging = true;
    p.eligibleForClick = false;
    for (DragHandler* h : handlersOn<DragHandler>(*dragObj)) h->OnBeginDrag(e);
  }
  // The move that begins a drag also delivers its first OnDrag.
  if (dragObj && p.dragging)
    for (DragHandler* h : handlersOn<DragHandler>(*dragObj)) h->OnDrag(e);
  p.lastPos = pos;
}

GameObject* EventSystem::pointerUp(int64_t id, glm::vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return nullptr;
  // Handles a release at a new position as a move first, so a jump past the threshold becomes a
  // drag and cancels the click.
  if (it->second.lastPos != pos) pointerMove(id, pos);
  // Copied and erased before the release handlers run: they see the pointer as up, and a nested
  // pointerUp for this id finds nothing.
  const Pointer p = pointers_[id];
  pointers_.erase(id);

  Engine& engine = ui_.engine();
  GameObject* hit = raycast(pos);
  const PointerEventData e = eventFor(id, p, pos, hit);
  GameObject* press = p.pressId ? engine.resolve(p.pressId) : nullptr;
  if (press)
    for (PointerUpHandler* h : handlersOn<PointerUpHandler>(*press)) h->OnPointerUp(e);
  GameObject* clicked = nullptr;
  // Re-resolved: the up handlers may have destroyed it.
  press = p.pressId ? engine.resolve(p.pressId) : nullptr;
  // The release point must lead to the same click receiver. Letting go on another child of the
  // pressed button still clicks; letting go beside it gives only the pointer-up.
  if (press && p.eligibleForClick && handlerObject<PointerClickHandler>(hit) == press) {
    clicked = press;
    for (PointerClickHandler* h : handlersOn<PointerClickHandler>(*press)) h->OnPointerClick(e);
  }
  // Beginning a drag clears eligibleForClick, so one release ends in a click or in OnEndDrag, not
  // both.
  if (p.dragging)
    if (GameObject* dragObj = p.dragId ? engine.resolve(p.dragId) : nullptr)
      for (DragHandler* h : handlersOn<DragHandler>(*dragObj)) h->OnEndDrag(e);
  return clicked;
}

GameObject* EventSystem::scroll(glm::vec2 pos, float notches) {
  GameObject* hit = raycast(pos);
  GameObject* target = handlerObject<ScrollHandler>(hit);
  if (!target) return nullptr;
  PointerEventData e;
  e.position = e.pressPosition = pos;
  e.scrollDelta = notches;
  e.hit = hit;
  for (ScrollHandler* h : handlersOn<ScrollHandler>(*target)) h->OnScroll(e);
  return target;
}

// Handlers are not told, not even by OnEndDrag, and a later pointerUp for a dropped id returns
// null.
void EventSystem::cancelPointers() {
  pointers_.clear();
  driverPresses_.clear();
}

bool EventSystem::textInput(std::string_view text) {
  InputField* f = focused_.get();
  if (!f) return false;
  f->insertText(text);
  return true;
}

bool EventSystem::textEditing(std::string_view composition) {
  InputField* f = focused_.get();
  if (!f) return false;
  f->setComposition(composition);
  return true;
}

bool EventSystem::keyDown(SDL_Keycode key) {
  InputField* f = focused_.get();
  return f && f->keyDown(key);
}

void EventSystem::setFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // The old field is still focused_ while it ends its edit, so a clearFocus call from it passes
  // the check there and hides text input before the new field shows it again.
  if (old) old->deactivate();
  focused_ = field;
  if (field && textInputHost) {
    const RectTransform* rt = rectOf(field->gameObject());
    textInputHost(true, rt ? rt->screenBounds() : glm::vec4(0.0f));
  }
}

void EventSystem::clearFocus(InputField* field) {
  // Ignores a field that has already lost the focus to another. If focused_ reads null because its
  // field was destroyed, the call goes on, so text input still gets hidden.
  if (focused_.get() != field && focused_.get() != nullptr) return;
  focused_ = nullptr;
  if (textInputHost) textInputHost(false, glm::vec4(0.0f));
}

// ---------------------------------------------------------------- driver

std::string EventSystem::checkOnScreen(glm::vec2 pos) const {
  const glm::vec2 s = ui_.screenSize();
  // The far edges are outside: on a 1280 x 720 screen x = 1279.5 passes and x = 1280 fails.
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || pos.x < 0 || pos.y < 0 || pos.x >= s.x || pos.y >= s.y)
    return "point " + describe(pos) + " is off the screen";
  return {};
}

UiPointerResult EventSystem::clickAt(glm::vec2 pos) {
  UiPointerResult r;
  if (r.error = checkOnScreen(pos); !r.error.empty()) return r;
  GameObject* hit = raycast(pos);
  if (!hit) {
    r.error = "nothing to click at " + describe(pos);
    return r;
  }
  // A fresh id, so the click does not let go of a press that pressAt still holds.
  const int64_t id = nextDriverPointer_--;
  GameObject* press = pointerDown(id, pos);
  // Paths are taken before the release: a click handler may destroy what was clicked.
  r.path = (press ? press : hit)->path();
  pointerUp(id, pos);
  r.ok = true;
  return r;
}

UiPointerResult EventSystem::pressAt(glm::vec2 pos) {
  UiPointerResult r;
  if (r.error = checkOnScreen(pos); !r.error.empty()) return r;
  GameObject* hit = raycast(pos);
  if (!hit) {
    r.error = "nothing to press at " + describe(pos);
    return r;
  }
  const int64_t id = nextDriverPointer_--;
  GameObject* press = pointerDown(id, pos);
  // Without a handler the hit object stands in, so releaseAt can still find this press by
  // position.
  GameObject* receiver = press ? press : hit;
  driverPresses_[id] = receiver->id();
  r.path = receiver->path();
  r.ok = true;
  return r;
}

UiPointerResult EventSystem::releaseAt(glm::vec2 pos) {
  UiPointerResult r;
  if (r.error = checkOnScreen(pos); !r.error.empty()) return r;
  // Drop presses whose pointer is gone (cancelled or pressed again).
  for (auto it = driverPresses_.begin(); it != driverPresses_.end();)
    it = pointers_.count(it->first) ? std::next(it) : driverPresses_.erase(it);
  if (driverPresses_.empty()) {
    r.error = "no pointer is held down";
    return r;
  }
  int64_t chosen = driverPresses_.begin()->first;  // ids count down: begin() is the latest press
  // Climbs from the object under the point to the nearest one that holds a press. With A pressed
  // and then B, a release over A's label ends A's press although B's is later.
  for (GameObject* o = raycast(pos); o; o = o->parent()) {
    bool found = false;
    for (auto& [id, receiver] : driverPresses_)
      if (receiver == o->id()) {
        chosen = id;
        found = true;
        break;
      }
    if (found) break;
  }
  // Resolved, and its path read, before pointerUp, whose handlers may destroy it.
  GameObject* receiver = ui_.engine().resolve(driverPresses_[chosen]);
  r.path = receiver ? receiver->path() : std::string();
  driverPresses_.erase(chosen);
  // Runs even when the receiver is gone, so the pointer does not stay held; the result then
  // carries the error.
  pointerUp(chosen, pos);
  if (!receiver) {
    r.error = "the pressed element is gone";
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace eng::ui
