/*
 * Calls the static functions of EnemyRules directly, with no scene running, and compares each
 * returned decision with an expected one. Where a rule draws at random, either a second generator
 * with the same seed repeats the expected draws in the same order, or many draws are gathered into
 * a frequency or a spread. The first way also fixes how many values a rule takes from the source,
 * so adding or reordering a draw breaks those tests. Time-based rules are stepped in frames of
 * 1/60 second.
 */
#include "match/rules/enemy_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "core/role_info_class.h"
#include "engine/base/random.h"
#include "match/draw_stats.h"

namespace {

struct StateCase {
  // Becomes the suffix of the test's name, so GoogleTest needs it unique within the table and made
  // of letters, digits and underscores.
  const char* name;
  // The state asked for and the state really entered can differ: asking for ServeBall enters
  // DoNothing.
  EnemyState requested, entered;
  bool resetHorizontal, serveball, chooseTarget;
};

class EnemyRulesState : public ::testing::TestWithParam<StateCase> {};

TEST_P(EnemyRulesState, ChangeState) {
  const StateCase& c = GetParam();
  const EnemyStateChange s = EnemyRules::ChangeState(c.requested);
  EXPECT_EQ(s.state, c.entered);
  EXPECT_EQ(s.resetHorizontal, c.resetHorizontal);
  EXPECT_EQ(s.serveball, c.serveball);
  EXPECT_EQ(s.chooseTarget, c.chooseTarget);
  // The table has no column for this flag because it goes with the choice of a target: Chase
  // expects both, the other states neither.
  EXPECT_EQ(s.drawJumpPermission, c.chooseTarget);
}

// A serve request is turned into DoNothing with serveball set, so the flag is what tells this wait
// from a plain DoNothing, which sets no flag.
INSTANTIATE_TEST_SUITE_P(
    EnemyRules, EnemyRulesState,
    ::testing::Values(StateCase{"Chase", EnemyState::FindBallAndHit, EnemyState::FindBallAndHit, false, false, true},
                      StateCase{"Wait", EnemyState::Wait, EnemyState::Wait, true, false, false},
                      StateCase{"ServeWaitsFirst", EnemyState::ServeBall, EnemyState::DoNothing, true, true, false},
                      StateCase{"DoNothing", EnemyState::DoNothing, EnemyState::DoNothing, false, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EnemyRules, ServeShuttlecockAfterTwoSecondsAndSwingThreeSecondsLater) {
  // Each countdown is run alone until Update first returns true. The assertion inside the loop
  // stops a timer that never fires from hanging the test.
  Countdown donothing(EnemyRules::kDoNothingTime), waitserve(EnemyRules::kWaitServeTime);
  int frame = 0;
  while (!donothing.Update(1.0f / 60)) ASSERT_LT(++frame, 1000);
  // Only the calls that return false raise frame, so the firing call is added by hand: 119 + 1 =
  // 120 frames, which at 60 a second is 2 seconds.
  EXPECT_EQ(frame + 1, 120);
  frame = 0;
  while (!waitserve.Update(1.0f / 60)) ASSERT_LT(++frame, 1000);
  // 180 frames at 60 a second are 3 seconds, counted from the start of this second wait and not
  // from the start of the first.
  EXPECT_EQ(frame + 1, 180);
  EXPECT_FLOAT_EQ(donothing.timer(), 2);  // ready for the next serve
}

struct JumpPermissionCase {
  RoleRank rank;
  int trophy;
  // The N of "one in N", not a percentage: a larger number means a rarer jump.
  int chance;
};

class EnemyRulesJumpPermission : public ::testing::TestWithParam<JumpPermissionCase> {};

TEST_P(EnemyRulesJumpPermission, OneInNByRank) {
  const JumpPermissionCase& c = GetParam();
  EXPECT_EQ(EnemyRules::JumpPermissionChance(c.rank, c.trophy), c.chance);
  // The mirror starts from the same seed, so the results agree seed by seed only if the rule makes
  // this same draw first. With a chance of 13 the draw gives 0 to 12 and permission is granted on
  // 1 alone.
  for (uint64_t seed = 0; seed < 50; ++seed) {
    eng::Random r(seed), mirror(seed);
    EXPECT_EQ(EnemyRules::DrawCanJumpHit(c.rank, c.trophy, r), mirror.range(0, c.chance) == 1);
  }
  // Frequency uses a fixed seed, so the result repeats from run to run. The widest scatter is at
  // one in 2, where the standard error over 20000 draws is about 0.0035, and 0.015 is some four
  // times that.
  EXPECT_NEAR(Frequency(20000, [&](eng::Random& r) { return EnemyRules::DrawCanJumpHit(c.rank, c.trophy, r); }),
              1.0 / c.chance, 0.015);
}

// Rank4 is listed twice because trophies matter inside it: 4999 still gives one in 4, while 5000
// gives one in 2.
INSTANTIATE_TEST_SUITE_P(
    EnemyRules, EnemyRulesJumpPermission,
    ::testing::Values(JumpPermissionCase{RoleRank::Rank1, 100, 13}, JumpPermissionCase{RoleRank::Rank2, 500, 8},
                      JumpPermissionCase{RoleRank::Rank3, 2000, 6}, JumpPermissionCase{RoleRank::Rank4, 4999, 4},
                      JumpPermissionCase{RoleRank::Rank4, 5000, 2}),
    [](const auto& p) {
      // The trophy count is part of the name since two cases share Rank4, and GoogleTest rejects
      // duplicate names.
      return std::string(enumName(p.param.rank)) + "With" + std::to_string(p.param.trophy) + "Trophies";
    });

struct MissCase {
  RoleRank rank;
  // The success count from which a forced miss becomes possible; the count itself is included, so
  // Rank1 can miss at 6 but not at 5.
  int threshold;
  int chance;
};

class EnemyRulesForcedMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(EnemyRulesForcedMiss, NeverBeforeTheThresholdThenOneInM) {
  const MissCase& c = GetParam();
  // Two generators with one seed stay in step only while neither is used more than the other. If
  // any of the 2000 calls below the threshold took a value from r, the next values would be
  // expected to differ.
  eng::Random r(3), untouched(3);
  for (int i = 0; i < 2000; ++i) ASSERT_FALSE(EnemyRules::DrawForcedMiss(c.rank, c.threshold - 1, r));
  EXPECT_EQ(r.next(), untouched.next()) << "no draw before the threshold";
  // The second count lies far past the threshold and must give the same frequency, so the chance
  // does not grow with a longer run: Rank1 stays near 1/4 at both 6 and 36.
  for (int count : {c.threshold, c.threshold + 30}) {
    const double f = Frequency(30000, [&](eng::Random& rr) { return EnemyRules::DrawForcedMiss(c.rank, count, rr); });
    EXPECT_NEAR(f, 1.0 / c.chance, 0.01) << "count " << count;
  }
}

INSTANTIATE_TEST_SUITE_P(EnemyRules, EnemyRulesForcedMiss,
                         ::testing::Values(MissCase{RoleRank::Rank1, 6, 4}, MissCase{RoleRank::Rank2, 9, 7},
                                           MissCase{RoleRank::Rank3, 16, 10}, MissCase{RoleRank::Rank4, 21, 15}),
                         [](const auto& p) { return std::string(enumName(p.param.rank)); });

// The inputs are copies of one base, so each case changes just what it names. The copies made
// after the stamina is lowered to 1.5 carry that value too, which is why their order in the test
// matters.
TEST(EnemyRules, HitEventPaysTheSwingAndPicksTheAction) {
  eng::Random r(1);
  EnemyHitInput in;
  in.endurance = 10;
  in.targetLocal = {0, 2, 0};

  // Without a target the event must cost nothing, so a swing is not paid for when there is no
  // shuttlecock to play.
  EnemyHitInput none = in;
  none.hasTarget = false;
  const EnemyHitDecision nothing = EnemyRules::HitEvent(none, r);
  EXPECT_EQ(nothing.action, EnemyHitAction::Nothing);
  EXPECT_EQ(nothing.staminaChange, 0);

  // With 10 stamina the swing costs 1 and the shuttlecock stays hittable, so clearBallCanhit is
  // false.
  EnemyHitDecision d = EnemyRules::HitEvent(in, r);
  EXPECT_EQ(d.action, EnemyHitAction::Strike);
  EXPECT_EQ(d.staminaChange, -1);
  EXPECT_FALSE(d.clearBallCanhit);

  // With 1.5 stamina it still swings and pays, but the stroke will not connect.
  in.endurance = 1.5f;
  d = EnemyRules::HitEvent(in, r);
  EXPECT_EQ(d.action, EnemyHitAction::Strike);
  EXPECT_TRUE(d.clearBallCanhit);
  EXPECT_EQ(d.staminaChange, -1);

  // The count of 100 is far above the highest threshold in the table above, 21, so a forced miss
  // would be possible here in any other state that strikes.
  EnemyHitInput serve = in;
  serve.state = EnemyState::ServeBall;
  serve.successhitcount = 100;
  EXPECT_EQ(EnemyRules::HitEvent(serve, r).action, EnemyHitAction::Serve) << "the serve is never a forced miss";

  // The height of 2 is unchanged from the strike case; moving the target 1.3 along local z is
  // enough to put it out of reach.
  EnemyHitInput far = in;
  far.targetLocal = {0, 2, 1.3f};
  EXPECT_EQ(EnemyRules::HitEvent(far, r).action, EnemyHitAction::OutOfReach);

  // Rank1 at a count of 6 misses one time in 4, so about 100 of the 400 swings. The limits of 60
  // and 140 leave more than four standard deviations of about 8.7 on either side.
  EnemyHitInput tiredCount = in;
  tiredCount.rank = RoleRank::Rank1;
  tiredCount.successhitcount = 6;
  int misses = 0;
  // The comparison is a bool added to an int, so each forced miss adds 1.
  for (int i = 0; i < 400; ++i) misses += EnemyRules::HitEvent(tiredCount, r).action == EnemyHitAction::ForcedMiss;
  EXPECT_GT(misses, 60);
  EXPECT_LT(misses, 140);
}

struct WindowCase {
  const char* name;
  HitType ht;
  // The target's height and depth in the enemy's own frame. The test sets x to 0, so these cases
  // say nothing about a sideways offset.
  float y, z;
  bool in;
};

class EnemyRulesWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EnemyRulesWindow, LocalFrame) {
  const WindowCase& c = GetParam();
  EXPECT_EQ(EnemyRules::InHitWindow(c.ht, {0, c.y, c.z}), c.in);
}

// The rows sit close to the edges. For ground strokes a height of 3 is in and 3.01 is out, while
// -0.29 is in and -0.3 is out, so the top edge belongs to the window and the bottom edge does not.
// A jump reaches higher, 4.2, but is already too far at a depth of 1.
INSTANTIATE_TEST_SUITE_P(EnemyRules, EnemyRulesWindow,
                         ::testing::Values(WindowCase{"JumpHigh", HitType::JumpHit, 4.2f, 0.9f, true},
                                           WindowCase{"JumpTooHigh", HitType::JumpHit, 4.3f, 0, false},
                                           WindowCase{"JumpTooFar", HitType::JumpHit, 2, 1, false},
                                           WindowCase{"GroundTop", HitType::LightHit, 3, 0, true},
                                           WindowCase{"GroundAbove", HitType::LightHit, 3.01f, 0, false},
                                           WindowCase{"GroundLowBand", HitType::HardHit, -0.29f, -0.59f, true},
                                           WindowCase{"GroundBelow", HitType::LightHit, -0.3f, 0, false},
                                           WindowCase{"GroundAhead", HitType::LightHit, 2, 1.2f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ChooseCase {
  const char* name;
  // Both frames are given because both are read: VeryHighAlwaysJumps has a local depth of 3,
  // beyond the other strokes' reach, and jumps on its world position.
  glm::vec3 world, local;
  HitType behit;
  bool canjumphit;
  EnemyStrokeKind kind;
  // Empty when no animation is to start, which here goes with the kind None.
  std::optional<AnimTrigger> trigger;
};

class EnemyRulesChoose : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(EnemyRulesChoose, StrokeByPosition) {
  const ChooseCase& c = GetParam();
  // The readiness fields keep their defaults, and since each case expects an attempt, those
  // defaults must mean ready.
  StrokeChoiceInput in;
  in.targetWorld = c.world;
  in.targetLocal = c.local;
  in.targetBehittype = c.behit;
  in.canjumphit = c.canjumphit;
  const StrokeChoice s = EnemyRules::ChooseStroke(in);
  EXPECT_TRUE(s.attempted);
  EXPECT_EQ(s.kind, c.kind);
  EXPECT_EQ(s.trigger, c.trigger);
  // A jump keeps canhit, while overhead and low strokes clear it.
  EXPECT_EQ(s.clearCanhit, c.kind == EnemyStrokeKind::Overhead || c.kind == EnemyStrokeKind::Low);
  // The expected hit type is worked out from the other columns: none without a trigger, JumpHit
  // for a jump, LightHit for an overhead or low stroke.
  const std::optional<HitType> hittype =
      c.trigger ? std::optional(c.kind == EnemyStrokeKind::Jump ? HitType::JumpHit : HitType::LightHit) : std::nullopt;
  EXPECT_EQ(s.hittype, hittype);
}

// Neighbouring rows differ in one input to show which one decides. The two HighLob rows differ
// only in canjumphit, and HighHardNoLobRule repeats the permitted lob with a hard stroke, which
// gives no jump. Low at depth 1.5 is in reach; the same height at depth 2 is not.
INSTANTIATE_TEST_SUITE_P(
    EnemyRules, EnemyRulesChoose,
    ::testing::Values(
        ChooseCase{"VeryHighAlwaysJumps",
                   {0, 5.6f, 0.8f},
                   {0, 6, 3},
                   HitType::HardHit,
                   false,
                   EnemyStrokeKind::Jump,
                   AnimTrigger::Jump},
        ChooseCase{"HighLobNeedsPermission",
                   {0, 4.8f, -1},
                   {0, 3.5f, 3},
                   HitType::LightHit,
                   false,
                   EnemyStrokeKind::None,
                   std::nullopt},
        ChooseCase{"HighLobWithPermission",
                   {0, 4.8f, -1},
                   {0, 3.5f, 3},
                   HitType::LightHit,
                   true,
                   EnemyStrokeKind::Jump,
                   AnimTrigger::Jump},
        ChooseCase{"HighHardNoLobRule",
                   {0, 4.8f, -1},
                   {0, 3.5f, 3},
                   HitType::HardHit,
                   true,
                   EnemyStrokeKind::None,
                   std::nullopt},
        ChooseCase{"OverheadReachWithPermission",
                   {0, 0, 0},
                   {0, 4.5f, 0.5f},
                   HitType::HardHit,
                   true,
                   EnemyStrokeKind::Jump,
                   AnimTrigger::Jump},
        ChooseCase{"OverheadReachWithoutPermission",
                   {0, 0, 0},
                   {0, 4.5f, 0.5f},
                   HitType::HardHit,
                   false,
                   EnemyStrokeKind::None,
                   std::nullopt},
        ChooseCase{
            "Overhead", {0, 0, 0}, {0, 2.5f, 0}, HitType::LightHit, false, EnemyStrokeKind::Overhead, AnimTrigger::up},
        ChooseCase{"Low", {0, 0, 0}, {0, 1, 1.5f}, HitType::LightHit, false, EnemyStrokeKind::Low, AnimTrigger::down},
        ChooseCase{"OutOfReach", {0, 0, 0}, {0, 1, 2}, HitType::LightHit, false, EnemyStrokeKind::None, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// Each gate is opened again before the next is closed, so a refusal can come only from the one
// being tested.
TEST(EnemyRules, ChooseStrokeNeedsReadinessAndFiresOnlyFromIdleOrMove) {
  StrokeChoiceInput in;
  in.targetLocal = {0, 2.5f, 0};
  in.nocd = false;
  EXPECT_FALSE(EnemyRules::ChooseStroke(in).attempted);
  in.nocd = true;
  in.canhit = false;
  EXPECT_FALSE(EnemyRules::ChooseStroke(in).attempted);
  in.canhit = true;
  in.animIdleOrMove = false;
  // An animation that is neither idle nor moving does not stop the attempt. The stroke is still
  // chosen and canhit still cleared, but no trigger and no hit type come back, so the chance is
  // used up.
  const StrokeChoice busy = EnemyRules::ChooseStroke(in);
  EXPECT_TRUE(busy.attempted);
  EXPECT_EQ(busy.kind, EnemyStrokeKind::Overhead);
  EXPECT_TRUE(busy.clearCanhit);
  EXPECT_FALSE(busy.trigger || busy.hittype);
}

TEST(EnemyRules, ReadinessCooldownAllowsOneAttemptPerThreeTenths) {
  Cooldown ready(EnemyRules::kReadyCooldown);
  // A new cooldown is ready at once, and a successful use is what starts the wait counted below.
  EXPECT_TRUE(ready.TryUse());
  int frames = 0;
  while (!ready.nocd()) {
    ready.Update(1.0f / 60);
    ASSERT_LT(++frames, 100);
  }
  // 18 frames of 1/60 second make 0.3 seconds.
  EXPECT_EQ(frames, 18);
}

struct ChaseCase {
  const char* name;
  BallDirection dir;
  HitType behit;
  // worldZ decides whether the enemy reacts yet, localZ which way it then runs. A light stroke is
  // ignored at worldZ -2 but chased at -1, and a hard one is chased from just above 0.3.
  float worldZ, localZ;
  float speed;  // signed world z speed, metres per second
  // Empty means that no value is given, which is not the same as 0: the walk home returns 0 on
  // arrival, a chase that stands still returns nothing.
  std::optional<float> horizontal;
  PlayerState state;
};

class EnemyRulesChase : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(EnemyRulesChase, Move) {
  const ChaseCase& c = GetParam();
  ChaseInput in{c.dir, c.behit, c.worldZ, c.localZ, 60, 0.1f};
  const EnemyMove m = EnemyRules::ChaseMove(in);
  // The rule returns a distance for the frame, so the table's speed is multiplied by the step:
  // -5.5 x 0.1 = -0.55 metres. Forward for the enemy is towards lower world z, hence the minus
  // sign.
  EXPECT_NEAR(m.worldDz, c.speed * 0.1f, 1e-5f);
  EXPECT_EQ(m.horizontal, c.horizontal);
  EXPECT_EQ(m.enemystate, c.state);
}

// trueagility 60: forward 2 + 3.5 = 5.5 m/s, back 2 + 3 = 5 m/s.
INSTANTIATE_TEST_SUITE_P(
    EnemyRules, EnemyRulesChase,
    ::testing::Values(
        ChaseCase{"Ahead", BallDirection::Right, HitType::LightHit, -1, 2, -5.5f, 1.0f, PlayerState::Move},
        ChaseCase{"Behind", BallDirection::Right, HitType::LightHit, 3, -1, 5, -1.0f, PlayerState::Move},
        ChaseCase{"Level", BallDirection::Right, HitType::LightHit, 1, 0.01f, 0, std::nullopt, PlayerState::Idle},
        ChaseCase{"BeforeReactionLine", BallDirection::Right, HitType::LightHit, -2, 2, 0, std::nullopt,
                  PlayerState::Idle},
        ChaseCase{"HardBeforeItsLine", BallDirection::Right, HitType::HardHit, 0.3f, 2, 0, std::nullopt,
                  PlayerState::Idle},
        ChaseCase{"HardPastItsLine", BallDirection::Right, HitType::HardHit, 0.31f, 2, -5.5f, 1.0f, PlayerState::Move},
        ChaseCase{"FlyingAway", BallDirection::Left, HitType::LightHit, 1, 2, 0, std::nullopt, PlayerState::Idle}),
    [](const auto& p) { return std::string(p.param.name); });

// The walk heads for 0.8 from either side: from 0 it moves up, from 2 it moves down, and at 0.8 it
// stands still.
TEST(EnemyRules, WaitWalksHomeAndTheCourtLimitsHold) {
  EnemyMove m = EnemyRules::WaitMove(0, 3, 0.1f);
  EXPECT_NEAR(m.worldDz, 0.15f, 1e-6f);  // backward at 3 x 0.5 m/s
  EXPECT_EQ(m.horizontal, -1.0f);
  EXPECT_EQ(m.enemystate, PlayerState::Move);
  m = EnemyRules::WaitMove(2, 6, 0.1f);  // the speed skill doubles the walk
  // 6 x 0.5 x 0.1 = 0.3 metres, negative because the enemy now comes back from beyond its place.
  EXPECT_NEAR(m.worldDz, -0.3f, 1e-6f);
  EXPECT_EQ(m.horizontal, 1.0f);
  m = EnemyRules::WaitMove(0.8f, 3, 0.1f);
  EXPECT_EQ(m.worldDz, 0);
  EXPECT_EQ(m.horizontal, 0.0f);
  EXPECT_EQ(m.enemystate, PlayerState::Idle);
  // The limits are -1.8 and 4.3; a position between them passes through unchanged.
  EXPECT_EQ(EnemyRules::ClampZ(-2), -1.8f);
  EXPECT_EQ(EnemyRules::ClampZ(5), 4.3f);
  EXPECT_EQ(EnemyRules::ClampZ(1), 1);
}

// With no shuttlecocks the result is empty, so callers must test it before use. The lambda below
// may dereference it because the count is 3.
TEST(EnemyRules, TargetIsAnyShuttlecockOrNone) {
  eng::Random r(2);
  EXPECT_EQ(EnemyRules::DrawTarget(0, r), std::nullopt);
  const Spread s = SpreadOver(500, [](eng::Random& rr) { return static_cast<int>(*EnemyRules::DrawTarget(3, rr)); });
  EXPECT_EQ(s.min, 0);
  EXPECT_EQ(s.max, 2);
}

struct BandCase {
  RoleRank rank;
  // Lowest and highest values that are really drawn, both included. A draw written as range(30,
  // 40) therefore appears here as 30 and 39.
  int endMin, endMax, techMin, techMax, agiMin, agiMax, trMin, trMax;
};

class EnemyRulesOpponent : public ::testing::TestWithParam<BandCase> {};

TEST_P(EnemyRulesOpponent, DrawnInThePlayersBand) {
  const BandCase& c = GetParam();
  Spread e, t, a, tr, cloth, racket, hair, name;
  // One generator feeds all 20000 opponents. The widest band, the 5000 trophy values of Rank4,
  // sees each value about four times, so with another seed or another number of draws an end value
  // could be missed by chance.
  eng::Random r(17);
  for (int i = 0; i < 20000; ++i) {
    const EnemyRoleDraw d = EnemyRules::DrawEnemyRole(c.rank, 40, r);
    e.add(d.maxendurance);
    t.add(d.technic);
    a.add(d.agility);
    tr.add(d.Trophy);
    cloth.add(d.clothid);
    racket.add(d.racketid);
    hair.add(d.hairid);
    name.add(static_cast<int>(*d.nameIndex));
  }
  EXPECT_EQ(std::pair(e.min, e.max), std::pair(c.endMin, c.endMax));
  EXPECT_EQ(std::pair(t.min, t.max), std::pair(c.techMin, c.techMax));
  EXPECT_EQ(std::pair(a.min, a.max), std::pair(c.agiMin, c.agiMax));
  EXPECT_EQ(std::pair(tr.min, tr.max), std::pair(c.trMin, c.trMax));
  // Clothes, racket and hair ranges are written here and not in the table because they are the
  // same for each rank.
  EXPECT_EQ(std::pair(cloth.min, cloth.max), std::pair(1001, 1004));
  EXPECT_EQ(std::pair(racket.min, racket.max), std::pair(1001, 1005));
  EXPECT_EQ(std::pair(hair.min, hair.max), std::pair(1001, 1007));
  EXPECT_EQ(std::pair(name.min, name.max), std::pair(0, 38)) << "the last of 40 names is never drawn";
}

// Trophy bands meet without a gap or overlap, 249 to 250, 999 to 1000 and 2999 to 3000. Technic
// and agility share their limits up to Rank3; in Rank4 agility stops at 119 and technic at 124.
INSTANTIATE_TEST_SUITE_P(EnemyRules, EnemyRulesOpponent,
                         ::testing::Values(BandCase{RoleRank::Rank1, 30, 39, 35, 44, 35, 44, 0, 249},
                                           BandCase{RoleRank::Rank2, 40, 59, 45, 59, 45, 59, 250, 999},
                                           BandCase{RoleRank::Rank3, 60, 119, 60, 99, 60, 99, 1000, 2999},
                                           BandCase{RoleRank::Rank4, 120, 159, 100, 124, 100, 119, 3000, 7999}),
                         [](const auto& p) { return std::string(enumName(p.param.rank)); });

// The mirror's calls below stand in the order in which the rule must draw: the name first, the
// hair last. A swapped or extra draw shifts the values after it.
TEST(EnemyRules, OpponentDrawOrderAndShortNameLists) {
  eng::Random r(5), mirror(5);
  const EnemyRoleDraw d = EnemyRules::DrawEnemyRole(RoleRank::Rank2, 10, r);
  // The upper bound is exclusive, so ten names give an index from 0 to 8.
  EXPECT_EQ(d.nameIndex, static_cast<size_t>(mirror.range(0, 9)));
  EXPECT_EQ(d.maxendurance, mirror.range(40, 60));
  EXPECT_EQ(d.technic, mirror.range(45, 60));
  EXPECT_EQ(d.agility, mirror.range(45, 60));
  EXPECT_EQ(d.Trophy, mirror.range(250, 1000));
  EXPECT_EQ(d.clothid, mirror.range(1001, 1005));
  EXPECT_EQ(d.racketid, mirror.range(1001, 1006));
  EXPECT_EQ(d.hairid, mirror.range(1001, 1008));

  eng::Random s(1);
  // Leaving out the last name would leave a single-name list with nothing to pick, yet index 0 is
  // expected; an empty list gives no index.
  EXPECT_EQ(EnemyRules::DrawEnemyRole(RoleRank::Rank1, 1, s).nameIndex, 0u);
  EXPECT_EQ(EnemyRules::DrawEnemyRole(RoleRank::Rank1, 0, s).nameIndex, std::nullopt);
}

TEST(EnemyRules, MakeEnemyRoleFillsAFreshRecordAndKeepsTheName) {
  const std::vector<std::string> names{"Ann", "Bo", "Cy"};
  eng::Random r(8), mirror(8);
  const RoleInfoClass role = EnemyRules::MakeEnemyRole(RoleRank::Rank3, names, r);
  // Called with the mirror, this yields the same draws that MakeEnemyRole made from r, and so
  // serves as the expected record.
  const EnemyRoleDraw d = EnemyRules::DrawEnemyRole(RoleRank::Rank3, names.size(), mirror);
  EXPECT_EQ(role.name, names[*d.nameIndex]);
  // Index 2 is the last of three names and is left out of the draw.
  EXPECT_NE(role.name, "Cy");
  EXPECT_EQ(role.maxendurance, d.maxendurance);
  EXPECT_EQ(role.endurance, role.maxendurance) << "stamina starts full";
  EXPECT_EQ(role.Trophy, d.Trophy);
  EXPECT_EQ(role.rank(), RoleRank::Rank3) << "the opponent is in the player's band";
  EXPECT_EQ(role.hairid, d.hairid);
  EXPECT_FALSE(role.isplayer);
  // Equal next values show that building the record took nothing from the source beyond the draws
  // of DrawEnemyRole.
  EXPECT_EQ(r.next(), mirror.next());
}

}  // namespace
