/*
 * Forwards calls from match code to the hooks in one shared table, each only when its slot is
 * filled, so callers need no check of their own. A call runs straight away and nothing is queued:
 * one made before its hook is installed is lost, not replayed later.
 */
#include "match/hud/match_to_hud.h"

namespace MatchHud {

Hooks& hooks() {
  // Built on the first call, so the table is ready however early it is asked for.
  static Hooks h;
  return h;
}

void UpdateScore() {
  // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
  // functions below.
  if (hooks().UpdateScore) hooks().UpdateScore();
}
void ShowCountdown() {
  if (hooks().ShowCountdown) hooks().ShowCountdown();
}
void ShowVsMenu() {
  if (hooks().ShowVsMenu) hooks().ShowVsMenu();
}
void ShowRewardMenu(GameOverModel m) {
  if (hooks().ShowRewardMenu) hooks().ShowRewardMenu(m);
}
void ShowPlayVideoUI() {
  if (hooks().ShowPlayVideoUI) hooks().ShowPlayVideoUI();
}
void ShowroundUI(int round) {
  if (hooks().ShowroundUI) hooks().ShowroundUI(round);
}
void ShowOutSideTrans() {
  if (hooks().ShowOutSideTrans) hooks().ShowOutSideTrans();
}
void ShowPa(const glm::vec3& worldpos, int index) {
  if (hooks().ShowPa) hooks().ShowPa(worldpos, index);
}
void ShowMessage(const std::string& message) {
  if (hooks().ShowMessage) hooks().ShowMessage(message);
}
void ShowToturials(int step) {
  if (hooks().ShowToturials) hooks().ShowToturials(step);
}
void PlaySound(int effect) {
  if (hooks().PlaySound) hooks().PlaySound(effect);
}
void ShakeCamera() {
  if (hooks().ShakeCamera) hooks().ShakeCamera();
}

}  // namespace MatchHud
