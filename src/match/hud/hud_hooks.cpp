/*
 * Connects match events to the HUD through a shared table of callbacks. Installing fills the table
 * with small functions that find their target screen when called and drop the call if there is
 * none. Clearing empties those entries and resets the referee table as well.
 */
#include "match/hud/match_to_hud.h"

#include "match/hud/battle_scene_vs_menu.h"
#include "match/hud/countdown_ui.h"
#include "match/hud/game_message_back_ui.h"
#include "match/hud/hud_to_match.h"
#include "match/hud/score_ui.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "services/sound_effect_controller.h"

void InstallMatchHudHooks() {
  MatchHud::Hooks& h = MatchHud::hooks();
  h.UpdateScore = [] {
    // The instance is read on each call rather than captured, so the hook follows a component that
    // is replaced or destroyed.
    if (ScoreUI::_instance) ScoreUI::_instance->UpdateScore();
  };
  h.ShowCountdown = [] {
    if (CountdownUI::_instance) CountdownUI::_instance->Show();
  };
  h.ShowVsMenu = [] {
    if (BattleSceneVSMenu::_instance) BattleSceneVSMenu::_instance->Show();
  };
  h.ShowRewardMenu = [](GameOverModel m) {
    if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowRewardMenu(m);
  };
  h.ShowPlayVideoUI = [] {
    if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowPlayVideoUI();
  };
  h.ShowroundUI = [](int round) {
    if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowroundUI(round);
  };
  h.ShowOutSideTrans = [] {
    if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowOutSideTrans();
  };
  h.ShowPa = [](const glm::vec3& at, int index) {
    if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowPa(at, index);
  };
  h.ShowMessage = [](const std::string& message) {
    if (GameMessageBackUI::_instance) GameMessageBackUI::_instance->ShowMessage(message);
  };
  h.PlaySound = [](int effect) { SoundEffectController::Play(effect); };
}

// Has to empty each entry that InstallMatchHudHooks sets: a hook added there needs its line here
// too.
void ClearMatchHudHooks() {
  MatchHud::Hooks& h = MatchHud::hooks();
  // The tutorial and the camera shake belong to other parts of the scene: leave theirs alone.
  h.UpdateScore = nullptr;
  h.ShowCountdown = nullptr;
  h.ShowVsMenu = nullptr;
  h.ShowRewardMenu = nullptr;
  h.ShowPlayVideoUI = nullptr;
  h.ShowroundUI = nullptr;
  h.ShowOutSideTrans = nullptr;
  h.ShowPa = nullptr;
  h.ShowMessage = nullptr;
  h.PlaySound = nullptr;
  // With a fresh table, score reads give a default MatchScore and commands do nothing.
  HudReferee::current() = HudReferee{};
}
