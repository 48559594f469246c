/*
 * Holds the per-frame decisions for a shuttlecock in the air, working on values and returning
 * effects for the caller to apply. The skill functions describe a change of velocity, orientation
 * and force, NoseDown advances the pitch, and Lands followed by ScoreLanding turns a touchdown
 * into a point. FeederTimer is the one piece here that keeps state between frames.
 */
#include "match/rules/flight_rules.h"

#include <cmath>

#include "engine/base/random.h"
#include "match/rules/skill_ids.h"

bool FlightRules::Lands(bool isactive, BallType type, float height, bool touchedGround) {
  if (!isactive || type != BallType::Trueball) return false;
  return height < kLandingHeight || touchedGround;
}

Landing FlightRules::ScoreLanding(float z) {
  if (z > kBeyondOpponentLine) return {Side::Computer, true};
  if (z > kNetLine && z <= kOpponentBaseline) return {Side::Player, false};
  if (z > kPlayerBaseline && z <= kNetLine) return {Side::Computer, false};
  // Beyond the player's baseline, and the thin strip just behind the opponent's: out, yet the
  // point goes to the player.
  return {Side::Player, true};
}

FlightSkillEffect FlightRules::PlayerFlightSkill(const PlayerFlightInput& in, eng::Random& random) {
  FlightSkillEffect e;
  // The skill must still be SkillING to pass, so the caller has to act on spendSkill or the effect
  // would fire again next frame.
  if (in.behittype == HitType::JumpHit || in.direction != BallDirection::Right || !(in.z > kPlayerSkillZ) ||
      in.skillmodel != SkillModel::SkillING)
    return e;
  if (in.skillId == SkillIds::kDrop) {
    e.fired = true;
    e.freezeTime = true;
    e.zeroVelocity = true;
    e.orientation = glm::vec3(kPlayerDropPitch, 0, 0);
    e.force = kPlayerDropForce;
    e.spendSkill = true;
    if (!in.practice) {
      if (in.enemyNocd) e.enemyTrigger = AnimTrigger::down;
      e.clearEnemyNocd = true;
      // Three of the four possible draws clear canhit, so the opponent fails to return the drop
      // 75% of the time.
      e.clearCanhit = random.range(0, kSkillMissRange) <= kSkillMissAtMost;
    }
  } else if (in.skillId == SkillIds::kSlowing) {
    e.fired = true;
    e.halveVelocity = true;
    e.spendSkill = true;
    e.task = TaskType::LowlySkill;
    // Unlike the drop, this draw also happens in practice, and the opponent's reaction depends on
    // its result.
    if (random.range(0, kSkillMissRange) <= kSkillMissAtMost) {
      e.clearCanhit = true;
      if (!in.practice) {
        if (in.enemyNocd) e.enemyTrigger = AnimTrigger::up;
        e.clearEnemyNocd = true;
      }
    }
  }
  return e;
}

FlightSkillEffect FlightRules::EnemyFlightSkill(const EnemyFlightInput& in) {
  FlightSkillEffect e;
  if (in.direction != BallDirection::Left || !(in.z < kEnemySkillZ) || in.skillmodel != SkillModel::SkillING) return e;
  if (in.skillId == SkillIds::kDrop) {
    e.fired = true;
    e.zeroVelocity = true;
    e.orientation = glm::vec3(kEnemyDropPitch, 0, 0);
    e.force = kEnemyDropForce;
    e.spendSkill = true;
  } else if (in.skillId == SkillIds::kSlowing) {
    e.fired = true;
    e.halveVelocity = true;
    e.spendSkill = true;
  }
  return e;
}

NoseDownState FlightRules::NoseDown(NoseDownState s, BallDirection direction, float dt) {
  s.rotaspeed += kRotaAcceleration * dt;
  const float limit = direction == BallDirection::Right ? kNoseLimitRight : kNoseLimitLeft;
  // Speed grows before it is applied: from pitch 0 at 70 with dt 0.1, speed becomes 73 and pitch
  // -7.3, which wraps to 352.7. fmod keeps the sign, hence the correction below.
  float pitch = std::fmod(s.pitch - s.rotaspeed * dt, 360.0f);
  if (pitch < 0) pitch += 360;
  // Pitch falls through 0 and on down from 360 until held at the limit. Values up to kNoseFloor
  // have not wrapped yet and must pass, or a start at 45 would jump straight to the limit.
  if (pitch <= limit && pitch > kNoseFloor) pitch = limit;
  s.pitch = pitch;
  return s;
}

JumpReaction FlightRules::ReactToJump(bool playerjump, float jumphitwaittime, bool enemyNocd) {
  JumpReaction r;
  r.playerjump = playerjump;
  if (!playerjump || !MatchRulesCommon::ReachedZero(jumphitwaittime)) return r;
  // The wait ends even if the opponent is not ready; only the up trigger depends on that.
  r.playerjump = false;
  r.fireUp = enemyNocd;
  r.clearNocd = true;
  return r;
}

glm::vec3 FlightRules::FeederForce(eng::Random& random) {
  // Separate variables fix the draw order, which C++ would leave open between constructor
  // arguments.
  const int c = random.range(300, 500);
  const int d = random.range(280, 330);
  return glm::vec3(0, static_cast<float>(c), -static_cast<float>(d));
}

std::optional<std::size_t> FlightRules::ReturnActiveBall(std::span<const BallFlags> balls) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < balls.size(); ++i)
    if (balls[i].isactive && balls[i].balltype == BallType::Trueball) found = i;
  return found;
}

float FlightRules::SpinSpeed(RotaAxis axis) {
  switch (axis) {
    case RotaAxis::X:
      return kSpinX;
    case RotaAxis::Y:
      return kSpinY;
    case RotaAxis::Z:
      return kSpinZ;
  }
  return 0;
}

bool FeederTimer::Update(float dt) {
  // Time runs only while armed, and disarming keeps what is left: stopped after 1 s, it throws 2 s
  // after being armed again.
  if (!startIns_) return false;
  if (!timer_.Update(dt)) return false;
  startIns_ = false;
  return true;
}

std::optional<float> FlightRules::OffTheTape(float ballZ, float contactZ, float normalY, BallDirection direction) {
  if (normalY <= kTapeNormalY) return std::nullopt;
  float side = ballZ - contactZ;
  if (std::fabs(side) < 1e-4f) side = direction == BallDirection::Right ? -1.0f : 1.0f;  // back toward the striker
  // With contact at -2 and the centre at -1.95, the new z is -1.88.
  return contactZ + (side < 0 ? -kOffTheTape : kOffTheTape);
}
