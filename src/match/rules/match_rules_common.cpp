/*
 * Gives animation triggers their text names and runs two timers: one restores a ready flag after a
 * period, the other fires and restarts itself.
 */
#include "match/rules/match_rules_common.h"

std::string_view AnimTriggerName(AnimTrigger t) {
  switch (t) {
    case AnimTrigger::up:
      return "up";
    case AnimTrigger::down:
      return "down";
    case AnimTrigger::Jump:
      return "Jump";
  }
  return "";
}

bool Cooldown::TryUse() {
  if (!nocd_) return false;
  nocd_ = false;
  cdtimer_ = period_;
  return true;
}

void Cooldown::Clear() { nocd_ = false; }

void Cooldown::Update(float dt) {
  if (nocd_) return;
  cdtimer_ -= dt;
  if (MatchRulesCommon::ReachedZero(cdtimer_)) {
    cdtimer_ = period_;
    nocd_ = true;
  }
}

bool Countdown::Update(float dt) {
  timer_ -= dt;
  if (!MatchRulesCommon::ReachedZero(timer_)) return false;
  // Overshoot is dropped: with a period of 3, reaching -0.02 restarts at 3, not 2.98.
  timer_ = period_;
  return true;
}
