#pragma once
// Where pointer and text events go. The UI's event system implements it; input knows nothing of
// the UI. Positions are in drawable pixels, origin top-left, y down. Pointer ids: 0 is the left
// mouse button, touches get 1, 2, ... for as long as the finger is down.
#include <string>

#include <SDL_keycode.h>
#include <glm/vec2.hpp>

namespace eng {

struct PointerSink {
  virtual ~PointerSink() = default;
  virtual void pointerDown(int id, glm::vec2 px) {}
  virtual void pointerUp(int id, glm::vec2 px) {}
  // A pointer moved; for the mouse also while no button is held (id 0).
  virtual void pointerMove(int id, glm::vec2 px) {}
  // Mouse wheel notches (positive: away from the user, scrolling content down) at a position.
  virtual void scroll(glm::vec2 px, float notches) {}
  // Every held pointer is gone without a release (focus lost, app sent to the background).
  virtual void cancelPointers() {}
  virtual void textInput(const std::string& utf8) {}
  // The uncommitted text of an input method (Chinese pinyin, for one).
  virtual void textEditing(const std::string& composition) {}
  // Every key press (repeats included), for text fields: backspace, return.
  virtual void keyDown(SDL_Keycode key) {}
};

}  // namespace eng
