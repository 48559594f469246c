/*
 * Edits a UTF-8 string at a caret kept as a byte offset, with unfinished IME text held apart and
 * spliced in only for display. activate and deactivate take and give up focus with the event
 * system; insertText, setComposition and keyDown act only in between. Edits to the stored text end
 * in changed, which refreshes the label, restarts the blink and tells listeners. populateCaret
 * draws the caret from the same state.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/utf8.h"

namespace eng::ui {

void InputField::Awake() {
  Selectable::Awake();
  updateLabel();
}

// With "abcd", the caret after "b" and composition "x", this gives "abxcd" while text_ stays
// "abcd".
std::string InputField::shownText() const {
  if (composition_.empty()) return text_;
  return text_.substr(0, caret_) + composition_ + text_.substr(caret_);
}

void InputField::updateLabel() {
  const std::string shown = shownText();
  if (Text* t = textComponent.get()) t->text = shown;
  if (Text* p = placeholder.get()) p->setEnabled(shown.empty());
}

// The label is refreshed before listeners run, so a handler sees it up to date. A handler that
// sets the same text again does not recurse, because setText returns early on equal text.
void InputField::changed() {
  updateLabel();
  blinkStart_ = engine().time().unscaledTime();
  onValueChanged.invoke(text_);
}

void InputField::setText(std::string_view t) {
  std::string clean = utf8::sanitise(t, multiLine);
  if (characterLimit > 0) clean = utf8::truncate(clean, static_cast<std::size_t>(characterLimit));
  composition_.clear();
  // Equal text raises no callback and leaves the caret alone, but the label may still show the
  // composition just cleared.
  if (clean == text_) {
    updateLabel();
    return;
  }
  text_ = std::move(clean);
  caret_ = text_.size();
  changed();
}

// Converts the byte offset to a character count: after a single two-byte character caret_ is 2 and
// this returns 1.
std::size_t InputField::caretPosition() const { return utf8::length(std::string_view(text_).substr(0, caret_)); }

void InputField::setCaretPosition(std::size_t cp) { caret_ = utf8::offsetOf(text_, cp); }

void InputField::activate() {
  if (focused_ || !isInteractable()) return;
  // Set before the event system is told, so a nested activate returns at once.
  focused_ = true;
  caret_ = text_.size();
  blinkStart_ = engine().time().unscaledTime();
  if (EventSystem* es = EventSystem::current()) es->setFocus(this);
}

void InputField::deactivate(bool notify) {
  if (!focused_) return;
  // Cleared first, so a nested call made while focus is released returns early and onEndEdit is
  // not raised twice.
  focused_ = false;
  // An unfinished composition is dropped, as closing the keyboard drops it.
  composition_.clear();
  updateLabel();
  if (EventSystem* es = EventSystem::current()) es->clearFocus(this);
  if (notify) onEndEdit.invoke(text_);
}

void InputField::OnDisable() {
  // Also runs while a scene unloads, when listeners may already be gone: no callback here.
  deactivate(false);
  Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (isInteractable()) activate();
}

void InputField::insertText(std::string_view utf8in) {
  if (!focused_) return;
  composition_.clear();
  std::string add = utf8::sanitise(utf8in, multiLine);
  if (characterLimit > 0) {
    const std::size_t have = utf8::length(text_);
    const auto limit = static_cast<std::size_t>(characterLimit);
    // The comparison comes first because the subtraction is unsigned and would wrap. With a limit
    // of 10 and 8 characters present, "abc" is cut to "ab".
    add = have >= limit ? std::string() : utf8::truncate(add, limit - have);
  }
  if (add.empty()) {
    updateLabel();
    return;
  }
  text_.insert(caret_, add);
  caret_ += add.size();
  changed();
}

void InputField::setComposition(std::string_view utf8in) {
  if (!focused_) return;
  // Only the label changes here; text_ and its listeners wait until insertText delivers the
  // finished text.
  composition_ = utf8::sanitise(utf8in);
  updateLabel();
}

// Returns true when the field has used the key up, false when the caller may still act on it.
bool InputField::keyDown(SDL_Keycode key) {
  if (!focused_) return false;
  // While an IME composes, the editing keys belong to it.
  if (!composition_.empty() && key != SDLK_ESCAPE) return true;
  switch (key) {
    case SDLK_BACKSPACE:
      if (caret_ > 0) {
        caret_ = utf8::eraseBefore(text_, caret_);
        changed();
      }
      return true;
    case SDLK_DELETE:
      if (caret_ < text_.size()) {
        // Steps a copy of the caret over one character, so all its bytes are erased together and
        // the caret stays put.
        std::size_t next = caret_;
        utf8::next(text_, next);
        text_.erase(caret_, next - caret_);
        changed();
      }
      return true;
    case SDLK_LEFT:
      if (caret_ > 0) setCaretPosition(caretPosition() - 1);
      blinkStart_ = engine().time().unscaledTime();
      return true;
    case SDLK_RIGHT:
      if (caret_ < text_.size()) utf8::next(text_, caret_);
      blinkStart_ = engine().time().unscaledTime();
      return true;
    case SDLK_HOME:
      caret_ = 0;
      return true;
    case SDLK_END:
      caret_ = text_.size();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (multiLine) {
        insertText("\n");
      } else {
        deactivate();
      }
      return true;
    case SDLK_ESCAPE:
      deactivate();
      return false;  // the back key still reaches the game
    default:
      return false;
  }
}

bool InputField::caretVisible(double t) const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  const double period = 1.0 / caretBlinkRate;
  // Visible for the first half of each period: a rate of 2 gives 0.25 s on, 0.25 s off. Resetting
  // blinkStart_ therefore shows the caret at once.
  return std::fmod(t - blinkStart_, period) < period * 0.5;
}

void InputField::populateCaret(UiDrawList& list, const std::optional<glm::vec4>& clip, double t) {
  Text* label = textComponent.get();
  if (!label || !caretVisible(t) || !label->isActiveAndEnabled()) return;
  RectTransform& rt = label->rectTransform();
  glm::vec2 bottom;
  float height = 0;
  // The composition sits at caret_ in the label's text, so the drawn caret goes after it.
  const std::size_t at = caret_ + composition_.size();
  if (label->text.empty() || !label->caretAt(at, bottom, height)) {
    // Nothing drawn yet: the caret sits where the first character would go.
    const Rect r = rt.rect();
    const int col = static_cast<int>(label->alignment) % 3, row = static_cast<int>(label->alignment) / 3;
    height = static_cast<float>(label->fontSize) * 1.2f;
    bottom.x = col == 0 ? r.min.x : col == 1 ? r.center().x : r.max().x;
    // Finds the caret's lower end: top alignment hangs it from the upper edge, middle centres it,
    // bottom stands it on the lower edge. Font size 20 makes it 24 units high.
    bottom.y = row == 0 ? r.max().y - height : row == 1 ? r.center().y - height * 0.5f : r.min.y;
  }
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.toScreen = rt.localToScreenMatrix();
  ctx.clip = clip;
  ctx.rectQuad(Rect{{bottom.x - caretWidth * 0.5f, bottom.y}, {caretWidth, height}}, {0, 0, 1, 1}, caretColor, nullptr);
}

}  // namespace eng::ui
