/*
 * Turns a press into a stroke animation, passing the pause gate first, then the tutorial step,
 * then the cooldown.
 */
#include "match/hud/hit_button.h"

#include "match/badmintonball_controller.h"
#include "match/game_controller.h"
#include "match/hud/match_to_hud.h"
#include "match/match_common.h"
#include "match/player_animation_event.h"
#include "match/rules/player_rules.h"

void HitButton::Update() { cooldown_.Update(MatchCommon::dt()); }

void HitButton::OnPointerDown(const eng::ui::PointerEventData&) { Press(); }

void HitButton::Press() {
  if (!PlayerRules::HitButtonAccepts(GameController::gamestop)) return;
  if (GameController::gamemodel == GameModel::Toturial)
    if (const auto step = PlayerRules::TutorialStepAfterHitPress(hittype, BadmintonballController::toturialprogress))
      MatchHud::ShowToturials(*step);
  // Tested after the tutorial step, so a press during the cooldown can still advance the tutorial
  // but starts no animation.
  if (!cooldown_.TryUse()) return;
  if (PlayerAnimationEvent::_instance) PlayerAnimationEvent::_instance->PlayHitAnim(hittype);
}
