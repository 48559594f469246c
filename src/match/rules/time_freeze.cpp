/*
 * Keeps only a flag and a step; the caller holds the time scale between frames.
 */
#include "match/rules/time_freeze.h"

#include "match/rules/match_rules_common.h"

float TimeFreeze::Start() {
  recovering_ = true;
  return MatchRulesCommon::kFrozenTimeScale;
}

float TimeFreeze::Update(float timeScale) {
  if (!recovering_) return timeScale;
  const float next = timeScale + addspeed_;
  // Clamping absorbs any overshoot of the last step.
  if (next >= MatchRulesCommon::kPlayTimeScale) {
    recovering_ = false;
    return MatchRulesCommon::kPlayTimeScale;
  }
  return next;
}
