// Skill meters and the special skills on a running match scene: charge and drain timings, the
// stand-still during serves, each skill's ready effect on the role, and the skills that act on
// the shuttlecock (decoys, weight ball, drop with its time freeze, slowing).
#include <gtest/gtest.h>

#include "core/skill.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/player_state_ui.h"
#include "match/player_move.h"
#include "match/time_controller.h"
#include "match/world/role_rig.h"
#include "match_fixture.h"

namespace {

// Steps a match scene frame by frame and checks how a filled skill meter changes the role, the
// shuttlecock and the clock. A meter reaches SkillING by charge or directly through ChangeModel; a
// timed skill then runs out by itself, while the others wait for a stroke to spend them. Meters
// and walking speed are reached through statics, so a test builds its MatchFixture before it
// touches them. For the skills that act on the shuttlecock the order matters: start the rally,
// make the meter ready, then stage and strike.
constexpr int kFps = 60;

// Points into the profile's own list rather than at a copy, so the result must not outlive the
// fixture. An id that is not in the list gives null.
Skill* ProfileSkill(MatchFixture& f, int id) {
  for (Skill& s : *f.profile().playerskilllist)
    if (s.id == id) return &s;
  return nullptr;
}

// Presses and releases with no frame between, so it acts as a tap; the stroke itself follows in
// the frames the caller steps afterwards. A failed ASSERT leaves this function alone: the release
// is skipped and the calling test goes on.
void Press(MatchFixture& f, const char* button) {
  const auto r = f.ui.pressPath(std::string("PlayerControllerUI/") + button);
  ASSERT_TRUE(r.ok) << r.error;
  f.ui.releasePath(std::string("PlayerControllerUI/") + button);
}

// Frames until the meter leaves SkillING, in seconds.
float SecondsReady(MatchFixture& f, RoleStatePanel& panel) {
  // Starting at -1 makes the predicate's first call count as 0 frames, so 1200 frames give 1200 /
  // 60 = 20 s. A meter that never leaves SkillING runs into the 60 s limit and returns a figure
  // that fails the caller's comparison.
  int n = -1;  // frames stepped
  f.until([&] { return ++n, panel.skillmodel() != SkillModel::SkillING; }, 60);
  return n / float(kFps);
}

TEST(MeterSkillTest, TimedSkillsLastTwentySecondsForThePlayerAndThirteenForTheOpponent) {
  MatchFixture f(GameModel::Battle, 1001);
  f.frames(1);
  f.StartRally();
  PlayerStateUI& p = *PlayerStateUI::_instance;
  EnemyStateUI& e = *EnemyStateUI::_instance;
  e.skill = ProfileSkill(f, 1005);
  e.UpdateSkill();
  // Strokes' charge is halved for the player: 58 is 29 units of 30; time fills the rest at one
  // unit per 3 s.
  p.AddSkillprogress(58);
  // The opponent's charge is not halved: 25 stays 25, where the player's 58 became 29.
  e.AddSkillprogress(25);
  EXPECT_FLOAT_EQ(p.skillprogress(), 29);
  EXPECT_FLOAT_EQ(e.skillprogress(), 25);
  // Two seconds add 2/3 of a unit, so the player stands at about 29.67 of 30 and is not ready yet.
  // The last third takes one more second, inside the 1.5 s allowed below. The opponent goes from
  // 25 to 26 in the same 3 s.
  f.frames(2 * kFps);
  EXPECT_EQ(p.skillmodel(), SkillModel::SkillCD);
  ASSERT_TRUE(f.until([&] { return p.skillmodel() == SkillModel::SkillING; }, 1.5f));
  EXPECT_EQ(e.skillmodel(), SkillModel::SkillING) << "26 units for the opponent";
  EXPECT_FLOAT_EQ(PlayerMove::movespeed, 6) << "the speed skill's ready effect";
  const float player = SecondsReady(f, p);
  EXPECT_NEAR(player, 20, 0.05);
  EXPECT_FLOAT_EQ(PlayerMove::movespeed, 3);
  EXPECT_FLOAT_EQ(p.skillprogress(), 0);

  // The opponent's first ready spell ran out while the player's 20 s were being measured, so the
  // state is entered again to time it from its start.
  e.ChangeModel(SkillModel::SkillING);
  EXPECT_NEAR(SecondsReady(f, e), 13, 0.05);
}

TEST(MeterSkillTest, MetersStandStillWhileAnyServeIsAwaited) {
  MatchFixture f(GameModel::Battle, 1002);
  PlayerStateUI& p = *PlayerStateUI::_instance;
  EnemyStateUI& e = *EnemyStateUI::_instance;
  // The player's serve: countdown, then the held shuttlecock.
  f.frames(4 * kFps);
  // Four seconds reach past the 2 s countdown, so the zeros below cover both the wait and the held
  // shuttlecock.
  ASSERT_TRUE(PlayerInfo::servevall);
  EXPECT_FLOAT_EQ(p.skillprogress(), 0);
  EXPECT_FLOAT_EQ(e.skillprogress(), 0);
  // The computer's serve, pending and then held.
  f.gc().ClearBall();
  f.gc().ComputerServeBall();
  // The computer takes the shuttlecock after 2 s and swings about 3 s later, so 4 s ends while the
  // serve is still held.
  f.frames(4 * kFps);
  ASSERT_EQ(f.gc().enemyai->enemyState, EnemyState::ServeBall);
  EXPECT_FLOAT_EQ(p.skillprogress(), 0);
  EXPECT_FLOAT_EQ(e.skillprogress(), 0);
  // In the rally both charge at one unit per 3 s.
  f.gc().ClearBall();
  f.frames(1);
  // Takes the opponent out of ServeBall, the state asserted above, before the rally in which the
  // meters are expected to move.
  f.gc().enemyai->ChangeState(EnemyState::Wait);
  f.StartRally();
  f.frames(3 * kFps);
  // 3 s at one unit per 3 s is 1 unit. The tolerance of 0.02 units is 0.06 s, between three and
  // four frames.
  EXPECT_NEAR(p.skillprogress(), 1, 0.02);
  EXPECT_NEAR(e.skillprogress(), 1, 0.02);
}

// One skill and what its ready state must show. The name becomes the test's suffix, so it has to
// be unique and made of letters and digits; timed tells whether SkillING ends without a stroke.
struct ReadyEffect {
  const char* name;
  int skill;
  bool footHalos, racketHalo;
  float movespeed;
  bool timed;
};

class MeterSkillReady : public ::testing::TestWithParam<ReadyEffect> {};

TEST_P(MeterSkillReady, ShowsOnTheRoleAndLastsAsTheSkillSays) {
  const ReadyEffect& r = GetParam();
  MatchFixture f(GameModel::Battle, r.skill);
  f.frames(1);
  f.StartRally();
  PlayerStateUI& p = *PlayerStateUI::_instance;
  ASSERT_EQ(p.skillId(), r.skill) << "the equipped skill";
  const RoleRig& rig = *f.player().getComponent<RoleRig>();
  // Skips the charging. The halos and the speed are read with no frame stepped in between, so the
  // change of state itself must apply them.
  p.ChangeModel(SkillModel::SkillING);
  EXPECT_EQ(rig.foothalo1->activeSelf(), r.footHalos);
  EXPECT_EQ(rig.foothalo2->activeSelf(), r.footHalos);
  EXPECT_EQ(rig.rackethalo->activeSelf(), r.racketHalo);
  EXPECT_FLOAT_EQ(PlayerMove::movespeed, r.movespeed);
  // 25 s outlasts the player's 20 s. The 5 s left over add less than 2 of the 30 units, so a timed
  // skill is found in SkillCD and not ready a second time.
  f.frames(25 * kFps);
  EXPECT_EQ(p.skillmodel(), r.timed ? SkillModel::SkillCD : SkillModel::SkillING) << "an unused skill stays ready";
  if (r.timed) {
    EXPECT_FALSE(rig.foothalo1->activeSelf());
    EXPECT_FALSE(rig.rackethalo->activeSelf());
  }
}

// The two timed skills light the feet and the four that wait for a stroke light the racket. Only
// the first row changes the walking speed, from 3 to 6.
INSTANTIATE_TEST_SUITE_P(Skills, MeterSkillReady,
                         ::testing::Values(ReadyEffect{"Speed", 1001, true, false, 6, true},
                                           ReadyEffect{"WeightBall", 1002, false, true, 3, false},
                                           ReadyEffect{"Clone", 1003, false, true, 3, false},
                                           ReadyEffect{"Drop", 1004, false, true, 3, false},
                                           ReadyEffect{"Stamina", 1005, true, false, 3, true},
                                           ReadyEffect{"Slowing", 1006, false, true, 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MeterSkillTest, TheStaminaSkillHalvesLossesOnly) {
  MatchFixture f(GameModel::Battle, 1005);
  f.frames(1);
  f.StartRally();
  PlayerStateUI::_instance->ChangeModel(SkillModel::SkillING);
  f.profile().endurance = 20;
  Press(f, "LightHitBtn");  // a swing at nothing: 3, halved
  f.frames(40);             // and 40 frames of standing: +1, not halved
  // The sum is 19.5. An unhalved loss would give 18 and a halved refill 19, both far outside the
  // tolerance.
  EXPECT_NEAR(f.profile().endurance, 20 - 1.5f + 1, 0.01);
}

// A ground stroke of the player on a still shuttlecock at z -5 (no gravity until struck).
BadmintonballController& GroundStroke(MatchFixture& f, const char* button = "LightHitBtn", float y = 1.5f) {
  // The role stands 0.4 behind the shuttlecock, on the side away from the net, so the swing meets
  // it in front.
  f.PlacePlayer(-5.4f);
  BadmintonballController& b = f.Stage({CourtLayout::kRoleLineX, y, -5.0f}, BallDirection::Left);
  Press(f, button);
  EXPECT_TRUE(f.until([&] { return b.direction == BallDirection::Right; }, 1));
  // The shuttlecock hung still until the swing reached it; from here its flight needs gravity to
  // follow a real arc.
  b.thisrigidbody->useGravity = true;
  return b;
}

// Finds decoys by tag, so one that has lost the "Ball" tag is missing here even while its object
// still exists.
std::vector<BadmintonballController*> Decoys(MatchFixture& f) {
  std::vector<BadmintonballController*> out;
  for (eng::GameObject* o : f.engine.findAllWithTag("Ball"))
    if (auto* b = o->getComponent<BadmintonballController>(); b->balltype == BallType::Cloneball) out.push_back(b);
  return out;
}

TEST(MeterSkillTest, TheCloneSkillLaunchesTwoDecoysThatTheNextGroundStrokeRetires) {
  MatchFixture f(GameModel::Battle, 1003);
  f.frames(1);
  f.StartRally();
  PlayerStateUI& p = *PlayerStateUI::_instance;
  p.ChangeModel(SkillModel::SkillING);
  GroundStroke(f);
  EXPECT_EQ(p.skillmodel(), SkillModel::SkillCD) << "spent";
  EXPECT_EQ(p.skillprogress(), 0.0f) << "the stroke that fires the skill charges nothing";
  std::vector<BadmintonballController*> decoys = Decoys(f);
  ASSERT_EQ(decoys.size(), 2u);
  f.frames(2);
  for (BadmintonballController* d : decoys) {
    EXPECT_EQ(d->direction, BallDirection::Right);
    EXPECT_GT(d->thisrigidbody->velocity().z, 1) << "launched toward the opponent";
  }
  // The opponent draws its target among every shuttlecock tagged "Ball": decoys included.
  int chasedDecoy = 0;
  // Two decoys and one real shuttlecock drawn evenly would give about 40 decoys in 60 draws. The
  // upper bound also requires that the real one is picked at least once.
  for (int i = 0; i < 60; ++i) {
    f.gc().enemyai->ChangeState(EnemyState::FindBallAndHit);
    chasedDecoy += f.gc().enemyai->targetball->balltype == BallType::Cloneball;
  }
  EXPECT_GT(chasedDecoy, 20);
  EXPECT_LT(chasedDecoy, 60);
  // The player's next ground stroke re-tags them; they are gone 2 s after their launch.
  f.frames(kFps);  // the stroke's animation ends
  ASSERT_EQ(Decoys(f).size(), 2u) << "still flying";
  // The meter is in SkillCD by now, so this stroke retires the old decoys without launching new
  // ones.
  GroundStroke(f);
  EXPECT_TRUE(Decoys(f).empty());
  for (BadmintonballController* d : decoys) EXPECT_EQ(d->gameObject().tag(), "Untagged") << "no longer a target";
  // The name lets alive() count the decoys by lookup, since these pointers must not be followed
  // once the objects are destroyed.
  for (BadmintonballController* d : decoys) d->gameObject().setName("Decoy");
  auto alive = [&] {
    int n = 0;
    for (eng::GameObject* o : f.engine.findAllWithTag("Untagged")) n += o->name() == "Decoy";
    return n;
  };
  EXPECT_EQ(alive(), 2);
  // 2 + 60 + 60 frames and the second swing add up to more than the 120 frames a decoy lives.
  f.frames(kFps);
  EXPECT_EQ(alive(), 0) << "decoys live 2 s";
  // Decoys never score.
  EXPECT_EQ(f.gc().playerscore + f.gc().comscore, f.hud.playerPoints + f.hud.comPoints);
}

TEST(MeterSkillTest, AJumpStrokeWithTheWeightBallReadyIsASuperJumpStroke) {
  // Indexed by ready: 0 holds the plain jump stroke's speed, 1 the super one's.
  float speeds[2];
  for (const bool ready : {false, true}) {
    MatchFixture f(GameModel::Battle, 1002);
    f.frames(1);
    f.StartRally();
    PlayerStateUI& p = *PlayerStateUI::_instance;
    if (ready) p.ChangeModel(SkillModel::SkillING);
    f.PlacePlayer(-5.4f);
    BadmintonballController& b = f.Stage({CourtLayout::kRoleLineX, 3.2f, -5.0f}, BallDirection::Left);
    Press(f, "JumpHitBtn");
    // Gravity stays off here, so the first velocity that is not zero is the launch itself, with
    // nothing bending its direction.
    ASSERT_TRUE(f.until([&] { return b.thisrigidbody->velocity() != glm::vec3(0); }, 1.5f));
    speeds[ready] = glm::length(b.thisrigidbody->velocity());
    EXPECT_EQ(b.behittype, ready ? HitType::SuperJumpHit : HitType::JumpHit);
    EXPECT_EQ(f.hud.shakes, ready ? 1 : 0);
    EXPECT_EQ(p.skillmodel(), SkillModel::SkillCD);
    // Aimed at (1.96, 1.12106, 4.3).
    const glm::vec3 aim =
        glm::normalize(glm::vec3(1.96f, 1.12106f, 4.3f) - glm::vec3(CourtLayout::kRoleLineX, 3.2f, -5.0f));
    // A dot product above 0.999 allows about 2.5 degrees off the aim.
    EXPECT_GT(glm::dot(glm::normalize(b.thisrigidbody->velocity()), aim), 0.999f);
  }
  EXPECT_NEAR(speeds[1] / speeds[0], 1000.0f / 800.0f, 0.02f);
}

TEST(MeterSkillTest, TheDropSkillFreezesTimeDivesAndTheTimeRecoversInTwelveFrames) {
  MatchFixture f(GameModel::Battle, 1004, 21);
  f.frames(1);
  f.StartRally();
  PlayerStateUI& p = *PlayerStateUI::_instance;
  p.ChangeModel(SkillModel::SkillING);
  BadmintonballController& b = GroundStroke(f, "HardHitBtn");
  ASSERT_TRUE(f.until([&] { return f.engine.time().timeScale() == 0; }, 3)) << "the freeze past the net line";
  EXPECT_GT(b.transform().position().z, -1.8f);
  EXPECT_EQ(p.skillmodel(), SkillModel::SkillCD);
  EXPECT_TRUE(f.gc().pausest);
  int frames = -1;  // frames stepped
  ASSERT_TRUE(f.until([&] { return ++frames, !f.gc().pausest; }, 1));
  EXPECT_EQ(frames, 12);
  // 1.2 is where the recovery ends, whatever the scale was before: the slowing test, which has no
  // freeze, reads 1.0.
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 1.2f) << "recovers to match speed";
  // The dive: (0, -200, 300) x 2 from rest.
  f.frames(2);
  const glm::vec3 v = b.thisrigidbody->velocity();
  EXPECT_LT(v.y, 0);
  EXPECT_GT(v.z, 0);

  // The spare copy of the freeze recovers the same way.
  TimeController::StartTimePause();
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0);
  f.frames(12);
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 1.2f);
  EXPECT_FALSE(TimeController::timepause);
}

TEST(MeterSkillTest, TheSlowingSkillHalvesTheSpeedPastTheNetLine) {
  MatchFixture f(GameModel::Battle, 1006, 4);
  f.frames(1);
  f.StartRally();
  PlayerStateUI& p = *PlayerStateUI::_instance;
  p.ChangeModel(SkillModel::SkillING);
  BadmintonballController& b = GroundStroke(f, "HardHitBtn");
  float before = 0;
  ASSERT_TRUE(f.until(
      [&] {
        // Checked before the speed is stored, so before keeps the last value from ahead of the
        // slowing and not the halved one.
        if (p.skillmodel() == SkillModel::SkillCD) return true;
        before = b.thisrigidbody->velocity().z;
        return false;
      },
      3));
  EXPECT_GT(b.transform().position().z, -1.8f);
  // The tolerance is 5% of the earlier speed: from 8, anything between 3.6 and 4.4 passes.
  EXPECT_NEAR(b.thisrigidbody->velocity().z, before / 2, 0.05f * before);
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f) << "no freeze";
}

}  // namespace
