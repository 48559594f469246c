/*
 * Turns a press or release, from a pointer or from code, into one static direction value; in the
 * tutorial a press may also bring up a further step.
 */
#include "match/hud/move_button.h"

#include "match/badmintonball_controller.h"
#include "match/game_controller.h"
#include "match/hud/match_to_hud.h"
#include "match/rules/player_rules.h"

void MoveButton::OnPointerDown(const eng::ui::PointerEventData&) { Press(); }
void MoveButton::OnPointerUp(const eng::ui::PointerEventData&) { Release(); }

void MoveButton::Press() {
  horizontal = PlayerRules::ButtonValue(movedirection);
  if (GameController::gamemodel == GameModel::Toturial)
    if (const auto step = PlayerRules::TutorialStepAfterMovePress(BadmintonballController::toturialprogress))
      MatchHud::ShowToturials(*step);
}

// The value is shared by the buttons, so releasing either one clears it.
void MoveButton::Release() { horizontal = 0; }
