#pragma once
// The match components' calls into the HUD and its overlays (score board, countdown, VS banner,
// outcome panel, continue offer, round banner, out-of-limit notice, hit flash, stamina warning,
// tutorial). Each call goes to that HUD component's `_instance` and does nothing while the HUD
// is not built (headless rule tests build the match without it).
#include <string>

#include <glm/vec3.hpp>

#include "core/enums.h"

namespace MatchHud {

void UpdateScore();                       // ScoreUI
void ShowCountdown();                     // CountdownUI.Show
void ShowVsMenu();                        // BattleSceneVSMenu.Show
void ShowRewardMenu(GameOverModel m);     // GameSceneUIController
void ShowPlayVideoUI();
void ShowroundUI(int round);
void ShowOutSideTrans();
void ShowPa(const glm::vec3& worldpos, int index);
void ShowMessage(const std::string& message);  // GameMessageBackUI
void ShowToturials(int step);                  // GameTutorials
void PlaySound(int effect);                    // the sound-effect player
void ShakeCamera();                            // the match camera's "CameraSnake"

}  // namespace MatchHud
