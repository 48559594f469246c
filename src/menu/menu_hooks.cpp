/*
 * Fills two tables of hooks, the profile's and the match's, with the menu's functions, so those
 * layers can reach the menu without including its headers. The lambdas capture nothing and look up
 * the menu's singletons at call time, so they can be installed before any of those objects exist.
 */
#include "menu/menu_hooks.h"

#include "core/profile_hooks.h"
#include "core/task.h"
#include "engine/scene/engine.h"
#include "match/match_to_menu.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/task_complete_ui.h"
#include "menu/top_ui.h"
#include "platform/analytics.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"
#include "services/scene_names.h"

void InstallMenuHooks() {
  ProfileHooks::Hooks& p = ProfileHooks::hooks();
  // The top bar belongs to the menu scene.
  p.RefreshTopBar = [] {
    eng::Engine* engine = eng::Engine::current();
    if (engine && engine->activeSceneName() == SceneNames::StartMenu && TopUI::_instance)
      TopUI::_instance->UpdateInfo(false);
  };
  p.ShowTaskComplete = [](const Task& task) {
    if (TaskCompleteUI::_instance) TaskCompleteUI::_instance->Show(task);
  };
  p.SavePlayer = [] { ProfileFile::SavePlayer(); };
  p.RequestVideoForGold = [] {
    // Both values are stored before the ad is shown, so they are in place when the host reports
    // back.
    StartMenuSceneController::playVedioReturnType = PlayVedioReturnType::GetGold;
    StartMenuSceneController::playvideogold = 0;  // 0: the gold follows the player's rank
    Analytics::Report(AnalyticsEvents::VideoRequested);
    Nativebridge::Instance()->ShowRewardedVideoAd();  // the gold is paid when the host reports it watched
  };

  MatchToMenu::Hooks& m = MatchToMenu::hooks();
  m.SetSceneReturn = [](SceneReturnType type) { StartMenuSceneController::sceneReturnType = type; };
  m.NameList = []() -> const std::vector<std::string>* {
    // Points into the live controller, so the list must not be kept beyond it.
    return StartMenuSceneController::_instance ? &StartMenuSceneController::_instance->namelist : nullptr;
  };
}
