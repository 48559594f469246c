#pragma once
// Navigation of the menu scene: which screen is shown. This first cut knows the main menu, the
// name entry and the tournament screen objects; the other screens join it as they are built.
#include <string>

#include "engine/scene/component.h"

class UIController : public eng::Component {
 public:
  static UIController* _instance;
  ~UIController() override;

  eng::GameObject* mainMenu = nullptr;
  eng::GameObject* createNewRole = nullptr;
  eng::GameObject* championGroup = nullptr;

  void Awake() override;
  void ShowMainMenu();
  void ShowCreateNewRole();
  void ShowChampionGroupUI();

  // The last screen opened, for the driver and tests.
  const std::string& lastShown() const { return lastShown_; }

 private:
  std::string lastShown_;
};
