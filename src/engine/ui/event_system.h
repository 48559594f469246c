#pragma once
// Routes pointer, text and key input to the UI. One per UiSystem (so one per engine, for the
// whole process, across scene loads). The input module calls pointerDown/Move/Up with screen
// pixels and a pointer id per finger (any distinct ids; the mouse is one of them), textInput and
// textEditing for SDL_TEXTINPUT / SDL_TEXTEDITING, and keyDown for keys. The driver uses
// clickAt/pressAt/releaseAt, which go through the same path as a person's input.
//
// A press goes to the first object, from the topmost hit up its ancestors, with a pointer-down
// handler (else one with a click handler); the release goes to that same object, and a click
// follows when the release lands where the same object would take the click and the pointer
// was not dragged past the threshold on the way.
#include <SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/component_ref.h"
#include "engine/ui/pointer_handlers.h"

namespace eng::ui {

class UiSystem;
class InputField;

// What the driver's pointer commands report: the object that received the event.
struct UiPointerResult {
  bool ok = false;
  std::string path;  // full path of the receiver (or of the hit object when nothing handled it)
  std::string error;
};

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;  // screen pixels, as desktop and phone UIs use

  explicit EventSystem(UiSystem& ui);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  // The event system of the current UiSystem, or null.
  static EventSystem* current();

  // Each returns the object that took the event (null when none did).
  GameObject* pointerDown(int64_t pointerId, glm::vec2 screenPos);
  GameObject* pointerUp(int64_t pointerId, glm::vec2 screenPos);  // returns the clicked object
  void pointerMove(int64_t pointerId, glm::vec2 screenPos);
  GameObject* scroll(glm::vec2 screenPos, float notches);
  // True when a focused field took the text (or the key).
  bool textInput(std::string_view utf8);
  bool textEditing(std::string_view composition);
  bool keyDown(SDL_Keycode key);
  bool isPointerDown(int64_t pointerId) const { return pointers_.count(pointerId) != 0; }
  // Drops every held pointer without releases or clicks (focus lost, app paused).
  void cancelPointers();

  GameObject* raycast(glm::vec2 screenPos) const;
  // The object a press at this point would go to (as pointerDown picks it), sending nothing.
  GameObject* pressReceiverAt(glm::vec2 screenPos) const;
  // True when a finger on the centre of `target` would press it: the target is active and nothing
  // that takes pointers lies over it there. A key that stands for an on-screen control asks this,
  // so it stops wherever a dialog, a shade or a blocker stops the finger.
  bool pressReaches(const GameObject& target) const;

  InputField* focused() const { return focused_.get(); }
  // Called by InputField; a new focus ends the previous field's edit.
  void setFocus(InputField* field);
  void clearFocus(InputField* field);
  // Shows or hides text input (keyboard, IME) for a focused field, with the field's screen rect.
  // Defaults to SDL's text input when SDL's video is up, and to nothing otherwise.
  std::function<void(bool active, glm::vec4 screenRect)> textInputHost;

  // ---- driver: a full press and release at a point, or the halves for held buttons. Each press
  // gets its own pointer, so several can be held; a release goes to the held pointer whose press
  // receiver is at that point, else to the latest one.
  UiPointerResult clickAt(glm::vec2 screenPos);
  UiPointerResult pressAt(glm::vec2 screenPos);
  UiPointerResult releaseAt(glm::vec2 screenPos);

 private:
  struct Pointer {
    uint64_t pressId = 0;
    uint64_t dragId = 0;
    bool dragging = false;
    bool eligibleForClick = true;
    glm::vec2 pressPos{0.0f};
    glm::vec2 lastPos{0.0f};
  };
  PointerEventData eventFor(int64_t id, const Pointer& p, glm::vec2 pos, GameObject* hit) const;
  std::string checkOnScreen(glm::vec2 pos) const;

  UiSystem& ui_;
  std::map<int64_t, Pointer> pointers_;
  ComponentRef<InputField> focused_;
  std::map<int64_t, uint64_t> driverPresses_;  // driver pointer -> receiver object id
  int64_t nextDriverPointer_ = -1000;
};

}  // namespace eng::ui
