#pragma once
// The match components' calls into the HUD and its overlays (score board, countdown, VS banner,
// outcome panel, continue offer, round banner, out-of-limit notice, hit flash, stamina warning,
// tutorial, sound effects, camera shake). The HUD installs a hook for each call it serves; a call
// whose hook is not set does nothing, so the match runs headless and without the HUD built.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/enums.h"

namespace MatchHud {

struct Hooks {
  std::function<void()> UpdateScore;                    // ScoreUI
  std::function<void()> ShowCountdown;                  // CountdownUI.Show
  std::function<void()> ShowVsMenu;                     // BattleSceneVSMenu.Show
  std::function<void(GameOverModel)> ShowRewardMenu;    // GameSceneUIController
  std::function<void()> ShowPlayVideoUI;                // the continue offer
  std::function<void(int)> ShowroundUI;                 // the round banner, round 1..3
  std::function<void()> ShowOutSideTrans;               // the out-of-limit notice
  std::function<void(const glm::vec3&, int)> ShowPa;    // the hit flash at a world point
  std::function<void(const std::string&)> ShowMessage;  // GameMessageBackUI
  std::function<void(int)> ShowToturials;               // GameTutorials step
  std::function<void(int)> PlaySound;                   // the sound-effect player
  std::function<void()> ShakeCamera;                    // the match camera's "CameraSnake"
};

// The one table; the HUD fills it when it is built and clears it when it goes.
Hooks& hooks();

void UpdateScore();
void ShowCountdown();
void ShowVsMenu();
void ShowRewardMenu(GameOverModel m);
void ShowPlayVideoUI();
void ShowroundUI(int round);
void ShowOutSideTrans();
void ShowPa(const glm::vec3& worldpos, int index);
void ShowMessage(const std::string& message);
void ShowToturials(int step);
void PlaySound(int effect);
void ShakeCamera();

}  // namespace MatchHud

// Points the match's HUD hooks at the HUD's components, and takes the HUD's own hooks out again
// (also emptying the referee table, hud_to_match.h). The HUD controller installs them when it
// wakes and clears them when it goes, only while it is still the current controller.
void InstallMatchHudHooks();
void ClearMatchHudHooks();
