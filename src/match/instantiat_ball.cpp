/*
 * Throws practice shuttlecocks. While armed, a countdown in match time runs to zero, throws one
 * and disarms, so one arming gives one timed throw. InsBall can also be called directly, which
 * leaves the countdown alone.
 */
#include "match/instantiat_ball.h"

#include "engine/scene/engine.h"
#include "match/badmintonball_controller.h"
#include "match/match_common.h"
#include "match/rules/match_rules_common.h"
#include "match/world/shuttlecock_template.h"
#include "services/prefabs.h"

InstantiatBall::~InstantiatBall() {
  if (_instance == this) _instance = nullptr;
}

void InstantiatBall::Awake() { _instance = this; }

void InstantiatBall::Update() {
  if (!startIns) return;
  inscdtimer -= MatchCommon::dt();
  if (MatchRulesCommon::ReachedZero(inscdtimer)) {
    // Refilled here because the timer stands still while disarmed; the next arming waits a full
    // period.
    inscdtimer = FlightRules::kFeederPeriod;
    InsBall();
    startIns = false;
  }
}

void InstantiatBall::InsBall() {
  eng::GameObject* o = Prefabs::Instantiate(engine(), ShuttleTemplate::kRealPath, transform().position(),
                                            eng::Transform::eulerToQuat({FlightRules::kFeederPitch, 0, 0}));
  if (!o) return;
  if (auto* b = o->getComponent<BadmintonballController>()) {
    // Left marks a shot coming to the player's side.
    b->direction = BallDirection::Left;
    b->AddForce(FlightRules::FeederForce(MatchCommon::random()));
  }
}
