#pragma once
// An on/off switch: a click flips it; `graphic` (a check mark) is shown only while it is on.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  ComponentRef<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state; listeners hear of a change when `notify` is set.
  void setIsOn(bool on, bool notify = true);

  void Awake() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void showGraphic();
  bool isOn_ = true;
};

}  // namespace eng::ui
