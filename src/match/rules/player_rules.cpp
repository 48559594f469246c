/*
 * Computes the player's movement and strokes as plain results that the caller applies. Each
 * frame's input goes through Move, which ends in ClampToCourt. A press goes through ChooseHitAnim
 * to pick an animation, and HitEvent later settles stamina and the serve at the hit frame.
 * Optional fields left empty mean that the caller keeps its current value.
 */
#include "match/rules/player_rules.h"

#include <algorithm>
#include <cmath>

float PlayerRules::TrueSpeed(float movespeed, float trueagility) {
  // With base speed 3, an agility of 90 gives 3 + 90 / 30 = 6, and the cap of 9 is reached at 180.
  return std::min(movespeed + trueagility / kAgilityDivisor, kMaxSpeed);
}

float PlayerRules::MoveInput(float axis, float buttons) { return std::clamp(axis + buttons, -1.0f, 1.0f); }

// Changes z in place and returns true only if it was outside; a z exactly on a limit counts as
// inside.
bool PlayerRules::ClampToCourt(float& z, bool servevall) {
  const float lo = servevall ? kServeMinZ : kMinZ;
  const float hi = servevall ? kServeMaxZ : kMaxZ;
  if (z < lo) {
    z = lo;
    return true;
  }
  if (z > hi) {
    z = hi;
    return true;
  }
  return false;
}

PlayerMoveStep PlayerRules::Move(const PlayerMoveInput& in) {
  PlayerMoveStep s;
  s.z = in.z;
  if (std::fabs(in.horizontal) > kDeadZone) {
    // When the animation forbids moving, z stays and both optionals remain empty, so a running
    // stroke is not overwritten by Move or Idle.
    if (in.animAllowsMove) {
      if (in.tired) {
        s.z += in.horizontal * kTiredSpeed * in.dt;
        s.animHorizontal = in.horizontal > 0 ? kTiredAnimHorizontal : -kTiredAnimHorizontal;
      } else {
        s.animHorizontal = in.horizontal;
        // Horizontal picks only the direction here, so half input still moves at full speed; the
        // tired branch scales with it instead.
        s.z += in.horizontal > 0 ? in.truespeed * in.dt : -in.backspeed * in.dt;
      }
      s.playerstate = PlayerState::Move;
    }
  } else {
    s.playerstate = PlayerState::Idle;
    s.animHorizontal = 0.0f;
  }
  // Must come after the step, since it corrects the new z and replaces Move with Idle. The limits
  // apply even without input, for example when servevall has just narrowed them.
  if (ClampToCourt(s.z, in.servevall)) s.playerstate = PlayerState::Idle;
  return s;
}

HitAnimChoice PlayerRules::ChooseHitAnim(const HitAnimInput& in) {
  HitAnimChoice c;
  if (in.strokePlaying) return c;
  const bool jumpKind = in.ht == HitType::JumpHit || in.ht == HitType::SuperJumpHit;
  if (in.servevall) {
    // Without a held shuttlecock a serve press gives an empty choice, so no swing starts.
    if (!in.hasServeBall) return c;
    c.hittype = in.ht;
    c.trigger = jumpKind ? AnimTrigger::Jump : AnimTrigger::down;
    return c;
  }
  c.refreshTarget = true;
  if (jumpKind) {
    c.hittype = in.ht;
    if (in.animIdleOrMove) c.trigger = AnimTrigger::Jump;
    return c;
  }
  // Without an active ball the old hittype stays, yet the down swing may still start as a miss.
  if (in.hasActiveBall) c.hittype = in.ht;
  if (in.animIdleOrMove) c.trigger = in.hasActiveBall && in.hitUseUp ? AnimTrigger::up : AnimTrigger::down;
  return c;
}

StrokeStamina PlayerRules::StaminaFor(HitType ht) {
  switch (ht) {
    case HitType::LightHit:
      return {1, -3};
    case HitType::HardHit:
      return {2, -5};
    case HitType::JumpHit:
    case HitType::SuperJumpHit:
      break;
  }
  // Both jump kinds break out of the switch to share this row.
  return {3, -8};
}

PlayerHitDecision PlayerRules::HitEvent(const PlayerHitInput& in) {
  PlayerHitDecision d;
  // Tested before practice and stamina, so a whiff has a flat cost and leaves canhit empty.
  if (!in.hasBall || in.ballDirection == BallDirection::Right) {
    d.action = PlayerHitAction::Whiff;
    d.staminaChange = kWhiffCost;
    return d;
  }
  if (in.practice) {
    d.canhit = true;
  } else {
    const StrokeStamina s = StaminaFor(in.hittype);
    // The cost is charged even when canhit is false: a HardHit at endurance 1 misses the needed 2
    // and still carries -5.
    d.canhit = in.endurance >= s.needed;
    d.staminaChange = s.cost;
  }
  // A serve whose timer has not run out falls through to Strike.
  if (in.servevall && MatchRulesCommon::ReachedZero(in.servalballtimer)) {
    const bool jumpKind = in.hittype == HitType::JumpHit || in.hittype == HitType::SuperJumpHit;
    d.action = jumpKind ? PlayerHitAction::ServeHeld : PlayerHitAction::ServeRelease;
    return d;
  }
  d.action = PlayerHitAction::Strike;
  return d;
}

std::optional<int> PlayerRules::TutorialStepAfterMovePress(int progress) {
  if (progress == 1) return 2;
  return std::nullopt;
}

std::optional<int> PlayerRules::TutorialStepAfterHitPress(HitType ht, int progress) {
  if (ht == HitType::LightHit && progress == 2) return 3;
  if (ht == HitType::HardHit && progress == 3) return 4;
  if (ht == HitType::JumpHit && progress == 4) return 5;
  return std::nullopt;
}
