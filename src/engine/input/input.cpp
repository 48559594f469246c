/*
 * Turns SDL events and synthetic input into key states, an axis and pointer messages. Events
 * update the held scancodes and pads, setSource() records which source holds a key, and refresh()
 * notes any change as a pending edge. beginFrame(), hooked into the engine's input phase,
 * publishes those edges for the frame. Pointer and text input skip this and go straight to the
 * sink, if there is one.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace eng {

namespace {
// Set by the constructor, which asserts that no other Input exists, and cleared by the destructor.
Input* g_current = nullptr;

// Keyboard keys by position; several positions may feed one key.
struct ScanMap {
  SDL_Scancode code;
  Key key;
};
constexpr ScanMap kScanMap[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_J, Key::J},           {SDL_SCANCODE_K, Key::K},
    {SDL_SCANCODE_L, Key::L},           {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_0, Key::Num0},        {SDL_SCANCODE_1, Key::Num1},
    {SDL_SCANCODE_2, Key::Num2},        {SDL_SCANCODE_3, Key::Num3},
    {SDL_SCANCODE_4, Key::Num4},        {SDL_SCANCODE_5, Key::Num5},
    {SDL_SCANCODE_6, Key::Num6},        {SDL_SCANCODE_7, Key::Num7},
    {SDL_SCANCODE_8, Key::Num8},        {SDL_SCANCODE_9, Key::Num9},
};

struct ButtonMap {
  SDL_GameControllerButton button;
  Key key;
};
// Two buttons feed Escape, so a release must check the other one before the key goes up.
constexpr ButtonMap kButtonMap[] = {
    {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
    {SDL_CONTROLLER_BUTTON_B, Key::Escape},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
    {SDL_CONTROLLER_BUTTON_A, Key::J},
    {SDL_CONTROLLER_BUTTON_X, Key::K},
    {SDL_CONTROLLER_BUTTON_Y, Key::L},
};

// Rescales what lies beyond the zone to start at 0, so the value does not jump at the edge. With a
// zone of 0.2, for example, 0.6 becomes 0.4 / 0.8 = 0.5.
float deadZone(float v) {
  const float a = std::fabs(v);
  if (a < Input::kStickDeadZone) return 0;
  return std::copysign(std::min(1.0f, (a - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone)), v);
}
}  // namespace

Input::Input() {
  BM_ASSERT(g_current == nullptr);
  g_current = this;
}

Input::~Input() {
  // The hook captures this object, so it has to go before the object does.
  detach();
  for (auto& [id, pad] : controllers_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  if (g_current == this) g_current = nullptr;
}

Input* Input::current() { return g_current; }

void Input::attach(Engine& engine) {
  // Attaching again first removes the earlier hook, so beginFrame() is not run twice per frame.
  detach();
  engine_ = &engine;
  hook_ = engine.addHook(Phase::Input, [this](float) { beginFrame(); });
}

void Input::detach() {
  // The stored engine is used only while it is still the current one; otherwise the pointer is
  // dropped without being followed.
  if (engine_ && Engine::current() == engine_) engine_->removeHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

// ---------------------------------------------------------------- key states

bool Input::keyboardHolds(Key k) const {
  for (const ScanMap& m : kScanMap)
    if (m.key == k && scancodesHeld_.count(m.code)) return true;
  return false;
}

bool Input::controllerHolds(Key k) const {
  for (const auto& [id, pad] : controllers_)
    for (const ButtonMap& m : kButtonMap)
      if (m.key == k && pad.buttons.count(m.button)) return true;
  return false;
}

void Input::setSource(Key k, Source s, bool on) {
  sources_[idx(k)][s] = on;
  refresh(k);
}

// A key is held while any source holds it. If keyboard and pad both hold Escape, letting go of one
// changes nothing and raises no edge. A press and release between two frames leave both edges
// pending, so a quick key stroke is not lost.
void Input::refresh(Key k) {
  const int i = idx(k);
  const bool now = sources_[i].any();
  if (now == held_[i]) return;
  held_[i] = now;
  if (now)
    pendingDown_[i] = true;
  else
    pendingUp_[i] = true;
}

void Input::beginFrame() {
  // A tap's release lands in the frame after its press.
  for (int i = 0; i < kKeyCount; ++i)
    if (tapArmed_[i]) setSource(static_cast<Key>(i), Synthetic, false);
  // Arming comes after the release loop; the other way round, a tap would be released in the very
  // frame that first shows it.
  tapArmed_ = tapQueued_;
  tapQueued_.reset();
  // A tap asked for while the previous one was still down: released in one frame, pressed in the next.
  for (int i = 0; i < kKeyCount; ++i)
    if (tapPressNow_[i]) {
      setSource(static_cast<Key>(i), Synthetic, true);
      tapArmed_[i] = true;
    }
  // Moved on after the loop above, so a delayed tap waits one more frame. First tap down in frame
  // 1, up in frame 2; the delayed one down in frame 3, up in frame 4.
  tapPressNow_ = tapLater_;
  tapLater_.reset();
  // Published last, so edges made by the taps above already count in this frame.
  down_ = pendingDown_;
  up_ = pendingUp_;
  pendingDown_.reset();
  pendingUp_.reset();
}

// In these lookups by name, an unknown name reads as not pressed.
bool Input::getKey(std::string_view name) const {
  auto k = keyFromName(name);
  return k && getKey(*k);
}
bool Input::getKeyDown(std::string_view name) const {
  auto k = keyFromName(name);
  return k && getKeyDown(*k);
}
bool Input::getKeyUp(std::string_view name) const {
  auto k = keyFromName(name);
  return k && getKeyUp(*k);
}

// Right and D together count once, and opposite directions cancel. Of several pads, the stick
// pushed furthest counts. Keys and stick add up before the clamp: right plus a stick at -0.5 after
// the dead zone gives 0.5.
float Input::horizontal() const {
  float keys = 0;
  if (getKey(Key::Right) || getKey(Key::D)) keys += 1;
  if (getKey(Key::Left) || getKey(Key::A)) keys -= 1;
  float stick = 0;
  for (const auto& [id, pad] : controllers_)
    if (std::fabs(pad.stickX) > std::fabs(stick)) stick = pad.stickX;
  return std::clamp(keys + deadZone(stick), -1.0f, 1.0f);
}

float Input::getAxis(std::string_view name) const { return name == "Horizontal" ? horizontal() : 0.0f; }

// ---------------------------------------------------------------- events

void Input::setWindowSize(int w, int h) {
  // Sizes that are not positive are ignored and the last good one stays, since toPixels() divides
  // by it.
  if (w > 0 && h > 0) window_ = {static_cast<float>(w), static_cast<float>(h)};
}
void Input::setDrawableSize(int w, int h) {
  if (w > 0 && h > 0) drawable_ = {static_cast<float>(w), static_cast<float>(h)};
}

// Mouse events come in window units, which differ from pixels on high-density screens: with a
// window 800 wide and a drawable 1600 wide, x 100 becomes 200.
glm::vec2 Input::toPixels(float x, float y) const { return {x * drawable_.x / window_.x, y * drawable_.y / window_.y}; }

void Input::pointerDown(int id, glm::vec2 px) {
  pointersDown_[id] = px;
  if (sink_) sink_->pointerDown(id, px);
}

void Input::pointerUp(int id, glm::vec2 px) {
  // A release without a recorded press is dropped, such as one arriving after releaseAll() has
  // cancelled the pointer.
  if (!pointersDown_.erase(id)) return;
  if (sink_) sink_->pointerUp(id, px);
}

void Input::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Sent before the repeat check, so a held key repeats for the sink but not for the key
      // states.
      if (down && sink_) sink_->keyDown(e.key.keysym.sym);
      if (e.key.repeat) break;
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (down)
        scancodesHeld_.insert(sc);
      else
        scancodesHeld_.erase(sc);
      // Asks whether any position still holds the key instead of passing down: with Return and
      // keypad Enter both held, releasing one keeps Key::Return down.
      for (const ScanMap& m : kScanMap)
        if (m.code == sc) setSource(m.key, Keyboard, keyboardHolds(m.key));
      break;
    }
    case SDL_TEXTINPUT:
      if (sink_) sink_->textInput(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (sink_) sink_->textEditing(e.edit.text);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || !sink_) break;
      // SDL reports a flipped wheel with its sign reversed; this undoes it.
      const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      if (notches != 0)
        sink_->scroll(toPixels(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), notches);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches. The finger cases below handle those, so taking
      // both would report each touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 px = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down)
          pointerDown(0, px);
        else
          pointerUp(0, px);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        setSource(Key::MouseMiddle, Mouse, down);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const glm::vec2 px = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // The position is stored only while the button is down, but the sink hears of hovering as
      // well.
      if (pointersDown_.count(0)) pointersDown_[0] = px;
      if (sink_) sink_->pointerMove(0, px);
      break;
    }
    case SDL_FINGERDOWN: {
      // Picks the lowest free number from 1 up, as 0 is the mouse: with 1 and 3 in use, a new
      // finger gets 2.
      int id = 1;
      for (;; ++id) {
        bool taken = false;
        for (auto& [f, p] : fingers_) taken = taken || p == id;
        if (!taken) break;
      }
      fingers_[e.tfinger.fingerId] = id;
      // SDL gives finger positions as fractions of the window, so they scale by the drawable size
      // directly and not through toPixels().
      pointerDown(id, {e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y});
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      const glm::vec2 px{e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y};
      pointersDown_[it->second] = px;
      if (sink_) sink_->pointerMove(it->second, px);
      break;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      const int id = it->second;
      fingers_.erase(it);
      pointerUp(id, {e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
      if (!gc) {
        logWarning(std::string("input: cannot open controller: ") + SDL_GetError());
        break;
      }
      // The added event carries a device index, while later events carry the instance id, so pads
      // are stored under the latter. SDL counts opens, so closing a duplicate leaves the first
      // handle working.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      if (controllers_.count(id)) {
        SDL_GameControllerClose(gc);  // already open: SDL reports pads present at start-up twice
        break;
      }
      controllers_[id].handle = gc;
      logInfo(std::string("input: controller ") + (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(e.cdevice.which);
      if (it == controllers_.end()) break;
      if (it->second.handle) SDL_GameControllerClose(it->second.handle);
      controllers_.erase(it);
      // Runs after the erase, so keys that this pad alone was holding come up, while those held on
      // another pad stay down.
      for (const ButtonMap& m : kButtonMap) setSource(m.key, Controller, controllerHolds(m.key));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = controllers_.find(e.cbutton.which);
      if (it == controllers_.end()) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        it->second.buttons.insert(e.cbutton.button);
      else
        it->second.buttons.erase(e.cbutton.button);
      for (const ButtonMap& m : kButtonMap)
        if (m.button == e.cbutton.button) setSource(m.key, Controller, controllerHolds(m.key));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = controllers_.find(e.caxis.which);
      if (it == controllers_.end() || e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
      // The axis reaches -32768, which lands just below -1 before the clamp.
      it->second.stickX = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    }
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has focus may not arrive here, and keys would
      // stay stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      releaseAll();
      break;
    default:
      break;
  }
}

// Lets go of everything at once. Clearing the sources and then calling refresh() queues an up edge
// for each held key, so the next beginFrame() reports normal releases.
void Input::releaseAll() {
  scancodesHeld_.clear();
  for (auto& [id, pad] : controllers_) {
    pad.buttons.clear();
    pad.stickX = 0;
  }
  for (int i = 0; i < kKeyCount; ++i) {
    sources_[i].reset();
    refresh(static_cast<Key>(i));
  }
  // Pending taps are dropped too, or a delayed one would press its key after the release.
  tapQueued_.reset();
  tapArmed_.reset();
  tapLater_.reset();
  tapPressNow_.reset();
  // Forgotten fingers are ignored until they touch down anew.
  fingers_.clear();
  // Held pointers are cancelled, not released: a release could click whatever lies under them.
  if (!pointersDown_.empty() && sink_) sink_->cancelPointers();
  pointersDown_.clear();
}

// ---------------------------------------------------------------- synthetic

void Input::injectKey(Key k, bool down) { setSource(k, Synthetic, down); }

// Presses now and lets beginFrame() release a frame later. Taps of one key before the same
// beginFrame() merge into one press, and tapLater_ holds a single further tap per key, however
// many are asked for.
void Input::tapKey(Key k) {
  if (tapArmed_[idx(k)] || tapPressNow_[idx(k)]) {  // still down from the last tap: its release comes first
    tapLater_[idx(k)] = true;
    return;
  }
  setSource(k, Synthetic, true);
  tapQueued_[idx(k)] = true;
}

// Returns false for an unknown name and changes nothing; tapKey() by name does the same.
bool Input::injectKey(std::string_view name, bool down) {
  auto k = keyFromName(name);
  if (!k) return false;
  injectKey(*k, down);
  return true;
}

bool Input::tapKey(std::string_view name) {
  auto k = keyFromName(name);
  if (!k) return false;
  tapKey(*k);
  return true;
}

void Input::injectText(const std::string& utf8) {
  // Takes the same route as typed text, and is dropped when no sink is set.
  if (sink_) sink_->textInput(utf8);
}

}  // namespace eng
