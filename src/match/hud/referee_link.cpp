/*
 * Fills the HUD's referee table with functions that act on the match's current controller and role
 * objects. Each looks its target up when called, not when linked, so the table holds no pointer
 * that could go stale, and a call with no target does nothing or returns a default.
 */
#include "match/hud/hud_to_match.h"

#include "engine/anim/animator.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/player_info.h"

namespace {

// Wraps an action on the controller as a call without arguments; fn is copied into the result, so
// it outlives this function.
template <typename Fn>
std::function<void()> OnReferee(Fn fn) {
  return [fn] {
    if (GameController* gc = GameController::_instance) fn(*gc);
  };
}

}  // namespace

void LinkHudToReferee() {
  HudReferee& r = HudReferee::current();
  // With no controller the HUD gets a default-constructed score.
  r.score = [] { return GameController::_instance ? GameController::_instance->score() : MatchScore{}; };
  r.setScore = [](const MatchScore& s) {
    if (GameController::_instance) GameController::_instance->setScore(s);
  };
  r.ToNewGame = OnReferee([](GameController& gc) { gc.ToNewGame(); });
  r.ToNextRound = OnReferee([](GameController& gc) { gc.ToNextRound(); });
  r.ClearBall = OnReferee([](GameController& gc) { gc.ClearBall(); });
  r.SimComWinChampionMatch = OnReferee([](GameController& gc) { gc.SimComWinChampionMatch(); });
  r.GiveUp = OnReferee([](GameController& gc) { gc.GiveUp(); });
  r.CancelTimeFreeze = OnReferee([](GameController& gc) { gc.CancelTimeFreeze(); });
  r.SetRoleBool = [](Side side, std::string_view param, bool on) {
    // Stays null for a role that is not there, and the call is then dropped.
    eng::Animator* anim = nullptr;
    if (side == Side::Player && PlayerInfo::_instance) anim = PlayerInfo::_instance->anim;
    if (side == Side::Computer && EnemyInfo::_instance) anim = EnemyInfo::_instance->anim;
    if (anim) anim->SetBool(param, on);
  };
}
