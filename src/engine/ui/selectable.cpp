/*
 * Tracks whether a control is held down and multiplies its target graphic by a colour for the
 * current state, with disabled taking precedence over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace eng::ui {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
  refreshTint();
}

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::effectiveInteractable(gameObject());
}

void Selectable::refreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition == Transition::None) {
    g->tint = glm::vec4(1.0f);
    return;
  }
  const glm::vec4 base = !isInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  g->tint = base * colors.colorMultiplier;
}

void Selectable::OnDisable() {
  pressed_ = false;
  refreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  refreshTint();
}

// Unlike the press, the release is not gated on isInteractable, so a control disabled while held
// does not stay pressed.
void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  refreshTint();
}

}  // namespace eng::ui
