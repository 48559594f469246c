#pragma once
// A one-line (or multi-line) text entry. A click focuses it and opens text input (the on-screen
// keyboard on a phone, the IME on a desktop); typed text arrives as UTF-8 through the event
// system, an IME's unfinished composition is shown at the caret until it is committed.
// Backspace and Delete remove whole code points, so a Chinese character goes in one press.
// Return (one-line fields), Escape, a press elsewhere or deactivation end the edit.
#include <SDL_keycode.h>

#include <string>
#include <string_view>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class InputField : public Selectable, public PointerClickHandler {
 public:
  ComponentRef<Text> textComponent;
  ComponentRef<Text> placeholder;  // shown while the field is empty
  int characterLimit = 0;          // in code points; 0 is no limit
  bool multiLine = false;
  float caretBlinkRate = 0.85f;  // blinks per second of real time; 0 keeps it lit
  float caretWidth = 2.0f;       // canvas units
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit, control characters dropped); listeners hear of a change.
  void setText(std::string_view t);
  const std::string& composition() const { return composition_; }
  std::size_t caretPosition() const;  // in code points
  void setCaretPosition(std::size_t codePoints);

  bool isFocused() const { return focused_; }
  void activate();
  // Ends the edit; onEndEdit runs when `notify` is set.
  void deactivate(bool notify = true);

  // ---- called by the event system for the focused field
  void insertText(std::string_view utf8);
  void setComposition(std::string_view utf8);
  // True when the key was used by the field.
  bool keyDown(SDL_Keycode key);

  bool caretVisible(double unscaledTime) const;
  // Emits the caret quad; the UI system calls it after drawing the field.
  void populateCaret(UiDrawList& list, const std::optional<glm::vec4>& clip, double unscaledTime);

  void Awake() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void updateLabel();
  void changed();
  std::string shownText() const;

  std::string text_;
  std::string composition_;
  std::size_t caret_ = 0;  // byte offset into text_
  bool focused_ = false;
  double blinkStart_ = 0;
};

}  // namespace eng::ui
