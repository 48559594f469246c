/*
 * Decides what the computer opponent does from plain values and returns the changes for the caller
 * to apply; the only state touched is the random generator passed in. ChangeState settles the
 * state, WaitMove or ChaseMove gives a step that the caller then limits with ClampZ, and
 * ChooseStroke picks a swing. HitEvent then judges the swing using the stroke type it is given.
 * MakeEnemyRole separately builds a new opponent from the player's rank.
 */
#include "match/rules/enemy_rules.h"

#include <algorithm>

#include "core/role_info_class.h"
#include "engine/base/random.h"

namespace {

// BandFor indexes this table with the rank cast to int, so the rows must follow the enum's numeric
// order and a new rank needs a row here and in kForcedMiss.
constexpr EnemyBand kBands[] = {
    {30, 39, 35, 44, 35, 44, 0, 249},            // Rank1
    {40, 59, 45, 59, 45, 59, 250, 999},          // Rank2
    {60, 119, 60, 99, 60, 99, 1000, 2999},       // Rank3
    {120, 159, 100, 124, 100, 119, 3000, 7999},  // Rank4
};

constexpr ForcedMissRow kForcedMiss[] = {{6, 4}, {9, 7}, {16, 10}, {21, 15}};

// The generator's upper bound is exclusive, hence the added one: limits 35 and 44 can yield 44.
int Both(eng::Random& random, int lo, int hi) { return random.range(lo, hi + 1); }

}  // namespace

EnemyStateChange EnemyRules::ChangeState(EnemyState requested) {
  EnemyStateChange c;
  switch (requested) {
    case EnemyState::FindBallAndHit:
      c.state = EnemyState::FindBallAndHit;
      c.chooseTarget = true;
      c.drawJumpPermission = true;
      break;
    case EnemyState::Wait:
      c.state = EnemyState::Wait;
      c.resetHorizontal = true;
      break;
    case EnemyState::ServeBall:
      c.state = EnemyState::DoNothing;
      c.resetHorizontal = true;
      c.serveball = true;
      break;
    case EnemyState::DoNothing:
      c.state = EnemyState::DoNothing;
      break;
  }
  return c;
}

int EnemyRules::JumpPermissionChance(RoleRank rank, int trophy) {
  switch (rank) {
    case RoleRank::Rank1:
      return 13;
    case RoleRank::Rank2:
      return 8;
    case RoleRank::Rank3:
      return 6;
    case RoleRank::Rank4:
      return trophy < kJumpPermissionHighTrophy ? 4 : 2;
  }
  // Reached only by a value outside the listed ranks, which is treated like Rank1.
  return 13;
}

bool EnemyRules::DrawCanJumpHit(RoleRank rank, int trophy, eng::Random& random) {
  // The draw covers 0 to N - 1 and one value wins, so the odds are 1 in N. N must be at least 2,
  // because with N = 1 the draw could never be 1.
  return random.range(0, JumpPermissionChance(rank, trophy)) == 1;
}

std::optional<std::size_t> EnemyRules::DrawTarget(std::size_t count, eng::Random& random) {
  if (count == 0) return std::nullopt;
  return static_cast<std::size_t>(random.range(0, static_cast<int>(count)));
}

EnemyMove EnemyRules::WaitMove(float worldZ, float movespeed, float dt) {
  EnemyMove m;
  // With movespeed 3 and dt 0.02 the step is 0.03 m, far less than the 0.4 m home band, so the
  // opponent comes to rest inside it instead of stepping back and forth across it.
  const float step = movespeed * kHomeSpeedFactor * dt;
  if (worldZ < kHomeNear) {
    m.worldDz = step;  // backward, away from the net
    m.horizontal = -1;
    m.enemystate = PlayerState::Move;
  } else if (worldZ > kHomeFar) {
    m.worldDz = -step;
    m.horizontal = 1;
    m.enemystate = PlayerState::Move;
  } else {
    m.horizontal = 0;
  }
  return m;
}

EnemyMove EnemyRules::ChaseMove(const ChaseInput& in) {
  EnemyMove m;
  const float line = in.targetBehittype == HitType::HardHit ? kHardReactionZ : kReactionZ;
  // Returning here leaves horizontal unset, which means no change to the animation float, whereas
  // WaitMove writes an explicit 0 when at home.
  if (in.targetDirection != BallDirection::Right || !(in.targetWorldZ > line)) return m;
  const float agility = in.trueagility / kAgilityDivisor;
  // The gap from -0.05 to 0.05 keeps the opponent from jittering once level with the target. A
  // trueagility of 60 adds 2 m/s, giving 5.5 m/s forward and 5 m/s back.
  if (in.targetLocalZ > 0.05f && in.targetLocalZ < 5) {
    m.worldDz = -(agility + kChaseForwardBase) * in.dt;
    m.horizontal = 1;
    m.enemystate = PlayerState::Move;
  } else if (in.targetLocalZ > -3 && in.targetLocalZ < -0.05f) {
    m.worldDz = (agility + kChaseBackBase) * in.dt;
    m.horizontal = -1;
    m.enemystate = PlayerState::Move;
  }
  return m;
}

float EnemyRules::ClampZ(float worldZ) { return std::clamp(worldZ, kMinZ, kMaxZ); }

StrokeChoice EnemyRules::ChooseStroke(const StrokeChoiceInput& in) {
  StrokeChoice c;
  if (!in.nocd || !in.canhit) return c;
  // Set before any zone is tested, so an attempt is spent even when the shuttlecock is in none of
  // them and kind stays None.
  c.attempted = true;
  const glm::vec3 w = in.targetWorld, l = in.targetLocal;
  // Three ways into a jump: a high shuttlecock in world space needs no permission, while the lower
  // light-hit case and the case measured in the opponent's own frame both need canjumphit.
  const bool jump = (w.z > 0.7f && w.y > 5.5f) ||
                    (in.targetBehittype == HitType::LightHit && w.z > -2 && w.y > 4.7f && in.canjumphit) ||
                    (l.y > 4 && l.y < 5.2f && l.z < 1 && in.canjumphit);
  if (jump) {
    c.kind = EnemyStrokeKind::Jump;
    // The kind is reported even when another animation is playing, but trigger and hittype then
    // stay empty, so no new swing starts.
    if (in.animIdleOrMove) {
      c.trigger = AnimTrigger::Jump;
      c.hittype = HitType::JumpHit;
    }
  } else if (l.y > 2 && l.y < 3.2f && l.z > -0.5f && l.z < 1.2f) {
    c.kind = EnemyStrokeKind::Overhead;
    c.clearCanhit = true;
    if (in.animIdleOrMove) {
      c.trigger = AnimTrigger::up;
      c.hittype = HitType::LightHit;
    }
  } else if (l.z > -0.5f && l.z < 1.75f && l.y < 2.2f) {
    // Heights from 2 to 2.2 overlap the overhead zone, which is tested first: at y 2.1, z 1 gives
    // Overhead, while z 1.5 is too far forward for it and gives Low.
    c.kind = EnemyStrokeKind::Low;
    c.clearCanhit = true;
    if (in.animIdleOrMove) {
      c.trigger = AnimTrigger::down;
      c.hittype = HitType::LightHit;
    }
  }
  return c;
}

bool EnemyRules::InHitWindow(HitType hittype, glm::vec3 l) {
  if (hittype == HitType::JumpHit) return l.y > 1 && l.y < 4.3f && l.z > -0.5f && l.z < 1;
  // The two height ranges meet at 1, so together they accept -0.3 < y <= 3. A shuttlecock at y 3.5
  // can be reached only with a jump stroke.
  return ((l.y > 1 && l.y <= 3) || (l.y > -0.3f && l.y <= 1)) && l.z > -0.6f && l.z < 1.2f;
}

ForcedMissRow EnemyRules::ForcedMissFor(RoleRank rank) { return kForcedMiss[static_cast<int>(rank)]; }

bool EnemyRules::DrawForcedMiss(RoleRank rank, int successhitcount, eng::Random& random) {
  const ForcedMissRow row = ForcedMissFor(rank);
  // For Rank1 the sixth success opens the draw: 0 to 3, with 1 meaning a miss, so 1 in 4. The
  // short circuit leaves the generator untouched below the threshold.
  return successhitcount >= row.threshold && random.range(0, row.chance) == 1;
}

EnemyHitDecision EnemyRules::HitEvent(const EnemyHitInput& in, eng::Random& random) {
  EnemyHitDecision d;
  if (!in.hasTarget) return d;
  // Compares the stamina before this swing's cost is taken: exactly 2 still connects, 1.9 does
  // not. The flag and the cost are set for serves and forced misses too.
  d.clearBallCanhit = in.endurance < kTiredSwing;
  d.staminaChange = kSwingCost;
  // Tested first so that a serve never draws a forced miss or depends on the hit window.
  if (in.state == EnemyState::ServeBall) {
    d.action = EnemyHitAction::Serve;
  } else if (DrawForcedMiss(in.rank, in.successhitcount, random)) {
    d.action = EnemyHitAction::ForcedMiss;
  } else {
    d.action = InHitWindow(in.hittype, in.targetLocal) ? EnemyHitAction::Strike : EnemyHitAction::OutOfReach;
  }
  return d;
}

EnemyBand EnemyRules::BandFor(RoleRank rank) { return kBands[static_cast<int>(rank)]; }

EnemyRoleDraw EnemyRules::DrawEnemyRole(RoleRank playerRank, std::size_t nameCount, eng::Random& random) {
  EnemyRoleDraw d;
  // The last name is never drawn; an empty list leaves the name unset instead of reading past it.
  if (nameCount > 0) d.nameIndex = static_cast<std::size_t>(random.range(0, static_cast<int>(nameCount) - 1));
  const EnemyBand b = BandFor(playerRank);
  // The order of these draws is part of the result: swapping two lines gives a different opponent
  // from the same random sequence.
  d.maxendurance = Both(random, b.enduranceMin, b.enduranceMax);
  d.technic = Both(random, b.technicMin, b.technicMax);
  d.agility = Both(random, b.agilityMin, b.agilityMax);
  d.Trophy = Both(random, b.trophyMin, b.trophyMax);
  d.clothid = Both(random, kClothIdMin, kClothIdMax);
  d.racketid = Both(random, kRacketIdMin, kRacketIdMax);
  d.hairid = Both(random, kHairIdMin, kHairIdMax);
  return d;
}

RoleInfoClass EnemyRules::MakeEnemyRole(RoleRank playerRank, const std::vector<std::string>& namelist,
                                        eng::Random& random) {
  const EnemyRoleDraw d = DrawEnemyRole(playerRank, namelist.size(), random);
  RoleInfoClass role;
  if (d.nameIndex) role.name = namelist[*d.nameIndex];
  role.maxendurance = static_cast<float>(d.maxendurance);
  role.technic = static_cast<float>(d.technic);
  role.agility = static_cast<float>(d.agility);
  role.Trophy = d.Trophy;
  role.clothid = d.clothid;
  role.racketid = d.racketid;
  role.hairid = d.hairid;
  // Comes last so that truemaxendurance() is called on a role that already holds its drawn values.
  role.endurance = role.truemaxendurance();
  return role;
}
