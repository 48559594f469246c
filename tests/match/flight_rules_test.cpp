/*
 * Checks the shuttlecock's rules as direct calls on FlightRules: who scores when it lands, when a
 * skill bends its flight, how its nose turns down, how the opponent answers a jump stroke, when
 * the feeder throws and which shuttlecock counts as the active one. The skill rules return an
 * effect struct of flags and values, so the tests read what should happen without moving anything.
 * Random outcomes are compared with a second generator of the same seed, which also shows when a
 * rule draws nothing.
 */
#include "match/rules/flight_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "match/draw_stats.h"
#include "match/rules/skill_ids.h"

namespace {

struct LandingCase {
  const char* name;
  float z;
  Side scorer;
  // Independent of the scorer: a landing can be marked out and still give the point to the player.
  bool out;
};

class BallRulesLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(BallRulesLanding, ZDecidesThePoint) {
  const LandingCase& c = GetParam();
  const Landing l = FlightRules::ScoreLanding(c.z);
  EXPECT_EQ(l.scorer, c.scorer);
  EXPECT_EQ(l.outOfLimit, c.out);
}

// Read from far to near, the point changes hands three times. Above 4.831 it goes to the computer;
// from there down to just over -1.998 to the player; from -1.998 to -8.67 to the computer; at
// -8.671 back to the player. Between 4.812 and 4.831 lies a strip that is marked out although the
// player still scores.
INSTANTIATE_TEST_SUITE_P(BallRules, BallRulesLanding,
                         ::testing::Values(LandingCase{"LongBeyondOpponent", 5.5f, Side::Computer, true},
                                           LandingCase{"JustBeyondStrip", 4.832f, Side::Computer, true},
                                           LandingCase{"StripTopEdge", 4.831f, Side::Player, true},
                                           LandingCase{"InsideStrip", 4.82f, Side::Player, true},
                                           LandingCase{"OpponentBaseline", 4.812f, Side::Player, false},
                                           LandingCase{"OpponentCourt", 1, Side::Player, false},
                                           LandingCase{"JustOverNet", -1.997f, Side::Player, false},
                                           LandingCase{"NetLine", -1.998f, Side::Computer, false},
                                           LandingCase{"PlayerCourt", -5, Side::Computer, false},
                                           LandingCase{"PlayerBaselineInside", -8.67f, Side::Computer, false},
                                           LandingCase{"PlayerBaseline", -8.671f, Side::Player, true},
                                           LandingCase{"BehindPlayer", -9.5f, Side::Player, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The height limit is exclusive: 0.69 lands and 0.7 does not. A true last argument lands the
// shuttlecock even at a height of 3, but it overrides neither the clone check nor a false first
// argument.
TEST(BallRules, OnlyALiveRealShuttlecockLands) {
  EXPECT_TRUE(FlightRules::Lands(true, BallType::Trueball, 0.69f, false));
  EXPECT_FALSE(FlightRules::Lands(true, BallType::Trueball, 0.7f, false));
  EXPECT_TRUE(FlightRules::Lands(true, BallType::Trueball, 3, true));
  EXPECT_FALSE(FlightRules::Lands(true, BallType::Cloneball, 0.1f, true));
  EXPECT_FALSE(FlightRules::Lands(false, BallType::Trueball, 0.1f, true));
}

// Builds an input for which the drop and slowing skills fire, so a test can change one field and
// see that field alone decide. The remaining fields keep their defaults.
PlayerFlightInput Flying(int skill, float z = 0) {
  PlayerFlightInput in;
  in.skillId = skill;
  in.skillmodel = SkillModel::SkillING;
  in.direction = BallDirection::Right;
  in.z = z;
  in.enemyNocd = true;
  return in;
}

TEST(BallRules, PlayerDropSkillFreezesDivesAndUsuallyBeatsTheOpponent) {
  // The effects inside the loop must hold for every seed; clearCanhit is the one that follows the
  // draw.
  for (uint64_t seed = 0; seed < 60; ++seed) {
    eng::Random r(seed), mirror(seed);
    const FlightSkillEffect e = FlightRules::PlayerFlightSkill(Flying(SkillIds::kDrop), r);
    ASSERT_TRUE(e.fired);
    EXPECT_TRUE(e.freezeTime && e.zeroVelocity && e.spendSkill);
    EXPECT_EQ(e.force, glm::vec3(0, -400, 600));
    EXPECT_EQ(e.orientation, glm::vec3(-135, 0, 0));
    EXPECT_EQ(e.enemyTrigger, AnimTrigger::down);
    EXPECT_TRUE(e.clearEnemyNocd);
    // The draw gives 0, 1, 2 or 3, and three of these four are at most 2, which is the 0.75
    // expected below.
    EXPECT_EQ(e.clearCanhit, mirror.range(0, 4) <= 2);
  }
  EXPECT_NEAR(
      Frequency(8000,
                [](eng::Random& r) { return FlightRules::PlayerFlightSkill(Flying(SkillIds::kDrop), r).clearCanhit; }),
      0.75, 0.02);

  // A busy opponent gets no trigger; practice has no opponent and draws nothing.
  PlayerFlightInput busy = Flying(SkillIds::kDrop);
  busy.enemyNocd = false;
  eng::Random r(1);
  // The skill's draw is not checked here: what a false enemyNocd takes away is the animation
  // trigger.
  EXPECT_FALSE(FlightRules::PlayerFlightSkill(busy, r).enemyTrigger);
  PlayerFlightInput practice = Flying(SkillIds::kDrop);
  practice.practice = true;
  // In practice p must end level with the untouched generator, so the rule has to skip its draw
  // and not merely ignore the result.
  eng::Random p(1), untouched(1);
  const FlightSkillEffect e = FlightRules::PlayerFlightSkill(practice, p);
  // The skill itself still works in practice; just the effects aimed at an opponent are absent.
  EXPECT_TRUE(e.fired && e.freezeTime);
  EXPECT_FALSE(e.clearCanhit || e.clearEnemyNocd || e.enemyTrigger);
  EXPECT_EQ(p.next(), untouched.next());
}

TEST(BallRules, PlayerSlowingSkillHalvesSpeedAndSometimesBeatsTheOpponent) {
  // Both modes run through the same expectations because this skill, unlike the drop, draws in
  // practice as well.
  for (bool practice : {false, true}) {
    for (uint64_t seed = 0; seed < 40; ++seed) {
      eng::Random r(seed), mirror(seed);
      PlayerFlightInput in = Flying(SkillIds::kSlowing);
      in.practice = practice;
      const FlightSkillEffect e = FlightRules::PlayerFlightSkill(in, r);
      ASSERT_TRUE(e.fired);
      EXPECT_TRUE(e.halveVelocity && e.spendSkill);
      EXPECT_FALSE(e.freezeTime || e.zeroVelocity);
      EXPECT_EQ(e.task, TaskType::LowlySkill);
      const bool beaten = mirror.range(0, 4) <= 2;  // drawn in practice too
      // clearCanhit follows the draw in both modes, while the trigger below also needs a real
      // match. A draw of 1 in practice therefore sets clearCanhit and leaves the trigger empty.
      EXPECT_EQ(e.clearCanhit, beaten);
      EXPECT_EQ(e.enemyTrigger.has_value(), beaten && !practice);
      // The trigger is an optional, so its value may be read only after this check.
      if (e.enemyTrigger) {
        EXPECT_EQ(*e.enemyTrigger, AnimTrigger::up);
      }
    }
  }
}

struct SkillGateCase {
  const char* name;
  int skill;
  SkillModel model;
  HitType behit;
  BallDirection dir;
  float z;
  bool fires;
};

class BallRulesPlayerSkillGate : public ::testing::TestWithParam<SkillGateCase> {};

// Starts from an input that fires and overwrites the gate's fields with the row's values. Only
// fired is compared; the effects have their own tests.
TEST_P(BallRulesPlayerSkillGate, WhenTheSkillActs) {
  const SkillGateCase& c = GetParam();
  PlayerFlightInput in = Flying(c.skill, c.z);
  in.skillmodel = c.model;
  in.behittype = c.behit;
  in.direction = c.dir;
  // The seed has no bearing on the outcome: the tests above expect both skills to fire at each
  // seed they try.
  eng::Random r(3);
  EXPECT_EQ(FlightRules::PlayerFlightSkill(in, r).fired, c.fires);
}

// The net guard is exclusive: -1.79 fires and -1.8 does not. A jump stroke blocks the drop, while
// the slowing skill still acts after a super jump. The clone skill never fires here even with each
// gate open.
INSTANTIATE_TEST_SUITE_P(BallRules, BallRulesPlayerSkillGate,
                         ::testing::Values(SkillGateCase{"PastNet", SkillIds::kDrop, SkillModel::SkillING,
                                                         HitType::LightHit, BallDirection::Right, -1.79f, true},
                                           SkillGateCase{"AtNetGuard", SkillIds::kDrop, SkillModel::SkillING,
                                                         HitType::LightHit, BallDirection::Right, -1.8f, false},
                                           SkillGateCase{"AfterJumpStroke", SkillIds::kDrop, SkillModel::SkillING,
                                                         HitType::JumpHit, BallDirection::Right, 1, false},
                                           SkillGateCase{"AfterSuperJump", SkillIds::kSlowing, SkillModel::SkillING,
                                                         HitType::SuperJumpHit, BallDirection::Right, 1, true},
                                           SkillGateCase{"Incoming", SkillIds::kDrop, SkillModel::SkillING,
                                                         HitType::LightHit, BallDirection::Left, 1, false},
                                           SkillGateCase{"Charging", SkillIds::kSlowing, SkillModel::SkillCD,
                                                         HitType::LightHit, BallDirection::Right, 1, false},
                                           SkillGateCase{"CloneActsOnStrokes", SkillIds::kClone, SkillModel::SkillING,
                                                         HitType::LightHit, BallDirection::Right, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BallRules, EnemyFlightSkillsActPastTheirLine) {
  // The opponent's rule takes no random source, so its result depends on these four fields alone.
  EnemyFlightInput in{SkillIds::kDrop, SkillModel::SkillING, BallDirection::Left, -2.3f};
  FlightSkillEffect e = FlightRules::EnemyFlightSkill(in);
  EXPECT_TRUE(e.fired && e.zeroVelocity && e.spendSkill);
  EXPECT_FALSE(e.freezeTime) << "only the player's drop freezes the game";
  // The z part is negative because the opponent's shot flies towards lower z, the reverse of the
  // player's 600.
  EXPECT_EQ(e.force, glm::vec3(0, -300, -450));
  EXPECT_EQ(e.orientation, glm::vec3(320, 0, 0));
  // The line lies between -2.3, which fires, and -2.2, which does not.
  in.z = -2.2f;
  EXPECT_FALSE(FlightRules::EnemyFlightSkill(in).fired);
  in = {SkillIds::kSlowing, SkillModel::SkillING, BallDirection::Left, -3};
  e = FlightRules::EnemyFlightSkill(in);
  EXPECT_TRUE(e.halveVelocity && e.spendSkill);
  EXPECT_FALSE(e.task) << "the opponent's skills count no task";
  // Flying right, the shuttlecock is on its way to the opponent, so the opponent's skill must
  // leave it alone.
  in.direction = BallDirection::Right;
  EXPECT_FALSE(FlightRules::EnemyFlightSkill(in).fired);
  in = {SkillIds::kWeightBall, SkillModel::SkillING, BallDirection::Left, -3};
  EXPECT_FALSE(FlightRules::EnemyFlightSkill(in).fired);
}

struct NoseCase {
  const char* name;
  float pitch;
  BallDirection dir;
  // The pitch after one step of 0.1 seconds, in degrees and kept within one full turn: 5 - 7.3 =
  // -2.3 becomes 357.7.
  float expected;
};

// Each row is one subtraction followed by the limit check. 236 - 7.3 = 228.7 lies between 46 and
// 230, so it is set to 230. 53.4 - 7.3 = 46.1 is just above 46 and jumps to the left limit of 320,
// while 53.2 - 7.3 = 45.9 is below it and is kept.
class BallRulesNoseDown : public ::testing::TestWithParam<NoseCase> {};

TEST_P(BallRulesNoseDown, OneFrame) {
  const NoseCase& c = GetParam();
  const float dt = 0.1f;
  const NoseDownState s = FlightRules::NoseDown({c.pitch, 70}, c.dir, dt);
  // The speed grows from 70 to 73 before it is used: 45 turns to 37.7, where the old speed would
  // give 38.
  EXPECT_FLOAT_EQ(s.rotaspeed, 73);
  EXPECT_NEAR(s.pitch, c.expected, 1e-3f);
}

// The pitch turns down by rotaspeed x dt (73 x 0.1 = 7.3 degrees) and is held at the limit once
// it falls between 46 and the limit.
INSTANTIATE_TEST_SUITE_P(BallRules, BallRulesNoseDown,
                         ::testing::Values(NoseCase{"TurningRight", 45, BallDirection::Right, 37.7f},
                                           NoseCase{"WrapsPastZero", 5, BallDirection::Right, 357.7f},
                                           NoseCase{"HeldAtRightLimit", 236, BallDirection::Right, 230},
                                           NoseCase{"AboveRightLimit", 300, BallDirection::Right, 292.7f},
                                           NoseCase{"HeldAtLeftLimit", 325, BallDirection::Left, 320},
                                           NoseCase{"JustAboveFloorHeld", 53.4f, BallDirection::Left, 320},
                                           NoseCase{"BelowFloorTurns", 53.2f, BallDirection::Left, 45.9f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both kinds of jump stroke rule the turn out, and a false first argument does so even after a
// ground stroke.
TEST(BallRules, NoseDownOnlyAfterGroundStrokes) {
  EXPECT_TRUE(FlightRules::NoseDownApplies(true, HitType::HardHit));
  EXPECT_FALSE(FlightRules::NoseDownApplies(true, HitType::JumpHit));
  EXPECT_FALSE(FlightRules::NoseDownApplies(true, HitType::SuperJumpHit));
  EXPECT_FALSE(FlightRules::NoseDownApplies(false, HitType::LightHit));
}

// While time is left the jump stays pending and nothing else is set. A remaining time of exactly 0
// already counts as run out.
TEST(BallRules, OpponentReactsToAJumpStrokeOnceTheWaitRunsOut) {
  JumpReaction r = FlightRules::ReactToJump(true, 0.05f, true);
  EXPECT_TRUE(r.playerjump);
  EXPECT_FALSE(r.fireUp || r.clearNocd);
  r = FlightRules::ReactToJump(true, 0, true);
  EXPECT_FALSE(r.playerjump);
  EXPECT_TRUE(r.fireUp && r.clearNocd);
  // An opponent that is not ready plays no up stroke, yet its readiness is still cleared and the
  // jump is used up.
  r = FlightRules::ReactToJump(true, -0.01f, false);
  EXPECT_FALSE(r.fireUp);
  EXPECT_TRUE(r.clearNocd);
  // With no jump pending, an expired wait has no effect.
  r = FlightRules::ReactToJump(false, -1, true);
  EXPECT_FALSE(r.fireUp || r.clearNocd);
}

TEST(BallRules, FeederThrowsOnceAfterThreeSecondsWithinItsRanges) {
  FeederTimer f;
  // Ten seconds would be more than enough to throw, so the refusal comes from the missing Arm
  // call.
  EXPECT_FALSE(f.Update(10)) << "unarmed";
  f.Arm(true);
  int frames = 0, throws = 0;
  // 400 frames are about 6.7 seconds, long enough for a second throw at frame 360 if the timer did
  // not disarm itself after the first.
  for (int i = 0; i < 400; ++i) {
    if (f.Update(1.0f / 60)) {
      ++throws;
      // i counts from 0, so the first throw at i = 179 is frame 180. The zero check keeps a later
      // throw from replacing it.
      if (frames == 0) frames = i + 1;
    }
  }
  EXPECT_EQ(frames, 180);
  EXPECT_EQ(throws, 1);
  EXPECT_FALSE(f.startIns());
  // After the throw the timer is back at its full 3 seconds, though it is no longer armed.
  EXPECT_FLOAT_EQ(f.inscdtimer(), 3);

  // The cast keeps the whole part of the force. The z force is negative, so the next line flips
  // its sign to compare sizes.
  const Spread up = SpreadOver(3000, [](eng::Random& r) { return static_cast<int>(FlightRules::FeederForce(r).y); });
  const Spread back = SpreadOver(3000, [](eng::Random& r) { return static_cast<int>(-FlightRules::FeederForce(r).z); });
  EXPECT_EQ(up.min, 300);
  EXPECT_EQ(up.max, 499);
  EXPECT_EQ(back.min, 280);
  EXPECT_EQ(back.max, 329);
}

// The entries at 0 and 2 both qualify, and the later one wins. Entry 1 is a clone and entry 3 is
// not live, so neither hides it.
TEST(BallRules, ReturnActiveBallIsTheLastLiveRealOne) {
  const std::vector<BallFlags> balls{
      {true, BallType::Trueball}, {true, BallType::Cloneball}, {true, BallType::Trueball}, {false, BallType::Trueball}};
  EXPECT_EQ(FlightRules::ReturnActiveBall(balls), 2u);
  const std::vector<BallFlags> none{{false, BallType::Trueball}, {true, BallType::Cloneball}};
  EXPECT_EQ(FlightRules::ReturnActiveBall(none), std::nullopt);
}

}  // namespace
