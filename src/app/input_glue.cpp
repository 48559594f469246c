/*
 * Hands each pointer, scroll, text and key call on to the event system of the UI the bridge was
 * built with, arguments unchanged, and fetches that event system anew for every call.
 */
#include "app/input_glue.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

void UiPointerBridge::pointerDown(int id, glm::vec2 px) { ui_.events().pointerDown(id, px); }
void UiPointerBridge::pointerUp(int id, glm::vec2 px) { ui_.events().pointerUp(id, px); }
void UiPointerBridge::pointerMove(int id, glm::vec2 px) { ui_.events().pointerMove(id, px); }
void UiPointerBridge::scroll(glm::vec2 px, float notches) { ui_.events().scroll(px, notches); }
void UiPointerBridge::cancelPointers() { ui_.events().cancelPointers(); }
void UiPointerBridge::textInput(const std::string& utf8) { ui_.events().textInput(utf8); }
void UiPointerBridge::textEditing(const std::string& c) { ui_.events().textEditing(c); }
void UiPointerBridge::keyDown(SDL_Keycode key) { ui_.events().keyDown(key); }

std::unique_ptr<UiPointerBridge> MakeUiPointerBridge(eng::ui::UiSystem& ui) {
  // The result owns the bridge but not `ui`, which has to outlive it.
  return std::make_unique<UiPointerBridge>(ui);
}
