/*
 * Computes one role's stamina each frame and derives tiredness, the warning and the idle blend
 * from the new value. The caller owns the stamina, which Update rewrites through its reference.
 */
#include "match/rules/stamina_model.h"

#include <algorithm>

float StaminaModel::AddEndurance(float endurance, float v, float truemaxendurance, bool staminaSkillReady) {
  if (v < 0 && staminaSkillReady) v *= 0.5f;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
  // negative capacity therefore gives 0.
  return std::clamp(endurance + v, 0.0f, std::max(truemaxendurance, 0.0f));
}

float StaminaModel::BarFill(float endurance, float truemaxendurance) {
  // A role without stamina capacity shows an empty bar rather than a NaN fill.
  return truemaxendurance > 0 ? endurance / truemaxendurance : 0.0f;
}

StaminaFrame StaminaModel::Update(float dt, float& endurance, float truemaxendurance, PlayerState state, bool practice,
                                  bool staminaSkillReady) {
  StaminaFrame f;
  const bool moving = state == PlayerState::Move;
  float rate;
  if (role_ == StaminaRole::Player)
    rate = moving && !practice ? kPlayerWalkRate : kPlayerRestRate;
  else
    rate = moving ? kEnemyWalkRate : kEnemyRestRate;
  endurance = AddEndurance(endurance, rate * dt, truemaxendurance, staminaSkillReady);
  if (role_ == StaminaRole::Player) {
    tired_ = endurance < kPlayerTiredBelow;
    // At 7 per second the full blend from 1 to 2 takes about 0.14 s, and min and max stop a long
    // frame from overshooting.
    idleState_ =
        tired_ ? std::min(idleState_ + kBlendRate * dt, kTired) : std::max(idleState_ - kBlendRate * dt, kRested);
    f.warn = tired_;
  } else {
    tired_ = endurance < kEnemyTiredBelow;
  }
  f.tired = tired_;
  f.idleState = idleState_;
  f.barFill = BarFill(endurance, truemaxendurance);
  return f;
}
