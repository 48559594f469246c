// The player's side on a running match scene: the serve countdown and the held serve through the
// on-screen buttons and the animation's hit frame, each stroke's force row reaching the
// shuttlecock, stamina paid by real strokes, and the tired walk.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "match/enemy_ai.h"
#include "match/player_move.h"
#include "match/rules/stroke_rules.h"
#include "match_fixture.h"

namespace {

// Drives the player's side of a match through the HUD's buttons and reads the outcome from the
// role, the shuttlecock, the stamina and the opponent's state. A press only starts a swing; its
// effect comes at the animation's hit frame, so the tests step frames or wait on a condition after
// it. The stroke tables start a rally, place the role 0.4 behind a motionless shuttlecock and then
// press, which makes a velocity a sure sign of contact. Durations are counted in frames, 60 to the
// second.
constexpr int kFps = 60;

// Any type other than LightHit and HardHit gets the jump button, so a new stroke type needs its
// own case here.
const char* ButtonPath(HitType t) {
  switch (t) {
    case HitType::LightHit:
      return "PlayerControllerUI/LightHitBtn";
    case HitType::HardHit:
      return "PlayerControllerUI/HardHitBtn";
    default:
      return "PlayerControllerUI/JumpHitBtn";
  }
}

// A tap with no frame between press and release, so the caller must step frames before the stroke
// shows. A failed ASSERT returns from this helper alone and the test carries on.
void Press(MatchFixture& f, HitType t) {
  const auto r = f.ui.pressPath(ButtonPath(t));
  ASSERT_TRUE(r.ok) << r.error;
  f.ui.releasePath(ButtonPath(t));
}

// Searches anew at each call, and a shuttlecock still held for a serve is found as well as one in
// flight.
std::vector<eng::GameObject*> Balls(MatchFixture& f) { return f.engine.findAllWithTag("Ball"); }

TEST(PlayerSideTest, ServeIsHeldAfterTwoSecondsAndOnlyAGroundStrokeReleasesIt) {
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  ASSERT_TRUE(PlayerInfo::servevall);
  EXPECT_EQ(f.gc().enemyai->enemyState, EnemyState::Wait);
  EXPECT_FALSE(f.gc().enemyai->serveball);

  // The countdown: no shuttlecock before 2 s, pressing does nothing yet.
  Press(f, HitType::LightHit);
  // With the frame already stepped this makes 111, short of the 120 of the countdown. The wait
  // below allows 30 more, so the shuttlecock has to appear close to 2 s.
  f.frames(2 * kFps - 10);
  EXPECT_TRUE(Balls(f).empty());
  ASSERT_TRUE(f.until([&] { return !Balls(f).empty(); }, 0.5f));
  auto* ball = Balls(f).front()->getComponent<BadmintonballController>();
  EXPECT_FALSE(ball->isactive);
  EXPECT_EQ(ball->gameObject().parent(), &f.player()) << "the held shuttlecock moves with the role";
  EXPECT_FALSE(GameController::gamestop);

  // Holding the serve the role stays within -7.28..-4.15.
  f.ui.pressPath("PlayerControllerUI/MoveForward");
  // The allowed range is only 3.13 long, and 3 s at 3 metres per second would cover 9, so stopping
  // exactly on the limit shows that the role is held there.
  f.frames(3 * kFps);
  EXPECT_FLOAT_EQ(f.player().transform().position().z, -4.15f);
  f.ui.releasePath("PlayerControllerUI/MoveForward");
  f.ui.pressPath("PlayerControllerUI/MoveBack");
  f.frames(3 * kFps);
  EXPECT_FLOAT_EQ(f.player().transform().position().z, -7.28f);
  f.ui.releasePath("PlayerControllerUI/MoveBack");
  // Brings the role back from the rear limit, where the walk left it, before the strokes.
  f.PlacePlayer(-5.5f);

  // A jump stroke spends 8 stamina and serves nothing.
  const float full = f.profile().truemaxendurance();
  Press(f, HitType::JumpHit);
  f.frames(kFps);
  // The 60 frames can also refill up to 1.5, so a cost of 8 shows as a drop of at least 6.5; the
  // bound of 6 leaves room for that.
  EXPECT_LT(f.profile().endurance, full - 6);
  EXPECT_TRUE(PlayerInfo::servevall);
  EXPECT_FALSE(ball->isactive);

  // A light stroke releases and strikes it; the opponent starts chasing.
  f.frames(kFps / 2);
  Press(f, HitType::LightHit);
  // The turn to Right marks the hit frame. Releasing the serve, dropping the parent and waking the
  // opponent are all checked at that same moment.
  ASSERT_TRUE(f.until([&] { return ball->direction == BallDirection::Right; }, 1));
  EXPECT_TRUE(ball->isactive);
  EXPECT_FALSE(PlayerInfo::servevall);
  EXPECT_EQ(ball->gameObject().parent(), nullptr);
  EXPECT_EQ(f.gc().enemyai->enemyState, EnemyState::FindBallAndHit);
  f.frames(10);
  EXPECT_GT(ball->thisrigidbody->velocity().z, 1) << "flying toward the opponent";
}

TEST(PlayerSideTest, ComputerServeShuttlecockAfterTwoSecondsAndSwingThreeSecondsLater) {
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  // Called while the player's own serve is still counting down; the checks below show that this
  // serve is withdrawn.
  f.gc().ComputerServeBall();
  EnemyAI& ai = *f.gc().enemyai;
  EXPECT_EQ(ai.enemyState, EnemyState::DoNothing);
  EXPECT_TRUE(ai.serveball);
  EXPECT_FALSE(PlayerInfo::servevall);
  // The predicate may run once before a frame is stepped, so the count can be one too high. The
  // tolerance of 0.05 s is 3 frames and absorbs that.
  int frames = 0;
  ASSERT_TRUE(f.until([&] { return ++frames, ai.enemyState == EnemyState::ServeBall; }, 3));
  EXPECT_NEAR(frames / 60.0, 2.0, 0.05);
  ASSERT_EQ(Balls(f).size(), 1u);
  auto* ball = Balls(f).front()->getComponent<BadmintonballController>();
  EXPECT_FALSE(ball->isactive);
  EXPECT_EQ(ai.targetball, ball);
  // Restarted so that the second figure runs from the moment the shuttlecock is held, not from the
  // call that began the serve.
  frames = 0;
  ASSERT_TRUE(f.until([&] { return ++frames, ball->isactive; }, 5));
  // The wide tolerance is for the part of the swing that passes before its hit frame, which comes
  // on top of the 3 s.
  EXPECT_NEAR(frames / 60.0, 3.0, 0.5) << "the swing starts 3 s later, the hit frame follows";
  EXPECT_EQ(ball->direction, BallDirection::Left);
  EXPECT_EQ(ai.enemyState, EnemyState::Wait);
  f.frames(5);
  EXPECT_LT(ball->thisrigidbody->velocity().z, -1) << "flying toward the player";
}

TEST(PlayerSideTest, PracticeArmsTheFeederAndSendsTheOpponentAway) {
  MatchFixture f(GameModel::Practice);
  f.frames(1);
  EXPECT_FALSE(f.enemy().activeSelf());
  EXPECT_FALSE(PlayerInfo::servevall);
  // 171 frames so far, 9 short of 3 s, and nothing may have been thrown. The 20 frames after that
  // pass the mark, and exactly one shuttlecock must be there.
  f.frames(3 * kFps - 10);
  EXPECT_TRUE(Balls(f).empty());
  f.frames(20);
  ASSERT_EQ(Balls(f).size(), 1u);
  auto* ball = Balls(f).front()->getComponent<BadmintonballController>();
  f.frames(3);
  EXPECT_LT(ball->thisrigidbody->velocity().z, -1) << "thrown at the player";
}

// A stroke pressed on its button, with a still shuttlecock (no gravity) in the window at `ballZ`:
// the force row shows in the direction of the velocity it gets, its factor in the speed.
struct ForceRow {
  const char* name;
  HitType type;
  // Together with the type this selects the force row; the role is placed 0.4 behind it.
  float ballZ;
  glm::vec3 force;
  // Functions rather than numbers, because T can be read only once the row's fixture exists.
  float (*lo)(float T);  // the factor's draw bounds, T the player's truetechnic (either order)
  float (*hi)(float T);
};

class PlayerSideForceRow : public ::testing::TestWithParam<ForceRow> {};

TEST_P(PlayerSideForceRow, ReachesTheShuttlecockByZAndType) {
  const ForceRow& row = GetParam();
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  f.StartRally();
  f.PlacePlayer(row.ballZ - 0.4f);
  BadmintonballController& b = f.Stage({CourtLayout::kRoleLineX, 1.5f, row.ballZ}, BallDirection::Left);
  Press(f, row.type);
  // The shuttlecock is still and free of gravity, so the first velocity that is not zero comes
  // from the stroke alone.
  ASSERT_TRUE(f.until([&] { return b.thisrigidbody->velocity() != glm::vec3(0); }, 1)) << "the stroke connects";
  EXPECT_EQ(b.direction, BallDirection::Right);
  EXPECT_EQ(b.behittype, row.type);
  const glm::vec3 v = b.thisrigidbody->velocity();
  EXPECT_NEAR(v.x, 0, 1e-4);
  // The random factor scales y and z alike and cancels here, leaving the row's own slope: 400 /
  // 250 = 1.6 for HardDeep, 300 / 231 = about 1.3 for LightForecourt.
  EXPECT_NEAR(v.y / v.z, row.force.y / row.force.z, 0.01);
  const float T = static_cast<float>(f.profile().truetechnic());
  // A force acting for 0.02 s on a mass m gives a speed of force x 0.02 / m. Dividing the measured
  // speed by that leaves the factor drawn for this stroke.
  const float factor = glm::length(v) / (glm::length(row.force) * 0.02f / ShuttleTemplate::kMass);
  // The bounds can change places with T. For LightMidcourt, 1 - T / 600 is the larger one until T
  // is about 27, and 0.9 + T / 500 from there on, hence min and max.
  EXPECT_GT(factor, std::min(row.lo(T), row.hi(T)) - 0.02f);
  EXPECT_LT(factor, std::max(row.lo(T), row.hi(T)) + 0.02f);
}

// At z -7 a hard stroke takes its deep row while a light one takes the forecourt force.
// LightBaseline and LightMidcourt share a force and differ only in the factor: for T = 50, 1 to
// 1.1 against about 0.92 to 1.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerSideForceRow,
                         ::testing::Values(ForceRow{"HardDeep",
                                                    HitType::HardHit,
                                                    -7.0f,
                                                    {0, 400, 250},
                                                    [](float) { return 1.0f; },
                                                    [](float T) { return 1 + T / 800; }},
                                           ForceRow{"HardForecourt",
                                                    HitType::HardHit,
                                                    -4.0f,
                                                    {0, 350, 200},
                                                    [](float) { return 1.0f; },
                                                    [](float) { return 1.07f; }},
                                           ForceRow{"LightBaseline",
                                                    HitType::LightHit,
                                                    -7.5f,
                                                    {0, 300, 300},
                                                    [](float) { return 1.0f; },
                                                    [](float T) { return 1 + T / 500; }},
                                           ForceRow{"LightMidcourt",
                                                    HitType::LightHit,
                                                    -6.5f,
                                                    {0, 300, 300},
                                                    [](float T) { return 1 - T / 600; },
                                                    [](float T) { return 0.9f + T / 500; }},
                                           // Exactly -7 falls to the last row.
                                           ForceRow{"LightExactlySeven",
                                                    HitType::LightHit,
                                                    -7.0f,
                                                    {0, 300, 231},
                                                    [](float T) { return 1 - T / 500; },
                                                    [](float T) { return 0.95f + T / 500; }},
                                           ForceRow{"LightForecourt",
                                                    HitType::LightHit,
                                                    -4.0f,
                                                    {0, 300, 231},
                                                    [](float T) { return 1 - T / 500; },
                                                    [](float T) { return 0.95f + T / 500; }}),
                         [](const auto& p) { return std::string(p.param.name); });

// Stamina paid at the hit frame of a pressed stroke, over 40 frames of standing (+1.5 per second
// before and after the stroke, so +1 in all).
struct StrokeCost {
  const char* name;
  GameModel mode;
  HitType type;
  float start;
  int ball;  // 0 none, 1 coming to the player in the stroke's window, 2 already struck (going away)
  bool connects;
  // Limits for the stamina left after the 40 frames, with the refill of 1 already counted in.
  float endLo, endHi;
};

class PlayerSideStrokeCost : public ::testing::TestWithParam<StrokeCost> {};

TEST_P(PlayerSideStrokeCost, PaidAtTheHitFrame) {
  const StrokeCost& c = GetParam();
  MatchFixture f(c.mode);
  f.frames(1);
  f.StartRally();
  f.PlacePlayer(-5.4f);
  BadmintonballController* b = nullptr;
  if (c.ball) {
    // A jump stroke meets the shuttlecock at 3.2, the ground strokes at 1.5.
    const float y = c.type == HitType::JumpHit ? 3.2f : 1.5f;
    b = &f.Stage({CourtLayout::kRoleLineX, y, -5.0f}, c.ball == 1 ? BallDirection::Left : BallDirection::Right);
  }
  // Set after the setup frames and right before the press, so no earlier refill shifts the
  // starting value.
  f.profile().endurance = c.start;
  Press(f, c.type);
  f.frames(40);
  EXPECT_GE(f.profile().endurance, c.endLo);
  EXPECT_LE(f.profile().endurance, c.endHi);
  if (b) {
    // Nothing else moves the staged shuttlecock, so a velocity of exactly zero means that the
    // swing missed.
    EXPECT_EQ(b->thisrigidbody->velocity() != glm::vec3(0), c.connects);
  }
}

// From 20, a light stroke or a miss costs 3 and ends at 18, a hard one costs 5 and ends at 16, a
// jump costs 8 and ends at 13. Practice waives the cost of a stroke that connects, not of a miss.
// In the rows that start at 2 the stamina falls to 0 at the hit frame and only the frames after it
// refill, so they accept a range up to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerSideStrokeCost,
    ::testing::Values(
        StrokeCost{"WhiffWithNothingComing", GameModel::Battle, HitType::LightHit, 20, 0, false, 17.99f, 18.01f},
        StrokeCost{"WhiffAfterOwnStroke", GameModel::Battle, HitType::HardHit, 20, 2, false, 17.99f, 18.01f},
        StrokeCost{"WhiffInPractice", GameModel::Practice, HitType::LightHit, 20, 0, false, 17.99f, 18.01f},
        StrokeCost{"Light", GameModel::Battle, HitType::LightHit, 20, 1, true, 17.99f, 18.01f},
        StrokeCost{"Hard", GameModel::Battle, HitType::HardHit, 20, 1, true, 15.99f, 16.01f},
        StrokeCost{"Jump", GameModel::Battle, HitType::JumpHit, 20, 1, true, 12.99f, 13.01f},
        // Two left: a hard stroke still connects and leaves nothing; a jump stroke
        // costs 8 all the same, does not connect, and stamina stops at 0.
        StrokeCost{"HardOnTwo", GameModel::Battle, HitType::HardHit, 2, 1, true, 0, 1.01f},
        StrokeCost{"JumpOnTwo", GameModel::Battle, HitType::JumpHit, 2, 1, false, 0, 1.01f},
        StrokeCost{"PracticeIsFree", GameModel::Practice, HitType::JumpHit, 0, 1, true, 0.99f, 1.01f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PlayerSideTest, ATiredPlayerWalksAtOneMetrePerSecondAtMost) {
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  f.StartRally();
  f.PlacePlayer(-7.0f);
  f.ui.pressPath("PlayerControllerUI/MoveForward");
  // One frame for the press to take effect, so that the distance is measured on a role already
  // walking.
  f.frames(1);
  const float z0 = f.player().transform().position().z;
  f.frames(kFps / 2);
  // Half a second of walking, doubled to give metres per second.
  const float rested = (f.player().transform().position().z - z0) * 2;
  // An agility of 30 gives 4 metres per second; the cap of 9 is reached at 180.
  EXPECT_NEAR(rested, std::min(3 + f.profile().trueagility() / 30.0f, 9.0f), 0.1f) << "metres per second, rested";

  f.profile().endurance = 2.9f;
  // The button stays pressed throughout; two frames let the tired state follow from the lowered
  // stamina before it is asserted.
  f.frames(2);
  ASSERT_TRUE(PlayerInfo::tired);
  const float z1 = f.player().transform().position().z;
  f.frames(kFps);
  EXPECT_TRUE(PlayerInfo::tired) << "walking drains what standing would refill";
  // One full second is measured, so the distance is also the speed: it has to lie between 0.9 and
  // 1.
  EXPECT_LE(f.player().transform().position().z - z1, 1.0f + 1e-4f);
  EXPECT_GT(f.player().transform().position().z - z1, 0.9f);
  EXPECT_FLOAT_EQ(f.player().getComponent<eng::Animator>()->GetFloat("Horizontal"), 2);
  EXPECT_FALSE(f.hud.messages.empty()) << "the stamina warning is passed on";

  // Releasing stops the role.
  f.ui.releasePath("PlayerControllerUI/MoveForward");
  // Lets the release take effect first; over the next 10 frames the position may not change at
  // all.
  f.frames(2);
  const float z2 = f.player().transform().position().z;
  f.frames(10);
  EXPECT_FLOAT_EQ(f.player().transform().position().z, z2);
  EXPECT_EQ(PlayerInfo::playerstate, PlayerState::Idle);
}

}  // namespace
