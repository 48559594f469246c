#include "menu/ui_controller.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "menu/confirm_quit_ui.h"
#include "menu/top_ui.h"

UIController* UIController::_instance = nullptr;

UIController::~UIController() {
  if (_instance == this) _instance = nullptr;
}

void UIController::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  createroleui = root.find("BackImage/CreateRole");
  mainMenu = root.find("BackImage/MainMenu");
  startgameui = root.find("BackImage/MainMenu/StartMenu");
  groupUI = root.find("BackImage/MainMenu/Group");
  if (eng::GameObject* o = root.find("BackImage/MainMenu/Top")) topui = o->getComponent<TopUI>();
  if (eng::GameObject* o = root.find("BackImage/MainMenu/ConfirmQuitBack")) confirmquitui = o->getComponent<ConfirmQuitUI>();
}

void UIController::ShowMainMenu() {
  if (mainMenu) mainMenu->setActive(true);
  if (topui) topui->UpdateInfo(true);
  lastShown_ = "MainMenu";
}

void UIController::ShowCreateNewRole() {
  if (createroleui) createroleui->setActive(true);
  lastShown_ = "CreateNewRole";
}

void UIController::ShowConfirmQuit() {
  if (!confirmquitui) return;
  confirmquitui->gameObject().setActive(true);
  confirmquitui->Show();
  lastShown_ = "ConfirmQuit";
}

void UIController::ShowChampionGroupUI() {
  if (groupUI) groupUI->setActive(true);
  else eng::logWarning("the tournament screen is not part of this build yet");
  lastShown_ = "ChampionGroup";
}
