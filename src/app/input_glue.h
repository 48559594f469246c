/*
 * Declares the adapter through which the input module reaches the UI by way of the PointerSink
 * interface, and the factory that builds it.
 */
#pragma once
#include <memory>

#include "engine/input/pointer_sink.h"

namespace eng::ui {
class UiSystem;
}

// Pointers and text from the input module into the UI's event system.
class UiPointerBridge : public eng::PointerSink {
 public:
  explicit UiPointerBridge(eng::ui::UiSystem& ui) : ui_(ui) {}
  void pointerDown(int id, glm::vec2 px) override;
  void pointerUp(int id, glm::vec2 px) override;
  void pointerMove(int id, glm::vec2 px) override;
  void scroll(glm::vec2 px, float notches) override;
  void cancelPointers() override;
  void textInput(const std::string& utf8) override;
  void textEditing(const std::string& composition) override;
  void keyDown(SDL_Keycode key) override;

 private:
  // A plain reference, so the bridge can't be pointed at another UiSystem once it is built.
  eng::ui::UiSystem& ui_;
};

std::unique_ptr<UiPointerBridge> MakeUiPointerBridge(eng::ui::UiSystem& ui);
