#pragma once
// A push button: a press and a release on it, with no drag between, runs onClick while it is
// interactable. A button that is not interactable still takes the press (nothing behind it gets
// the click) but does nothing.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace eng::ui
