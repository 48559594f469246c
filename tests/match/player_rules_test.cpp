/*
 * Checks the player's side of a match as pure decisions: how fast and how far a frame moves the
 * player, which animation a hit press starts, and what happens when that stroke reaches its hit
 * event. Inputs are filled into plain structs and the returned step or decision is compared field
 * by field, with an empty optional meaning that nothing is to be set. Tables cover movement,
 * animation choice and stroke stamina. The remaining tests walk through whiffs, practice and
 * serves, the hit button's cooldown and the tutorial steps.
 */
#include "match/rules/player_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "match/rules/stamina_model.h"

namespace {

// The samples fit speed + agility / 30 with a ceiling of 9: 3 + 120 / 30 = 7, 6 + 90 / 30 = 9 just
// reaches the cap, and 6 + 120 / 30 = 10 is cut to 9.
TEST(PlayerRules, SpeedFromAgilityCappedAtNine) {
  EXPECT_FLOAT_EQ(PlayerRules::TrueSpeed(3, 0), 3);
  EXPECT_FLOAT_EQ(PlayerRules::TrueSpeed(3, 120), 7);
  EXPECT_FLOAT_EQ(PlayerRules::TrueSpeed(6, 90), 9);
  EXPECT_FLOAT_EQ(PlayerRules::TrueSpeed(6, 120), 9) << "speed skill with top agility is capped";
  EXPECT_FLOAT_EQ(PlayerRules::BackSpeed(6), 4);
}

// Axis and button are summed, then held within -1 to 1: 0.5 with Back gives 0.5 - 1 = -0.5, and 1
// + 1 stays 1.
TEST(PlayerRules, MoveInputAddsAxisAndButtonsWithinOne) {
  EXPECT_FLOAT_EQ(PlayerRules::MoveInput(0, PlayerRules::ButtonValue(PlayerMoveButtonDirection::Forward)), 1);
  EXPECT_FLOAT_EQ(PlayerRules::MoveInput(1, 1), 1);
  EXPECT_FLOAT_EQ(PlayerRules::MoveInput(0.5f, PlayerRules::ButtonValue(PlayerMoveButtonDirection::Back)), -0.5f);
  EXPECT_FLOAT_EQ(PlayerRules::MoveInput(-1, -1), -1);
}

struct MoveCase {
  const char* name;
  float horizontal;
  bool animAllows, tired, servevall;
  float z;
  float expectedZ;
  std::optional<float> anim;
  std::optional<PlayerState> state;
};

class PlayerRulesMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlayerRulesMove, OneFrame) {
  const MoveCase& c = GetParam();
  PlayerMoveInput in;
  in.horizontal = c.horizontal;
  in.animAllowsMove = c.animAllows;
  in.tired = c.tired;
  in.servevall = c.servevall;
  // With these speeds and a 0.1 s frame, a forward step is 0.6 and a backward step 0.4; the
  // expected z values in the table rest on that.
  in.truespeed = 6;
  in.backspeed = 4;
  in.z = c.z;
  in.dt = 0.1f;
  const PlayerMoveStep s = PlayerRules::Move(in);
  EXPECT_NEAR(s.z, c.expectedZ, 1e-5f);
  EXPECT_EQ(s.animHorizontal, c.anim);
  EXPECT_EQ(s.playerstate, c.state);
}

// Outside the dead zone input sets the direction, not the speed: 0.5 still moves the full 0.6.
// Tired is different, moving at 1 unit per second scaled by the input (-0.5 gives -0.05) with the
// animation value at 2 or -2. In play z stops at -8.2 and -2.1, during a serve at -7.28 and -4.15,
// and a server standing outside is pulled in even without input. A step that ends on a limit
// reports Idle although its animation value keeps the direction.
INSTANTIATE_TEST_SUITE_P(
    PlayerRules, PlayerRulesMove,
    ::testing::Values(MoveCase{"Forward", 1, true, false, false, -6, -5.4f, 1.0f, PlayerState::Move},
                      MoveCase{"BackSlower", -1, true, false, false, -6, -6.4f, -1.0f, PlayerState::Move},
                      MoveCase{"PartialInputFullSpeed", 0.5f, true, false, false, -6, -5.4f, 0.5f, PlayerState::Move},
                      MoveCase{"TiredWalk", 1, true, true, false, -6, -5.9f, 2.0f, PlayerState::Move},
                      MoveCase{"TiredPartial", -0.5f, true, true, false, -6, -6.05f, -2.0f, PlayerState::Move},
                      MoveCase{"DeadZone", 0.1f, true, false, false, -6, -6, 0.0f, PlayerState::Idle},
                      MoveCase{"DuringStroke", 1, false, false, false, -6, -6, std::nullopt, std::nullopt},
                      MoveCase{"AtNetLimit", 1, true, false, false, -2.3f, -2.1f, 1.0f, PlayerState::Idle},
                      MoveCase{"AtBaseline", -1, true, false, false, -8, -8.2f, -1.0f, PlayerState::Idle},
                      MoveCase{"ServeBoxFront", 1, true, false, true, -4.5f, -4.15f, 1.0f, PlayerState::Idle},
                      MoveCase{"ServeBoxBack", -1, true, false, true, -7, -7.28f, -1.0f, PlayerState::Idle},
                      MoveCase{"ServePulledIn", 0, true, false, true, -3, -4.15f, 0.0f, PlayerState::Idle}),
    [](const auto& p) { return std::string(p.param.name); });

struct AnimCase {
  const char* name;
  HitType ht;
  bool playing, servevall, hasServeBall, hasActive, useUp, idleOrMove;
  bool refresh;
  std::optional<HitType> hittype;
  std::optional<AnimTrigger> trigger;
};

class PlayerRulesHitAnim : public ::testing::TestWithParam<AnimCase> {};

TEST_P(PlayerRulesHitAnim, PressStartsAnimation) {
  const AnimCase& c = GetParam();
  // The inputs are passed by position, and six of them are bools, so the order here must follow
  // the struct's fields; a swapped pair would still compile.
  const HitAnimChoice a =
      PlayerRules::ChooseHitAnim({c.ht, c.playing, c.servevall, c.hasServeBall, c.hasActive, c.useUp, c.idleOrMove});
  EXPECT_EQ(a.refreshTarget, c.refresh);
  EXPECT_EQ(a.hittype, c.hittype);
  EXPECT_EQ(a.trigger, c.trigger);
}

// A stroke already playing, or a serve without a shuttlecock, drops the press. A serve does not
// refresh the target, while a rally press does, even when the player is too busy to get a trigger.
// A ground stroke with an active ball swings up or down by useUp; with none it swings down and
// leaves the hit type unset, whereas a jump sets its type even then.
INSTANTIATE_TEST_SUITE_P(PlayerRules, PlayerRulesHitAnim,
                         ::testing::Values(AnimCase{"StrokePlayingDropped", HitType::LightHit, true, false, false, true,
                                                    false, true, false, std::nullopt, std::nullopt},
                                           AnimCase{"ServeLight", HitType::LightHit, false, true, true, false, false,
                                                    false, false, HitType::LightHit, AnimTrigger::down},
                                           AnimCase{"ServeJump", HitType::JumpHit, false, true, true, false, false,
                                                    true, false, HitType::JumpHit, AnimTrigger::Jump},
                                           AnimCase{"ServeNoShuttlecockYet", HitType::HardHit, false, true, false, true,
                                                    false, true, false, std::nullopt, std::nullopt},
                                           AnimCase{"OverheadBall", HitType::HardHit, false, false, false, true, true,
                                                    true, true, HitType::HardHit, AnimTrigger::up},
                                           AnimCase{"LowBall", HitType::LightHit, false, false, false, true, false,
                                                    true, true, HitType::LightHit, AnimTrigger::down},
                                           AnimCase{"SwingAtNothing", HitType::HardHit, false, false, false, false,
                                                    false, true, true, std::nullopt, AnimTrigger::down},
                                           AnimCase{"GroundWhileBusy", HitType::LightHit, false, false, false, true,
                                                    false, false, true, HitType::LightHit, std::nullopt},
                                           AnimCase{"Jump", HitType::JumpHit, false, false, false, false, false, true,
                                                    true, HitType::JumpHit, AnimTrigger::Jump},
                                           AnimCase{"JumpWhileBusy", HitType::SuperJumpHit, false, false, false, true,
                                                    false, false, true, HitType::SuperJumpHit, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

struct StaminaCase {
  const char* name;
  HitType ht;
  float endurance;
  bool connects;
  float cost;
};

class PlayerRulesStrokeStamina : public ::testing::TestWithParam<StaminaCase> {};

TEST_P(PlayerRulesStrokeStamina, ThresholdThenCost) {
  const StaminaCase& c = GetParam();
  PlayerHitInput in;
  in.hittype = c.ht;
  in.hasBall = true;
  in.endurance = c.endurance;
  const PlayerHitDecision d = PlayerRules::HitEvent(in);
  // Too little stamina does not turn the stroke into a whiff: the action stays Strike and just
  // canhit becomes false.
  EXPECT_EQ(d.action, PlayerHitAction::Strike);
  EXPECT_EQ(d.canhit, c.connects);
  EXPECT_EQ(d.staminaChange, c.cost);
  // Paid in any case, never below 0.
  EXPECT_GE(StaminaModel::AddEndurance(c.endurance, d.staminaChange, 40, false), 0);
}

// The stamina needed to connect is lower than the price: 1, 2 and 3 for light, hard and jump
// strokes, against costs of 3, 5 and 8. A light hit with 1 left therefore connects, and 1 - 3 is
// held at 0.
INSTANTIATE_TEST_SUITE_P(PlayerRules, PlayerRulesStrokeStamina,
                         ::testing::Values(StaminaCase{"LightWithOne", HitType::LightHit, 1, true, -3},
                                           StaminaCase{"LightWithLess", HitType::LightHit, 0.9f, false, -3},
                                           StaminaCase{"HardWithTwo", HitType::HardHit, 2, true, -5},
                                           StaminaCase{"HardWithLess", HitType::HardHit, 1.9f, false, -5},
                                           StaminaCase{"JumpWithTwo", HitType::JumpHit, 2, false, -8},
                                           StaminaCase{"JumpWithThree", HitType::JumpHit, 3, true, -8},
                                           StaminaCase{"SuperJump", HitType::SuperJumpHit, 2.5f, false, -8}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PlayerRules, HitEventWhiffPracticeAndServe) {
  // The same input is carried through the whole test and changed step by step, so moving a block
  // changes what the later ones check.
  PlayerHitInput in;
  in.hittype = HitType::HardHit;
  in.endurance = 0;
  for (bool practice : {false, true}) {
    in.practice = practice;
    in.hasBall = false;
    PlayerHitDecision d = PlayerRules::HitEvent(in);
    EXPECT_EQ(d.action, PlayerHitAction::Whiff);
    EXPECT_EQ(d.staminaChange, -3) << "a whiff costs 3 in every mode";
    EXPECT_FALSE(d.canhit.has_value());
    in.hasBall = true;
    in.ballDirection = BallDirection::Right;  // after the player's own stroke
    EXPECT_EQ(PlayerRules::HitEvent(in).action, PlayerHitAction::Whiff);
    in.ballDirection = BallDirection::Left;
  }
  // Endurance is still 0 here, where a hard stroke would normally need 2. Practice lets it connect
  // and charges nothing, unlike the whiffs above.
  in.practice = true;
  const PlayerHitDecision practice = PlayerRules::HitEvent(in);
  EXPECT_EQ(practice.canhit, true);
  EXPECT_EQ(practice.staminaChange, 0);

  in.practice = false;
  in.endurance = 40;
  // A serve reaches its own branch once servalballtimer has run out. A hard hit then releases the
  // shuttlecock, while a jump hit keeps it held and still pays 8. With time left on the timer the
  // event is treated as an ordinary stroke.
  in.servevall = true;
  in.servalballtimer = 0;
  EXPECT_EQ(PlayerRules::HitEvent(in).action, PlayerHitAction::ServeRelease);
  in.hittype = HitType::JumpHit;
  const PlayerHitDecision held = PlayerRules::HitEvent(in);
  EXPECT_EQ(held.action, PlayerHitAction::ServeHeld);
  EXPECT_EQ(held.staminaChange, -8);
  in.hittype = HitType::LightHit;
  in.servalballtimer = 0.5f;  // still counting down
  EXPECT_EQ(PlayerRules::HitEvent(in).action, PlayerHitAction::Strike);
}

TEST(PlayerRules, HitButtonTakesOnePressPerThreeTenths) {
  EXPECT_FALSE(PlayerRules::HitButtonAccepts(true));
  EXPECT_TRUE(PlayerRules::HitButtonAccepts(false));
  Cooldown button(PlayerRules::kHitButtonCooldown);
  EXPECT_TRUE(button.TryUse());
  EXPECT_FALSE(button.TryUse());
  // 0.3 s is 18 frames of 1/60 s, so 17 leave the button blocked and one more frees it. The
  // refused tries do not restart the cooldown, or that one frame would not be enough; an accepted
  // try sets it back to 0.3.
  for (int i = 0; i < 17; ++i) button.Update(1.0f / 60);
  EXPECT_FALSE(button.TryUse());
  button.Update(1.0f / 60);
  EXPECT_TRUE(button.TryUse());
  EXPECT_FLOAT_EQ(button.cdtimer(), 0.3f);
}

// Each step waits for its own press: move, light, hard, then jump, leading from step 1 to 5. A
// press that does not belong to the current step returns nullopt and so cannot skip ahead.
TEST(PlayerRules, TutorialStepsOpenedByPresses) {
  EXPECT_EQ(PlayerRules::TutorialStepAfterMovePress(1), 2);
  EXPECT_EQ(PlayerRules::TutorialStepAfterMovePress(2), std::nullopt);
  EXPECT_EQ(PlayerRules::TutorialStepAfterHitPress(HitType::LightHit, 2), 3);
  EXPECT_EQ(PlayerRules::TutorialStepAfterHitPress(HitType::HardHit, 3), 4);
  EXPECT_EQ(PlayerRules::TutorialStepAfterHitPress(HitType::JumpHit, 4), 5);
  EXPECT_EQ(PlayerRules::TutorialStepAfterHitPress(HitType::HardHit, 2), std::nullopt);
  EXPECT_EQ(PlayerRules::TutorialStepAfterHitPress(HitType::LightHit, 3), std::nullopt);
}

}  // namespace
