/*
 * Keeps the state, the check mark and the listeners in step by sending clicks through the same
 * setter as code, which ignores unchanged values.
 */
#include "engine/ui/toggle.h"

namespace eng::ui {

void Toggle::Awake() {
  Selectable::Awake();
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::setIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  showGraphic();
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace eng::ui
