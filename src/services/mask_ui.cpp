/*
 * Raises and drops the menu's input blocker together with the shared masking flag; Awake hides the
 * object, which stays reachable for Show through _instance.
 */
#include "services/mask_ui.h"

#include "engine/scene/game_object.h"

bool MaskUI::masking = false;
bool MaskUI::pausebool = false;
long long MaskUI::backKeyTakenFrame = -1;
MaskUI* MaskUI::_instance = nullptr;

MaskUI::~MaskUI() {
  if (_instance == this) _instance = nullptr;
}

void MaskUI::Awake() {
  _instance = this;
  gameObject().setActive(false);
}

void MaskUI::Show() {
  gameObject().setActive(true);
  masking = true;
}

void MaskUI::Hide() {
  gameObject().setActive(false);
  masking = false;
}
