#include "menu/ui_controller.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "menu/top_ui.h"

UIController* UIController::_instance = nullptr;

UIController::~UIController() {
  if (_instance == this) _instance = nullptr;
}

void UIController::Awake() { _instance = this; }

void UIController::ShowMainMenu() {
  if (mainMenu) mainMenu->setActive(true);
  if (TopUI::_instance) TopUI::_instance->UpdateInfo(true);
  lastShown_ = "MainMenu";
}

void UIController::ShowCreateNewRole() {
  if (createNewRole) createNewRole->setActive(true);
  lastShown_ = "CreateNewRole";
}

void UIController::ShowChampionGroupUI() {
  if (championGroup) championGroup->setActive(true);
  else eng::logWarning("the tournament screen is not part of this build yet");
  lastShown_ = "ChampionGroup";
}
