/*
 * Decides whether a stroke connects and, if it does, fills a record of effects for the caller to
 * apply; apart from advancing the random generator it changes nothing itself. HitToRight handles
 * the player and ToLeft the opponent, both checking the shuttlecock's activity, direction and side
 * of the net before choosing a force. Jump strokes aim at a fixed point with a fixed magnitude,
 * while ground strokes scale a base force by a random factor. The order of the draws matters:
 * moving one changes the results for a given random sequence.
 */
#include "match/rules/stroke_rules.h"

#include <glm/geometric.hpp>

#include "engine/base/random.h"
#include "match/rules/skill_ids.h"

namespace {

bool SkillReady(int skillId, SkillModel model, int wanted) {
  return skillId == wanted && model == SkillModel::SkillING;
}

bool IsJumpKind(HitType ht) { return ht == HitType::JumpHit || ht == HitType::SuperJumpHit; }

int DrawSwishSound(eng::Random& random) {
  // The upper bound is exclusive, so the + 1 is needed for the second sound to be drawn.
  return random.range(StrokeRules::kSwishSoundA, StrokeRules::kSwishSoundB + 1);
}

}  // namespace

bool StrokeRules::InPlayerWindow(HitType ht, glm::vec3 local) {
  const float y = local.y, z = local.z;
  if (IsJumpKind(ht)) return y > 2.5f && y < 4 && z > -0.8f && z < 1.6f;
  // The low band reaches less far behind the player: at z -0.6 a shuttlecock at height 1.2 is hit,
  // but one at 0.8 is missed.
  return (y > 1 && y <= 3 && z > -0.7f && z < 1.2f) || (y > 0.4f && y <= 1 && z > -0.5f && z < 1.2f);
}

bool StrokeRules::IsInHitRange(HitType ht, const BallState& ball, glm::vec3 local, bool canhit) {
  if (!canhit || !ball.isactive || ball.direction != BallDirection::Left) return false;
  // The negated comparison also refuses a NaN position. With ToLeft's matching test, neither side
  // can strike at exactly kNetGuardZ.
  if (!(ball.position.z < kNetGuardZ)) return false;
  return InPlayerWindow(ht, local);
}

glm::vec3 StrokeRules::Toward(glm::vec3 from, glm::vec3 aim, float magnitude) {
  const glm::vec3 d = aim - from;
  const float len = glm::length(d);
  // Also catches distances too small to divide by reliably. The sign of aim.z keeps the fallback
  // heading for the right half: positive for kPlayerAim, negative for kEnemyAim.
  if (len < 1e-6f) return glm::vec3(0, 0, aim.z >= 0 ? magnitude : -magnitude);
  return d / len * magnitude;
}

StrokeRules::GroundRow StrokeRules::PlayerGroundRow(HitType ht, float z, float t) {
  if (ht == HitType::HardHit) {
    if (z < -5.5f) return {{0, 400, 250}, 1, 1 + t / 800};
    return {{0, 350, 200}, 1, 1.07f};
  }
  if (z < -7) return {{0, 300, 300}, 1, 1 + t / 500};
  if (z > -7 && z < -5.5f) return {{0, 300, 300}, 1 - t / 600, 0.9f + t / 500};
  // More technique widens the range upward and downward: 50 gives 0.9 to 1.05. Below 12.5 the
  // first bound is the larger one.
  return {{0, 300, 231}, 1 - t / 500, 0.95f + t / 500};
}

DecoyLaunch StrokeRules::LaunchDecoys(Side side, eng::Random& random) {
  DecoyLaunch d;
  const bool player = side == Side::Player;
  d.orientation = glm::vec3(player ? kPlayerGroundPitch : kEnemyReturnPitch, 0, 0);
  d.direction = player ? BallDirection::Right : BallDirection::Left;
  const auto& base = player ? kPlayerDecoyForces : kEnemyDecoyForces;
  // Each decoy draws its own factor, which scales height and length together; 1.1 turns {0, 250,
  // 231} into {0, 275, 254.1}.
  for (size_t i = 0; i < base.size(); ++i) d.forces[i] = base[i] * random.range(kDecoyFactorMin, kDecoyFactorMax);
  return d;
}

std::optional<PlayerStroke> StrokeRules::HitToRight(const PlayerStrikeInput& in, eng::Random& random) {
  if (!IsInHitRange(in.ht, in.ball, in.local, in.canhit)) return std::nullopt;
  PlayerStroke s;
  const glm::vec3 jumpPitch(in.eul, 0, 0);
  const bool weightReady = SkillReady(in.skillId, in.skillmodel, SkillIds::kWeightBall);
  // Must precede the plain jump branch, or a ready weight skill would never upgrade a JumpHit. A
  // SuperJumpHit enters whatever the skill state, and also asks for the meter to be spent.
  if (in.ht == HitType::SuperJumpHit || (in.ht == HitType::JumpHit && weightReady)) {
    s.cameraShake = true;
    s.flash = 1;
    s.soundEffect = kJumpSound;
    s.orientation = jumpPitch;
    s.force = Toward(in.ball.position, kPlayerAim, kWeightForce);
    s.spendSkill = true;
    s.tasks = {TaskType::WeightBallSkill};
    s.behittype = HitType::SuperJumpHit;
    return s;
  }
  if (in.ht == HitType::JumpHit) {
    s.flash = 0;
    s.soundEffect = kJumpSound;
    s.orientation = jumpPitch;
    s.force = Toward(in.ball.position, kPlayerAim, kJumpForce);
    s.playerjump = true;
    s.jumphitwaittime = kJumpReactionDelay;
    s.skillProgress = kJumpSkillCharge;
    s.tasks = {TaskType::JumpHit};
    s.behittype = HitType::JumpHit;
    return s;
  }
  // Light and hard ground strokes.
  s.flash = in.ball.behittype == HitType::JumpHit ? 0 : 2;
  s.soundEffect = DrawSwishSound(random);
  s.orientation = glm::vec3(kPlayerGroundPitch, 0, 0);
  const GroundRow row = PlayerGroundRow(in.ht, in.ball.position.z, in.truetechnic);
  s.force = row.force * random.range(row.factorMin, row.factorMax);
  s.skillProgress = in.ht == HitType::HardHit ? kHardSkillCharge : kLightSkillCharge;
  s.retagDecoys = true;
  if (SkillReady(in.skillId, in.skillmodel, SkillIds::kClone)) {
    s.decoys = LaunchDecoys(Side::Player, random);
    // The stroke charge set above stays in the record. SkillMeter ignores charge while ready, so
    // whether it counts depends on the caller spending the meter before or after adding it.
    s.spendSkill = true;
    s.tasks.push_back(TaskType::CloneSkill);
  }
  s.enemyChase = !in.practice;
  s.tasks.push_back(TaskType::HitBall);
  s.behittype = in.ht;
  return s;
}

EnemyStrikeResult StrokeRules::ToLeft(const EnemyStrikeInput& in, eng::Random& random) {
  EnemyStrikeResult r;
  r.canhit = in.canhit;
  const BallState& b = in.ball;
  // A beginner also misses a player's jump stroke one time in four. The draw only adds a miss:
  // a swing already refused (too tired to connect) stays refused.
  if (b.behittype == HitType::JumpHit && in.rank == RoleRank::Rank1) {
    // Drawn before canhit is consulted, so the random sequence advances equally for a swing that
    // was already refused.
    const bool connects = random.range(1, kBeginnerRedrawRange + 1) != 1;
    r.canhit = r.canhit && connects;
  }
  // Decoys are never returned, since only a Trueball passes. The early return still carries
  // canhit, so the caller learns of a drawn miss.
  if (!r.canhit || !b.isactive || b.direction != BallDirection::Right || !(b.position.z > kNetGuardZ) ||
      b.balltype != BallType::Trueball)
    return r;

  EnemyStroke s;
  HitType ht = in.ht;
  if (b.behittype == HitType::JumpHit) ht = HitType::HardHit;  // never a jump stroke against one
  const bool charging = in.skillmodel == SkillModel::SkillCD;
  s.orientation = glm::vec3(kEnemyReturnPitch, 0, 0);
  // A chosen jump stroke whose animation is not in the jump state takes the ground branch, yet ht
  // stays JumpHit: that value is recorded as played and keeps the clone skill from firing below.
  if (ht == HitType::JumpHit && in.animInJump) {
    s.jumpStroke = true;
    s.soundEffect = kJumpSound;
    s.orientation = glm::vec3(kEnemyJumpPitch, 0, 0);
    s.staminaChange = kEnemyJumpStamina;
    if (SkillReady(in.skillId, in.skillmodel, SkillIds::kWeightBall)) {
      s.flash = 1;
      s.cameraShake = true;
      s.force = Toward(b.position, kEnemyAim, kWeightForce);
      s.spendSkill = true;
    } else {
      s.flash = 0;
      s.force = Toward(b.position, kEnemyAim, kJumpForce);
      if (charging) s.skillProgress = kEnemySkillCharge;
    }
  } else {
    s.flash = b.behittype == HitType::JumpHit ? 0 : 2;
    s.soundEffect = DrawSwishSound(random);
    if (b.position.z > kEnemyNearNetZ) {
      if (b.position.y < kEnemyLowBallHeight) {
        s.moveToRacket = true;
        s.trailRestoreDelay = kTrailRestoreDelay;
      }
      // Net returns scale with raw technic and far returns with truetechnic. A value of 60 gives
      // about 0.9 to 1.046 here and 0.9 to 1.06 in the far case.
      s.force = kEnemyNetForce * random.range(1 - in.technic / 600, 1 + in.technic / 1300);
      s.staminaChange = kEnemyNetStamina;
    } else {
      s.force = kEnemyFarForce * random.range(1 - in.truetechnic / 600, 1 + in.truetechnic / 1000);
      s.staminaChange = kEnemyFarStamina;
    }
    if (charging) s.skillProgress = kEnemySkillCharge;
  }
  if (SkillReady(in.skillId, in.skillmodel, SkillIds::kClone) && ht != HitType::JumpHit) {
    s.decoys = LaunchDecoys(Side::Computer, random);
    s.spendSkill = true;
  }
  // Added to the stroke's own cost: a far return costs 1 + 10 = 11. This tests the stroke the
  // player pressed, so super jumps count too, whereas the beginner's miss and the forced HardHit
  // apply only when behittype is JumpHit.
  if (IsJumpKind(b.playerhittype)) s.staminaChange += kEnemyAnswerJumpStamina;
  s.played = ht;
  r.stroke = s;
  return r;
}
