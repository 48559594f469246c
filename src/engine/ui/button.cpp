/*
 * A click that arrives while the button is not interactable is dropped without a call to onClick.
 */
#include "engine/ui/button.h"

namespace eng::ui {

void Button::OnPointerClick(const PointerEventData&) {
  if (isInteractable()) onClick.invoke();
}

}  // namespace eng::ui
