#pragma once
// Navigation of the menu scene: it holds every menu screen and dialog, found by object path below
// its own object, and opens and closes them for buttons, keys and the scene's start-up. The
// screens of later features (the start screen's buttons, shop, attributes, tasks, tournament)
// join it as they are built.
#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"

class ConfirmQuitUI;
class CreateRoleUI;
class TopUI;

class UIController : public eng::Component {
 public:
  static UIController* _instance;
  ~UIController() override;

  NOWUIMENU nowmenu = NOWUIMENU::StartMenu;

  // Looked up at creation below this object.
  eng::GameObject* createroleui = nullptr;   // "BackImage/CreateRole"
  eng::GameObject* mainMenu = nullptr;       // "BackImage/MainMenu"
  eng::GameObject* startgameui = nullptr;    // "BackImage/MainMenu/StartMenu"
  eng::GameObject* groupUI = nullptr;        // "BackImage/MainMenu/Group"
  TopUI* topui = nullptr;                    // "BackImage/MainMenu/Top"
  ConfirmQuitUI* confirmquitui = nullptr;    // "BackImage/MainMenu/ConfirmQuitBack"

  void Awake() override;
  // Activates the main menu and refreshes the top bar silently.
  void ShowMainMenu();
  void ShowCreateNewRole();
  void ShowConfirmQuit();
  void ShowChampionGroupUI();

  // The last screen opened, for the driver and tests.
  const std::string& lastShown() const { return lastShown_; }

 private:
  std::string lastShown_;
};
