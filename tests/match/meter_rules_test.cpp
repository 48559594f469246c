/*
 * Checks the match's stamina and skill meter rules by stepping the models in fixed frames, with no
 * scene or engine running. Stamina lives in a float that the test owns and passes to each update
 * by reference, while the model keeps the tired blend between calls. The skill meter keeps its own
 * progress and mode: an update charges or drains it and returns a change on the frame the mode
 * switches, and a mode can also be set directly. Parameter tables cover the cases that differ only
 * in numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/rules/skill_ids.h"
#include "match/rules/skill_meter.h"
#include "match/rules/stamina_model.h"

namespace {

// Rates below are per second, so 60 of these steps apply a rate once: a drain of 3 moves stamina
// by 0.05 a frame.
constexpr float kFrame = 1.0f / 60;

// One stamina change: endurance is the starting value, v the signed amount, max the cap, and skill
// whether the stamina skill is running.
struct AddCase {
  const char* name;
  float endurance, v, max;
  bool skill;
  float expected;
};

class StaminaRulesAdd : public ::testing::TestWithParam<AddCase> {};

// The skill halves losses only: 20 - 8 becomes 20 - 4 = 16, while a gain of 5 still gives 25.
// Results are held between 0 and max, so 2 - 8 gives 0 and 39 + 5 gives 40.
TEST_P(StaminaRulesAdd, HalvedLossesAndClamp) {
  const AddCase& c = GetParam();
  EXPECT_FLOAT_EQ(StaminaModel::AddEndurance(c.endurance, c.v, c.max, c.skill), c.expected);
}

// The last argument turns each row's name into the test's suffix, so names must be unique within
// the table and use only characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(StaminaRules, StaminaRulesAdd,
                         ::testing::Values(AddCase{"Loss", 20, -8, 40, false, 12},
                                           AddCase{"LossWithSkill", 20, -8, 40, true, 16},
                                           AddCase{"GainWithSkillUnchanged", 20, 5, 40, true, 25},
                                           AddCase{"NeverBelowZero", 2, -8, 40, false, 0},
                                           AddCase{"NeverAboveMax", 39, 5, 40, false, 40}),
                         [](const auto& p) { return std::string(p.param.name); });

// The legs share one stamina value, so their order matters: standing adds 1.5 to reach 21.5,
// walking takes 3 to reach 18.5, walking in practice adds 1.5 to reach 20, and walking with the
// skill takes 1.5.
TEST(StaminaRules, PlayerDrainsWalkingAndRefillsStanding) {
  StaminaModel m(StaminaRole::Player);
  float e = 20;
  for (int i = 0; i < 60; ++i) m.Update(kFrame, e, 40, PlayerState::Idle, false, false);
  EXPECT_NEAR(e, 21.5f, 1e-3f);
  for (int i = 0; i < 60; ++i) m.Update(kFrame, e, 40, PlayerState::Move, false, false);
  EXPECT_NEAR(e, 18.5f, 1e-3f);
  for (int i = 0; i < 60; ++i) m.Update(kFrame, e, 40, PlayerState::Move, true, false);
  EXPECT_NEAR(e, 20, 1e-3f) << "walking in practice refills";
  for (int i = 0; i < 60; ++i) m.Update(kFrame, e, 40, PlayerState::Move, false, true);
  EXPECT_NEAR(e, 18.5f, 1e-3f) << "the stamina skill halves the walking drain";
}

TEST(StaminaRules, PlayerTirednessWarningAndIdleBlend) {
  StaminaModel m(StaminaRole::Player);
  float e = 2.9f;
  StaminaFrame f = m.Update(kFrame, e, 40, PlayerState::Move, false, false);
  EXPECT_TRUE(f.tired);
  EXPECT_TRUE(f.warn);
  // The blend starts at 1 and moves by 7 a second, so one frame gives about 1.117. It would reach
  // 2 on the ninth frame, and the 20 further frames below would overshoot without a cap.
  EXPECT_NEAR(f.idleState, 1 + 7 * kFrame, 1e-5f);
  for (int i = 0; i < 20; ++i) f = m.Update(kFrame, e, 40, PlayerState::Move, false, false);
  EXPECT_FLOAT_EQ(f.idleState, 2) << "the blend stops at fully tired";
  EXPECT_TRUE(f.tired);
  // Rested once stamina is back to 3: no warning, the blend returns to 1.
  e = 3;
  f = m.Update(kFrame, e, 40, PlayerState::Idle, false, false);
  EXPECT_FALSE(f.tired || f.warn);
  for (int i = 0; i < 20; ++i) f = m.Update(kFrame, e, 40, PlayerState::Idle, false, false);
  EXPECT_FLOAT_EQ(f.idleState, 1);
  // The fill is taken after the frame's own change to stamina, since e here already includes that
  // frame's refill.
  EXPECT_NEAR(f.barFill, e / 40, 1e-6f);
}

// The opponent loses 3 a second walking and regains 0.5 a second standing, so two seconds of rest
// bring 7 back to 8. Its tired limit is 1, not the player's 3, and exactly 1 counts as rested.
TEST(StaminaRules, OpponentRatesAndTiredBelowOne) {
  StaminaModel m(StaminaRole::Enemy);
  float e = 10;
  for (int i = 0; i < 60; ++i) m.Update(kFrame, e, 30, PlayerState::Move, false, false);
  EXPECT_NEAR(e, 7, 1e-3f);
  for (int i = 0; i < 120; ++i) m.Update(kFrame, e, 30, PlayerState::Idle, false, false);
  EXPECT_NEAR(e, 8, 1e-3f);
  e = 0.99f;
  // A zero time step tests the limit itself, as no refill can lift 0.99 over it.
  StaminaFrame f = m.Update(0, e, 30, PlayerState::Idle, false, false);
  EXPECT_TRUE(f.tired);
  EXPECT_FALSE(f.warn) << "only the player's tiredness warns";
  e = 1;
  EXPECT_FALSE(m.Update(0, e, 30, PlayerState::Idle, false, false).tired);
  EXPECT_EQ(StaminaModel::BarFill(5, 0), 0) << "no capacity shows an empty bar, not NaN";
}

// Steps the meter with no serve awaited and returns the 1-based frame on which it switches to the
// wanted mode, or -1 if that never comes within the limit. Switches to other modes are passed over
// and still count as frames. The meter is left as it stood on the switching frame, so a second
// call measures the next phase alone.
int FramesUntilSwitch(SkillMeter& m, SkillModel to) {
  for (int i = 1; i < 100000; ++i) {
    const auto c = m.Update(kFrame, false);
    if (c && c->to == to) return i;
  }
  return -1;
}

// Expected lengths in frames: 5400 is 90 s of charging and 1200 is 20 s of draining.
struct TimedCase {
  const char* name;
  SkillMeterOwner owner;
  int skill;
  int chargeFrames;
  int readyFrames;
};

class SkillRulesTimed : public ::testing::TestWithParam<TimedCase> {};

// Frame counts and end values are compared exactly, so a change in rounding or step order that
// moves a switch by one frame fails here. The meter must land on its maximum and on 0 with no
// overshoot left over.
TEST_P(SkillRulesTimed, ChargeThenDrain) {
  const TimedCase& c = GetParam();
  SkillMeter m(c.owner);
  m.SetSkill(c.skill);
  EXPECT_EQ(FramesUntilSwitch(m, SkillModel::SkillING), c.chargeFrames);
  EXPECT_EQ(m.skillprogress(), m.maxskillprogress());
  EXPECT_EQ(FramesUntilSwitch(m, SkillModel::SkillCD), c.readyFrames);
  EXPECT_EQ(m.skillprogress(), 0);
  EXPECT_EQ(m.barFill(), 0);
}

// Charging one unit per 3 s: 90 s to 30, 78 s to 26. Timed skills: 30 / 1.5 = 20 s, 26 / 2 = 13 s.
INSTANTIATE_TEST_SUITE_P(
    SkillRules, SkillRulesTimed,
    ::testing::Values(TimedCase{"PlayerSpeed", SkillMeterOwner::Player, SkillIds::kSpeed, 5400, 1200},
                      TimedCase{"PlayerStamina", SkillMeterOwner::Player, SkillIds::kStamina, 5400, 1200},
                      TimedCase{"EnemySpeed", SkillMeterOwner::Enemy, SkillIds::kSpeed, 4680, 780},
                      TimedCase{"EnemyStamina", SkillMeterOwner::Enemy, SkillIds::kStamina, 4680, 780}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SkillRules, UsedSkillsStayReadyUntilSpent) {
  SkillMeter m(SkillMeterOwner::Player);
  m.SetSkill(SkillIds::kWeightBall);
  // Entering the ready mode directly fills the meter to 30, which skips the 90 s charge. The 120 s
  // that follow would drain a timed skill six times over.
  m.ChangeModel(SkillModel::SkillING);
  for (int i = 0; i < 60 * 120; ++i) ASSERT_FALSE(m.Update(kFrame, false).has_value());
  EXPECT_EQ(m.skillmodel(), SkillModel::SkillING);
  EXPECT_EQ(m.skillprogress(), 30);
}

// Ten seconds would normally charge over 3 units or drain 20 of the 26, so unchanged progress
// proves the hold in both modes. The last loop passes false for the awaited serve, leaving the
// inactive state alone to stop the drain.
TEST(SkillRules, NoChargeNorDrainWhileAServeIsAwaitedOrAfterTheMatch) {
  SkillMeter m(SkillMeterOwner::Enemy);
  m.SetSkill(SkillIds::kSpeed);
  for (int i = 0; i < 600; ++i) m.Update(kFrame, true);
  EXPECT_EQ(m.skillprogress(), 0);
  // An empty meter that is still charging shows a sliver of bar, unlike the 0 reported when a
  // drain ends.
  EXPECT_FLOAT_EQ(m.barFill(), 0.01f);
  m.ChangeModel(SkillModel::SkillING);
  for (int i = 0; i < 600; ++i) m.Update(kFrame, true);
  EXPECT_EQ(m.skillprogress(), 26);
  m.SetActive(false);
  for (int i = 0; i < 600; ++i) m.Update(kFrame, false);
  EXPECT_EQ(m.skillprogress(), 26);
}

TEST(SkillRules, StrokeChargeHalvedForThePlayerAndOnlyWhileCharging) {
  SkillMeter player(SkillMeterOwner::Player), enemy(SkillMeterOwner::Enemy);
  player.AddSkillprogress(6);
  enemy.AddSkillprogress(1);
  EXPECT_FLOAT_EQ(player.skillprogress(), 3);
  EXPECT_FLOAT_EQ(enemy.skillprogress(), 1);
  player.ChangeModel(SkillModel::SkillING);
  player.AddSkillprogress(6);
  // The ready mode had already filled the meter to 30, and the stroke's 6 is ignored rather than
  // added.
  EXPECT_FLOAT_EQ(player.skillprogress(), 30);
  // A full meter from strokes switches on the next frame.
  SkillMeter full(SkillMeterOwner::Enemy);
  full.AddSkillprogress(26);
  const auto c = full.Update(kFrame, false);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->to, SkillModel::SkillING);
}

// What a skill switches on: halos at the feet or on the racket, and the move speeds to set on
// becoming ready and afterwards. An empty speed means the change carries none, which differs from
// a speed of 0.
struct ChangeCase {
  const char* name;
  int skill;
  bool foot, racket;
  std::optional<float> readySpeed, afterSpeed;
};

class SkillRulesChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SkillRulesChange, HalosAndSpeed) {
  const ChangeCase& c = GetParam();
  SkillMeter m(SkillMeterOwner::Player);
  m.SetSkill(c.skill);
  const SkillChange on = m.ChangeModel(SkillModel::SkillING);
  EXPECT_EQ(on.footHalos, c.foot);
  EXPECT_EQ(on.racketHalo, c.racket);
  EXPECT_EQ(on.movespeed, c.readySpeed);
  const SkillChange off = m.ChangeModel(SkillModel::SkillCD);
  // Going back to charging clears both halos whichever skill was set, while the speed skill alone
  // also carries a speed, 3 after its 6.
  EXPECT_FALSE(off.footHalos || off.racketHalo);
  EXPECT_EQ(off.movespeed, c.afterSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    SkillRules, SkillRulesChange,
    ::testing::Values(ChangeCase{"Speed", SkillIds::kSpeed, true, false, 6.0f, 3.0f},
                      ChangeCase{"WeightBall", SkillIds::kWeightBall, false, true, std::nullopt, std::nullopt},
                      ChangeCase{"Clone", SkillIds::kClone, false, true, std::nullopt, std::nullopt},
                      ChangeCase{"Drop", SkillIds::kDrop, false, true, std::nullopt, std::nullopt},
                      ChangeCase{"Stamina", SkillIds::kStamina, true, false, std::nullopt, std::nullopt},
                      ChangeCase{"Slowing", SkillIds::kSlowing, false, true, std::nullopt, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
