/*
 * Checks both halves of a stroke: whether the ball may be hit, and what force, sound, flash,
 * stamina, skill and task results a hit returns. IsInHitRange guards the player's HitToRight,
 * which takes its ground force from PlayerGroundRow; ToLeft does the matching job for the
 * computer's return. Lower z is the player's side, with the net guard at -1.8. The order of random
 * draws is tested too: a second generator with the same seed repeats them, so adding, dropping or
 * swapping a draw in the rules breaks these tests.
 */
#include "match/rules/stroke_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/base/random.h"
#include "match/draw_stats.h"
#include "match/rules/skill_ids.h"

namespace {

// y and z place the ball in the hitter's local frame, apart from its court position. A height of 1
// belongs to the low band, which reaches less far back: at z -0.6 a ball at height 1 is refused,
// though -0.69 is fine at height 2. Jump strokes need a height above 2.5 and below 4.
struct WindowCase {
  const char* name;
  HitType ht;
  float y, z;
  bool in;
};

class BallRulesPlayerWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(BallRulesPlayerWindow, LocalFrameBounds) {
  const WindowCase& c = GetParam();
  BallState b;
  // A court position well past the net guard, so the stroke type and the local y and z decide the
  // result.
  b.position = {0, 2, -5};
  EXPECT_EQ(StrokeRules::IsInHitRange(c.ht, b, {0, c.y, c.z}, true), c.in);
}

// Upper bounds of the two ground bands are inclusive, everything else strict.
INSTANTIATE_TEST_SUITE_P(BallRules, BallRulesPlayerWindow,
                         ::testing::Values(WindowCase{"HighBandTop", HitType::LightHit, 3, 0, true},
                                           WindowCase{"AboveHighBand", HitType::HardHit, 3.01f, 0, false},
                                           WindowCase{"HighBandBehind", HitType::LightHit, 2, -0.69f, true},
                                           WindowCase{"HighBandTooFarBehind", HitType::LightHit, 2, -0.7f, false},
                                           WindowCase{"HighBandAhead", HitType::LightHit, 2, 1.19f, true},
                                           WindowCase{"HighBandTooFarAhead", HitType::LightHit, 2, 1.2f, false},
                                           WindowCase{"LowBandTopIsLowBand", HitType::LightHit, 1, -0.6f, false},
                                           WindowCase{"LowBandTop", HitType::HardHit, 1, -0.4f, true},
                                           WindowCase{"LowBandFloor", HitType::LightHit, 0.4f, 0, false},
                                           WindowCase{"LowBandJustAboveFloor", HitType::LightHit, 0.41f, 0, true},
                                           WindowCase{"JumpInside", HitType::JumpHit, 3, 1.5f, true},
                                           WindowCase{"JumpTooLow", HitType::JumpHit, 2.5f, 0, false},
                                           WindowCase{"JumpTooHigh", HitType::SuperJumpHit, 4, 0, false},
                                           WindowCase{"JumpBehind", HitType::SuperJumpHit, 3, -0.79f, true},
                                           WindowCase{"GroundBallForJump", HitType::JumpHit, 2, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BallRules, PlayerWindowNeedsAnIncomingLiveBallOnItsSideAndCanhit) {
  const glm::vec3 inside{0, 2, 0};
  BallState b;
  b.position = {0, 2, -5};
  // The baseline has to pass first. Each refusal below then changes one condition of it, which is
  // what proves the cause.
  ASSERT_TRUE(StrokeRules::IsInHitRange(HitType::LightHit, b, inside, true));
  EXPECT_FALSE(StrokeRules::IsInHitRange(HitType::LightHit, b, inside, false));
  BallState out = b;
  out.direction = BallDirection::Right;
  EXPECT_FALSE(StrokeRules::IsInHitRange(HitType::LightHit, out, inside, true));
  out = b;
  out.isactive = false;
  EXPECT_FALSE(StrokeRules::IsInHitRange(HitType::LightHit, out, inside, true));
  out = b;
  out.position.z = -1.8f;  // at the net guard: not yet on the player's side
  EXPECT_FALSE(StrokeRules::IsInHitRange(HitType::LightHit, out, inside, true));
  out.position.z = -1.81f;
  EXPECT_TRUE(StrokeRules::IsInHitRange(HitType::LightHit, out, inside, true));
}

// The local position stays inside the ground window, so z changes nothing but the court depth that
// picks the force row. z has to stay below -1.8, or the stroke is refused.
PlayerStrikeInput Ground(HitType ht, float z, float technic = 60) {
  PlayerStrikeInput in;
  in.ht = ht;
  in.ball.position = {0, 2, z};
  in.local = {0, 2, 0};
  in.truetechnic = technic;
  return in;
}

// Band edges are part of the table: at exactly -5.5 a hard stroke still gets the forecourt row,
// and a light stroke at exactly -7 gets the 231 row, although -6 and -7.5 both give 300. technic
// moves the factor bounds, so a row's lo and hi hold for that technic alone.
struct RowCase {
  const char* name;
  HitType ht;
  float z;
  float technic;
  glm::vec3 force;
  // Kept in the order the rule returns them: with technic 0 they are 1 and 0.95, so the range
  // check has to sort them first.
  float lo, hi;
};

class BallRulesGroundRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(BallRulesGroundRow, ForceRowAndFactorByZ) {
  const RowCase& c = GetParam();
  const StrokeRules::GroundRow row = StrokeRules::PlayerGroundRow(c.ht, c.z, c.technic);
  EXPECT_EQ(row.force, c.force);
  EXPECT_FLOAT_EQ(row.factorMin, c.lo);
  EXPECT_FLOAT_EQ(row.factorMax, c.hi);
  // The stroke's force is that row scaled by one factor between the two bounds.
  const float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
  for (uint64_t seed = 0; seed < 50; ++seed) {
    eng::Random r(seed);
    const auto s = StrokeRules::HitToRight(Ground(c.ht, c.z, c.technic), r);
    ASSERT_TRUE(s.has_value());
    // Recovers the random factor from y; the z check below then shows that both parts were scaled
    // by the same draw, which keeps the angle of flight.
    const float f = s->force.y / c.force.y;
    EXPECT_GE(f, lo - 1e-5f);
    EXPECT_LE(f, hi + 1e-5f);
    EXPECT_NEAR(s->force.z, c.force.z * f, 1e-3f);
    EXPECT_EQ(s->force.x, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BallRules, BallRulesGroundRow,
    ::testing::Values(RowCase{"HardDeep", HitType::HardHit, -6, 80, {0, 400, 250}, 1, 1.1f},
                      RowCase{"HardAtBand", HitType::HardHit, -5.5f, 80, {0, 350, 200}, 1, 1.07f},
                      RowCase{"HardForecourt", HitType::HardHit, -3, 80, {0, 350, 200}, 1, 1.07f},
                      RowCase{"LightBaseline", HitType::LightHit, -7.5f, 100, {0, 300, 300}, 1, 1.2f},
                      RowCase{"LightMidcourt", HitType::LightHit, -6, 60, {0, 300, 300}, 0.9f, 1.02f},
                      RowCase{"LightExactlySeven", HitType::LightHit, -7, 50, {0, 300, 231}, 0.9f, 1.05f},
                      RowCase{"LightAtBand", HitType::LightHit, -5.5f, 50, {0, 300, 231}, 0.9f, 1.05f},
                      RowCase{"LightNoTechnicReversedBounds", HitType::LightHit, -3, 0, {0, 300, 231}, 1, 0.95f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BallRules, GroundStrokeSoundAndFlashThenChargeTasksAndChase) {
  for (uint64_t seed = 0; seed < 40; ++seed) {
    eng::Random r(seed), mirror(seed);
    PlayerStrikeInput in = Ground(HitType::HardHit, -6);
    // Alternates what the ball was last hit with, because the flash depends on it: answering a
    // jump stroke gives 0, a light one 2.
    in.ball.behittype = seed % 2 ? HitType::JumpHit : HitType::LightHit;
    const auto s = StrokeRules::HitToRight(in, r);
    ASSERT_TRUE(s);
    // range leaves out its upper bound for whole numbers, so the sound is 9 or 10; 11 is what the
    // jump strokes use.
    EXPECT_EQ(s->soundEffect, mirror.range(9, 11)) << "sound is the first draw";
    EXPECT_EQ(s->flash, seed % 2 ? 0 : 2);
    EXPECT_EQ(s->orientation, glm::vec3(135, 0, 0));
    EXPECT_EQ(s->skillProgress, 4);
    EXPECT_EQ(s->behittype, HitType::HardHit);
    EXPECT_TRUE(s->retagDecoys);
    EXPECT_TRUE(s->enemyChase);
    EXPECT_FALSE(s->spendSkill);
    EXPECT_EQ(s->tasks, std::vector<TaskType>{TaskType::HitBall});
  }
  eng::Random r(3);
  PlayerStrikeInput light = Ground(HitType::LightHit, -4);
  light.practice = true;
  const auto s = StrokeRules::HitToRight(light, r);
  EXPECT_EQ(s->skillProgress, 3);
  EXPECT_FALSE(s->enemyChase) << "the practice court has no opponent to chase";
}

TEST(BallRules, OutsideTheWindowTheStrokeDoesNothing) {
  eng::Random r(1), untouched(1);
  PlayerStrikeInput in = Ground(HitType::LightHit, -5);
  // Height 3.5 is above the ground window, which ends at 3. The refusal has to come before the
  // sound is drawn, or missed swings would shift later random results.
  in.local = {0, 3.5f, 0};
  EXPECT_FALSE(StrokeRules::HitToRight(in, r).has_value());
  EXPECT_EQ(r.next(), untouched.next()) << "a miss draws nothing";
}

// A plain JumpHit turns into a SuperJumpHit when the weight-ball skill is selected and its state
// is SkillING; in SkillCD it stays plain. A stroke that arrives as SuperJumpHit keeps its strength
// of 1000 even with another skill still in SkillCD.
struct JumpCase {
  const char* name;
  HitType ht;
  int skillId;
  SkillModel model;
  HitType recorded;
  float magnitude;
  bool shake, spend, playerjump;
  TaskType task;
  float charge;
};

class BallRulesJumpStroke : public ::testing::TestWithParam<JumpCase> {};

TEST_P(BallRulesJumpStroke, WeightBallOrPlainJump) {
  const JumpCase& c = GetParam();
  PlayerStrikeInput in;
  in.ht = c.ht;
  in.ball.position = {0, 3, -6};
  in.local = {0, 3, 0};
  in.skillId = c.skillId;
  in.skillmodel = c.model;
  eng::Random r(5), untouched(5);
  const auto s = StrokeRules::HitToRight(in, r);
  ASSERT_TRUE(s);
  EXPECT_EQ(r.next(), untouched.next()) << "jump strokes draw nothing";
  EXPECT_EQ(s->behittype, c.recorded);
  EXPECT_NEAR(glm::length(s->force), c.magnitude, 1e-2f);
  const glm::vec3 toAim = glm::normalize(StrokeRules::kPlayerAim - in.ball.position);
  // A dot product of 1 between unit vectors means the same direction, so together with the length
  // check this pins down the whole force.
  EXPECT_NEAR(glm::dot(glm::normalize(s->force), toAim), 1, 1e-5f);
  EXPECT_EQ(s->orientation, glm::vec3(225, 0, 0));
  EXPECT_EQ(s->soundEffect, 11);
  EXPECT_EQ(s->cameraShake, c.shake);
  EXPECT_EQ(s->flash, c.shake ? 1 : 0);
  EXPECT_EQ(s->spendSkill, c.spend);
  EXPECT_EQ(s->playerjump, c.playerjump);
  EXPECT_EQ(s->jumphitwaittime.has_value(), c.playerjump);
  EXPECT_EQ(s->tasks, std::vector<TaskType>{c.task});
  EXPECT_EQ(s->skillProgress, c.charge);
  EXPECT_FALSE(s->enemyChase);
}

INSTANTIATE_TEST_SUITE_P(
    BallRules, BallRulesJumpStroke,
    ::testing::Values(JumpCase{"PlainJump", HitType::JumpHit, SkillIds::kClone, SkillModel::SkillING, HitType::JumpHit,
                               800, false, false, true, TaskType::JumpHit, 6},
                      JumpCase{"WeightSkillCharging", HitType::JumpHit, SkillIds::kWeightBall, SkillModel::SkillCD,
                               HitType::JumpHit, 800, false, false, true, TaskType::JumpHit, 6},
                      JumpCase{"WeightSkillReady", HitType::JumpHit, SkillIds::kWeightBall, SkillModel::SkillING,
                               HitType::SuperJumpHit, 1000, true, true, false, TaskType::WeightBallSkill, 0},
                      JumpCase{"SuperJumpAlways", HitType::SuperJumpHit, SkillIds::kSpeed, SkillModel::SkillCD,
                               HitType::SuperJumpHit, 1000, true, true, false, TaskType::WeightBallSkill, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BallRules, CloneSkillLaunchesTwoDecoysAfterTheStrokeDraws) {
  PlayerStrikeInput in = Ground(HitType::LightHit, -4);
  in.skillId = SkillIds::kClone;
  in.skillmodel = SkillModel::SkillING;
  for (uint64_t seed = 0; seed < 30; ++seed) {
    eng::Random r(seed), mirror(seed);
    const auto s = StrokeRules::HitToRight(in, r);
    ASSERT_TRUE(s && s->decoys);
    // Replays the draws in the order the rules make them: the sound, the factor of the real
    // stroke, then one factor per decoy.
    mirror.range(9, 11);
    // The value is thrown away, so its bounds don't matter; it just moves the generator on by the
    // one draw the real stroke uses.
    mirror.range(0.0f, 1.0f);
    const float f0 = mirror.range(0.88f, 1.1f), f1 = mirror.range(0.88f, 1.1f);
    // Decoy 0 starts from y 250 and z 231, decoy 1 from y 400 and z 250, each with its own factor.
    EXPECT_NEAR(s->decoys->forces[0].y, 250 * f0, 1e-3f);
    EXPECT_NEAR(s->decoys->forces[0].z, 231 * f0, 1e-3f);
    EXPECT_NEAR(s->decoys->forces[1].y, 400 * f1, 1e-3f);
    EXPECT_NEAR(s->decoys->forces[1].z, 250 * f1, 1e-3f);
    EXPECT_EQ(s->decoys->direction, BallDirection::Right);
    EXPECT_EQ(s->decoys->orientation, glm::vec3(135, 0, 0));
    EXPECT_TRUE(s->spendSkill);
    EXPECT_EQ(s->tasks, (std::vector<TaskType>{TaskType::CloneSkill, TaskType::HitBall}));
  }
}

TEST(BallRules, ForceTowardTheAimPointNeverNaN) {
  // Ball and aim at the same point leave a zero vector, and normalizing that divides by zero.
  // Toward has to return a usable direction at full strength all the same.
  const glm::vec3 f = StrokeRules::Toward(StrokeRules::kEnemyAim, StrokeRules::kEnemyAim, 800);
  EXPECT_FLOAT_EQ(glm::length(f), 800);
  EXPECT_LT(f.z, 0) << "the opponent's aim is on the player's side";
}

// A ball the computer can return: heading Right and beyond the net guard. technic and truetechnic
// differ, so a test can tell which of the two a rule used. Rank2 keeps the beginner's miss draw
// out of the sequence.
EnemyStrikeInput Incoming(float z, float y = 2) {
  EnemyStrikeInput in;
  in.ball.position = {0, y, z};
  in.ball.direction = BallDirection::Right;
  in.rank = RoleRank::Rank2;
  in.technic = 60;
  in.truetechnic = 90;
  return in;
}

TEST(BallRules, BeginnerMissesOneJumpStrokeInFour) {
  EnemyStrikeInput in = Incoming(1);
  in.rank = RoleRank::Rank1;
  in.ball.behittype = HitType::JumpHit;
  for (uint64_t seed = 0; seed < 100; ++seed) {
    eng::Random r(seed), mirror(seed);
    const EnemyStrikeResult res = StrokeRules::ToLeft(in, r);
    // range(1, 5) yields 1 to 4, so a draw of 1 is a miss in one case out of four.
    const bool expected = mirror.range(1, 5) != 1;
    EXPECT_EQ(res.canhit, expected);
    EXPECT_EQ(res.stroke.has_value(), expected);
  }
  const double missed = Frequency(8000, [&](eng::Random& r) { return !StrokeRules::ToLeft(in, r).stroke; });
  // For 8000 trials the standard deviation is about 0.005, so the tolerance of 0.02 is about four
  // of them: wide enough for chance, yet tight enough to tell 1 in 4 from 1 in 5.
  EXPECT_NEAR(missed, 0.25, 0.02);

  // A beginner too tired to connect never returns the jump stroke, whatever the draw says.
  EnemyStrikeInput tired = in;
  // The miss draw can take canhit away but must not give it back: a lucky draw on top of canhit
  // false still ends without a stroke.
  tired.canhit = false;
  for (uint64_t seed = 0; seed < 100; ++seed) {
    eng::Random r(seed);
    EXPECT_FALSE(StrokeRules::ToLeft(tired, r).stroke.has_value());
  }

  // Other ranks, and a beginner against other strokes, draw nothing and keep canhit.
  for (auto [rank, behit] :
       {std::pair{RoleRank::Rank2, HitType::JumpHit}, std::pair{RoleRank::Rank1, HitType::HardHit}}) {
    EnemyStrikeInput other = in;
    other.rank = rank;
    other.ball.behittype = behit;
    other.canhit = false;
    eng::Random r(9), untouched(9);
    const EnemyStrikeResult res = StrokeRules::ToLeft(other, r);
    EXPECT_FALSE(res.canhit);
    EXPECT_FALSE(res.stroke);
    EXPECT_EQ(r.next(), untouched.next());
  }
}

struct RefuseCase {
  const char* name;
  BallDirection direction;
  float z;
  bool active;
  BallType type;
};

class BallRulesEnemyRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(BallRulesEnemyRefuses, NoStroke) {
  const RefuseCase& c = GetParam();
  // Starts from a ball that can be returned, and each row spoils one condition: direction, net
  // guard, active state or ball type.
  EnemyStrikeInput in = Incoming(c.z);
  in.ball.direction = c.direction;
  in.ball.isactive = c.active;
  in.ball.balltype = c.type;
  eng::Random r(2);
  EXPECT_FALSE(StrokeRules::ToLeft(in, r).stroke.has_value());
}

INSTANTIATE_TEST_SUITE_P(BallRules, BallRulesEnemyRefuses,
                         ::testing::Values(RefuseCase{"FlyingAway", BallDirection::Left, 1, true, BallType::Trueball},
                                           RefuseCase{"AtNetGuard", BallDirection::Right, -1.8f, true,
                                                      BallType::Trueball},
                                           RefuseCase{"Landed", BallDirection::Right, 1, false, BallType::Trueball},
                                           RefuseCase{"Decoy", BallDirection::Right, 1, true, BallType::Cloneball}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BallRules, PlayersJumpStrokeIsAnsweredWithAHardGroundStrokeAndTenMoreStamina) {
  EnemyStrikeInput in = Incoming(1);
  // The computer picks a jump stroke and is in the jump animation, yet the incoming jump stroke
  // overrides both and makes it a hard ground stroke.
  in.ht = HitType::JumpHit;
  in.animInJump = true;
  in.ball.behittype = HitType::JumpHit;
  in.ball.playerhittype = HitType::JumpHit;
  eng::Random r(4);
  const auto s = StrokeRules::ToLeft(in, r).stroke;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->played, HitType::HardHit);
  EXPECT_FALSE(s->jumpStroke);
  EXPECT_EQ(s->flash, 0);
  EXPECT_EQ(s->staminaChange, -11);  // far return -1, answering a jump stroke -10
  EXPECT_EQ(s->orientation, glm::vec3(45, 0, 0));
}

// Both the chosen stroke and the animation must say jump for a jump stroke. The weight-ball skill
// raises the force from 800 to 1000 and is spent, but the stamina cost stays at 6.
TEST(BallRules, EnemyJumpStrokePlainAndWeighted) {
  EnemyStrikeInput in = Incoming(2, 4);
  in.ht = HitType::JumpHit;
  in.animInJump = true;
  eng::Random r(4), untouched(4);
  auto s = StrokeRules::ToLeft(in, r).stroke;
  ASSERT_TRUE(s && s->jumpStroke);
  EXPECT_EQ(r.next(), untouched.next());
  EXPECT_NEAR(glm::length(s->force), 800, 1e-2f);
  EXPECT_NEAR(glm::dot(glm::normalize(s->force), glm::normalize(StrokeRules::kEnemyAim - in.ball.position)), 1, 1e-5f);
  EXPECT_EQ(s->orientation, glm::vec3(-45, 0, 0));
  EXPECT_EQ(s->soundEffect, 11);
  EXPECT_EQ(s->staminaChange, -6);
  EXPECT_EQ(s->skillProgress, 1);
  EXPECT_EQ(s->played, HitType::JumpHit);

  in.skillId = SkillIds::kWeightBall;
  in.skillmodel = SkillModel::SkillING;
  s = StrokeRules::ToLeft(in, r).stroke;
  EXPECT_NEAR(glm::length(s->force), 1000, 1e-2f);
  EXPECT_TRUE(s->cameraShake && s->spendSkill);
  EXPECT_EQ(s->flash, 1);
  EXPECT_EQ(s->skillProgress, 0);
  EXPECT_EQ(s->staminaChange, -6);

  // A jump stroke chosen while the animation is not in "jump" is played as a ground return.
  in.animInJump = false;
  s = StrokeRules::ToLeft(in, r).stroke;
  EXPECT_FALSE(s->jumpStroke);
  // At z 2 the ground return costs 2, the price for balls above z 1.5, instead of the jump's 6.
  EXPECT_EQ(s->staminaChange, -2);
}

struct GroundReturnCase {
  const char* name;
  float z, y;
  glm::vec3 force;
  bool usesRawTechnic;
  float stamina;
  bool racket;
};

class BallRulesEnemyGround : public ::testing::TestWithParam<GroundReturnCase> {};

TEST_P(BallRulesEnemyGround, NearOrFarReturn) {
  const GroundReturnCase& c = GetParam();
  EnemyStrikeInput in = Incoming(c.z, c.y);
  const float t = c.usesRawTechnic ? in.technic : in.truetechnic;
  // Raw technic 60 gives 1 - 60/600 = 0.9 to 1 + 60/1300, about 1.046. truetechnic 90 gives 1 -
  // 90/600 = 0.85 to 1 + 90/1000 = 1.09.
  const float lo = 1 - t / 600, hi = c.usesRawTechnic ? 1 + t / 1300 : 1 + t / 1000;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    eng::Random r(seed), mirror(seed);
    const auto s = StrokeRules::ToLeft(in, r).stroke;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->soundEffect, mirror.range(9, 11));
    const float f = mirror.range(lo, hi);
    EXPECT_NEAR(s->force.y, c.force.y * f, 1e-3f);
    EXPECT_NEAR(s->force.z, c.force.z * f, 1e-3f);
    EXPECT_EQ(s->staminaChange, c.stamina);
    EXPECT_EQ(s->moveToRacket, c.racket);
    EXPECT_EQ(s->flash, 2);
    EXPECT_EQ(s->skillProgress, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(BallRules, BallRulesEnemyGround,
                         ::testing::Values(GroundReturnCase{"NetLowBall", 2, 1.5f, {0, 400, -250}, true, -2, true},
                                           GroundReturnCase{"NetHighBall", 2, 2.4f, {0, 400, -250}, true, -2, false},
                                           GroundReturnCase{"AtNearLine", 1.5f, 1.5f, {0, 300, -230}, false, -1, false},
                                           GroundReturnCase{"Midcourt", 0.5f, 2, {0, 300, -230}, false, -1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Clone decoys go out with ground returns, here toward the player. A jump stroke with the same
// ready skill launches none and leaves the skill unspent.
TEST(BallRules, EnemyCloneSkillOnGroundReturnsOnly) {
  EnemyStrikeInput in = Incoming(1);
  in.skillId = SkillIds::kClone;
  in.skillmodel = SkillModel::SkillING;
  eng::Random r(6);
  auto s = StrokeRules::ToLeft(in, r).stroke;
  ASSERT_TRUE(s && s->decoys);
  EXPECT_EQ(s->decoys->direction, BallDirection::Left);
  EXPECT_EQ(s->decoys->orientation, glm::vec3(45, 0, 0));
  EXPECT_LT(s->decoys->forces[0].z, 0);
  EXPECT_TRUE(s->spendSkill);
  EXPECT_EQ(s->skillProgress, 0) << "a ready meter does not charge";

  in.ht = HitType::JumpHit;
  in.animInJump = true;
  s = StrokeRules::ToLeft(in, r).stroke;
  EXPECT_FALSE(s->decoys);
  EXPECT_FALSE(s->spendSkill);
}

}  // namespace
