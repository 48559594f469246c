#pragma once
// The match's calls to the menu scene, which stands above it: how "StartMenu" opens when the
// match hands back to it, and the menu's copy of the shipped name list for a fresh opponent. The
// menu fills the table (InstallMenuHooks, menu/menu_hooks.h) and the app has it do so at
// start-up; a call whose hook is not set does nothing, or finds no list.
#include <functional>
#include <string>
#include <vector>

#include "core/enums.h"

namespace MatchToMenu {

struct Hooks {
  std::function<void(SceneReturnType)> SetSceneReturn;  // StartMenuSceneController.sceneReturnType
  // The menu controller's name list; null while no menu controller exists.
  std::function<const std::vector<std::string>*()> NameList;
};

// The one table, filled once per process.
Hooks& hooks();

void SetSceneReturn(SceneReturnType type);
const std::vector<std::string>* NameList();

}  // namespace MatchToMenu
