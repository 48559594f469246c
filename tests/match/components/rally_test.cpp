// Rallies on a running match scene: where a shuttlecock comes down decides the point, the net
// stops it dead, and the opponent's states, returns, forced misses and jump permission follow its
// rank.
#include <gtest/gtest.h>

#include "match/enemy_ai.h"
#include "match/match_autoplay.h"
#include "match_fixture.h"

namespace {

// One staged drop: the z it comes down at, who gets the point, and whether the out marker shows.
// The two flags are separate because the marker does not settle the point: at z 4.82 it shows and
// the player still scores. The name becomes the test's suffix, so it must be unique and hold only
// letters, digits or underscores.
struct LandingCase {
  const char* name;
  float z;
  bool playerScores;
  bool outMarker;
};

class RallyLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(RallyLanding, ZBandDecidesThePoint) {
  const LandingCase& c = GetParam();
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  f.StartRally();
  // Each row uses the same height and the same direction, Left, so the landing z alone can explain
  // a different result.
  BadmintonballController& b = f.Stage({CourtLayout::kRoleLineX, 0.72f, c.z}, BallDirection::Left, true);
  b.gameObject().setName("Landing");
  ASSERT_TRUE(f.until([&] { return !b.isactive; }, 1));
  EXPECT_EQ(f.gc().playerscore, c.playerScores ? 1 : 0);
  EXPECT_EQ(f.gc().comscore, c.playerScores ? 0 : 1);
  EXPECT_EQ(f.hud.outMarkers, c.outMarker ? 1 : 0);
  EXPECT_TRUE(GameController::gamestop);
  // Landed shuttlecocks go 2 s later (as the next serve's appears).
  auto landedBalls = [&] {
    int n = 0;
    // The next serve's shuttlecock may carry the same tag, so only those with the name given above
    // are counted; each match adds one.
    for (eng::GameObject* o : f.engine.findAllWithTag("Ball")) n += o->name() == "Landing";
    return n;
  };
  // The two waits bracket the 2 s delay: at 60 frames a second it is 120 frames, so the
  // shuttlecock is still there after 114 and gone after 124.
  f.frames(114);
  EXPECT_EQ(landedBalls(), 1);
  f.frames(10);
  EXPECT_EQ(landedBalls(), 0);
}

// The rows sit tightly around the edges of the bands: 4.8 is plainly in, 4.82 still scores but
// with the marker, 4.9 is out. At the other end -8.6 is in and -8.7 is out. Moving a court limit
// by a few hundredths can therefore flip a row.
INSTANTIATE_TEST_SUITE_P(Bands, RallyLanding,
                         ::testing::Values(LandingCase{"LongOfTheOpponentsCourt", 4.9f, false, true},
                                           LandingCase{"BandBehindTheOpponentsLine", 4.82f, true, true},
                                           LandingCase{"OpponentsCourtDeep", 4.8f, true, false},
                                           LandingCase{"OpponentsCourtMid", 0.5f, true, false},
                                           LandingCase{"PlayersCourtFront", -3.0f, false, false},
                                           LandingCase{"PlayersCourtDeep", -8.6f, false, false},
                                           LandingCase{"LongOfThePlayersCourt", -8.7f, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RallyTest, TheNetStopsAShuttlecockDeadOnEitherSide) {
  for (const float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir > 0 ? "from the player's side" : "from the opponent's side");
    MatchFixture f(GameModel::Battle);
    f.frames(1);
    f.StartRally();
    // The sign in dir mirrors the whole setup: for 1 the shuttlecock starts 0.6 before the net and
    // flies toward larger z, for -1 it starts 0.6 beyond it and flies back.
    BadmintonballController& b = f.Stage({CourtLayout::kRoleLineX, 1.1f, CourtLayout::kNetZ - dir * 0.6f},
                                         dir > 0 ? BallDirection::Right : BallDirection::Left, true);
    b.thisrigidbody->setVelocity({0, 1.0f, dir * 7});
    // The greatest distance past the net in the direction of flight. It starts at 0 and positions
    // before the net give negative values, so it grows only if the shuttlecock crosses. It is
    // sampled inside the wait because the final position alone would not show a crossing followed
    // by a bounce back.
    float furthest = 0;
    ASSERT_TRUE(f.until(
        [&] {
          furthest = std::max(furthest, dir * (b.transform().position().z - CourtLayout::kNetZ));
          return !b.isactive;
        },
        2));
    EXPECT_LT(furthest, 0.1f) << "it never got through";
    EXPECT_NEAR(b.transform().position().z, CourtLayout::kNetZ, 0.12f) << "it dropped where it was";
    // It fell on the striker's side: the other side scores.
    EXPECT_EQ(f.gc().comscore, dir > 0 ? 1 : 0);
    EXPECT_EQ(f.gc().playerscore, dir > 0 ? 0 : 1);
  }
}

TEST(RallyTest, AShuttlecockFallingOnTheTapeDropsOffItAndThePointIsPlayed) {
  struct Case {
    // Where it is dropped, which way it was last struck, and who should score. At exactly the
    // net's z the direction decides: struck Right, it falls back on the player's side and the
    // computer scores. At 0.02 before the net it falls on the player's side too, although struck
    // Left.
    float z;
    BallDirection dir;
    bool playerScores;
  };
  // Right over the net it drops back to the striker's side; otherwise to the side it is on.
  for (const Case& c :
       {Case{CourtLayout::kNetZ, BallDirection::Right, false}, Case{CourtLayout::kNetZ, BallDirection::Left, true},
        Case{CourtLayout::kNetZ - 0.02f, BallDirection::Left, false},
        Case{CourtLayout::kNetZ + 0.02f, BallDirection::Right, true}}) {
    SCOPED_TRACE("z " + std::to_string(c.z));
    MatchFixture f(GameModel::Battle);
    f.frames(1);
    f.StartRally();
    BadmintonballController& b = f.Stage({CourtLayout::kRoleLineX, CourtLayout::kNetTop + 0.3f, c.z}, c.dir, true);
    // The time limit is part of the test: a shuttlecock that came to rest on the tape would stay
    // active and fail here.
    ASSERT_TRUE(f.until([&] { return !b.isactive; }, 3)) << "still on the tape at y " << b.transform().position().y;
    EXPECT_EQ(f.gc().playerscore, c.playerScores ? 1 : 0);
    EXPECT_EQ(f.gc().comscore, c.playerScores ? 0 : 1);
  }
}

TEST(RallyTest, OpponentChasesReturnsWaitsAndStopsWhenTheMatchEnds) {
  MatchFixture f(GameModel::Battle, 1001, 3, RoleRank::Rank2);
  MatchAutoplay::enabled = true;
  f.frames(1);
  EnemyAI& ai = *f.gc().enemyai;
  ASSERT_EQ(ai.enemyState, EnemyState::Wait) << "the player serves first";
  // Through live rallies until the opponent has returned a shuttlecock: every player's stroke
  // sends it chasing, every return of its own sends it home.
  int returns = 0;
  // Strokes are found as changes of direction between two looks, so one long flight counts once.
  // Starting from Left lets the first stroke to the Right count as a change.
  BallDirection last = BallDirection::Left;
  ASSERT_TRUE(f.until(
      [&] {
        if (BadmintonballController* b = BadmintonballController::ReturnActiveBall()) {
          // (A jump stroke is answered by the opponent's reflex instead, without a chase.)
          const bool ground = b->behittype == HitType::LightHit || b->behittype == HitType::HardHit;
          if (b->direction == BallDirection::Right && last == BallDirection::Left && ground) {
            EXPECT_EQ(ai.enemyState, EnemyState::FindBallAndHit);
          }
          if (b->direction == BallDirection::Left && last == BallDirection::Right) {
            // Counted only on the turn from Right to Left, which is the opponent sending a
            // shuttlecock back.
            ++returns;
            EXPECT_EQ(ai.enemyState, EnemyState::Wait);
          }
          last = b->direction;
        }
        return returns >= 3;
      },
      120));
  // Each return adds one to this count and a forced miss would clear it. Rank2 starts to miss at a
  // count of 9, so three returns must leave exactly 3.
  EXPECT_EQ(ai.successhitcount, 3);
  // Waiting, it walks back home (z 0.6..1).
  MatchAutoplay::enabled = false;
  // The court is emptied and the serve flag taken down before the state is set, so the walk home
  // is the one thing asked of the opponent. It then starts at 3.5, well outside the home range, so
  // ending inside it proves it moved.
  f.gc().ClearBall();
  f.frames(1);
  ai.serveball = false;
  ai.ChangeState(EnemyState::Wait);
  f.PlaceEnemy(3.5f);
  f.frames(120);
  EXPECT_GE(ai.transform().position().z, 0.6f - 0.05f);
  EXPECT_LE(ai.transform().position().z, 1.0f + 0.05f);

  f.gc().SimComWinChampionMatch();
  EXPECT_EQ(ai.enemyState, EnemyState::DoNothing);
  f.PlaceEnemy(3.5f);
  // Written straight to the field, past ChangeState, so that the end of the match itself must hold
  // the opponent still.
  ai.enemyState = EnemyState::Wait;  // even told to go home, nothing runs once the match is over
  f.frames(30);
  EXPECT_FLOAT_EQ(ai.transform().position().z, 3.5f);
}

// The opponent's hit frame on a still shuttlecock in its window, `trials` times; how many strokes
// it skipped (forced misses).
int ForcedMisses(MatchFixture& f, int successhitcount, int trials) {
  EnemyAI& ai = *f.gc().enemyai;
  int skipped = 0;
  for (int i = 0; i < trials; ++i) {
    // Staged as a shot to the Right, 0.4 from the opponent on the net's side. A stroke turns it
    // Left, so a direction still Right after the hit frame means the stroke was skipped.
    BadmintonballController& b =
        f.Stage({CourtLayout::kRoleLineX, 1.5f, CourtLayout::kEnemyHomeZ - 0.4f}, BallDirection::Right);
    // This flag is static and shared by the trials, so it is set again each time, as are the
    // stamina and the count. Otherwise one trial's outcome would leak into the next.
    BadmintonballController::canhit = true;
    EnemyInfo::enemyinfo->endurance = EnemyInfo::enemyinfo->truemaxendurance();
    ai.successhitcount = successhitcount;
    f.PlaceEnemy(CourtLayout::kEnemyHomeZ);  // it walks home between trials
    ai.targetball = &b;
    ai.hittype = HitType::LightHit;
    ai.enemyState = EnemyState::FindBallAndHit;
    ai.NormalHitEvent();
    if (b.direction == BallDirection::Right) {
      ++skipped;
      EXPECT_EQ(ai.successhitcount, 0) << "a forced miss starts the count again";
    } else {
      EXPECT_EQ(ai.successhitcount, successhitcount + 1);
    }
    // One shuttlecock per trial: the old one is destroyed and a frame run before another is
    // staged.
    f.engine.destroy(&b.gameObject());
    f.frames(1);
  }
  return skipped;
}

// For a rank, the count of successful returns at which misses begin, and the m of its "one in m"
// chance from there on.
struct MissCase {
  RoleRank rank;
  int threshold;
  int m;
};

class RallyForcedMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(RallyForcedMiss, NoneBeforeTheThresholdThenAboutOneInM) {
  const MissCase& c = GetParam();
  MatchFixture f(GameModel::Battle, 1001, 11, c.rank);
  f.frames(1);
  f.StartRally();
  f.PlaceEnemy(CourtLayout::kEnemyHomeZ);
  ASSERT_EQ(EnemyInfo::enemyinfo->rank(), c.rank);
  // One below the threshold must give no miss at all, so this check is exact, while the next one
  // is statistical.
  EXPECT_EQ(ForcedMisses(f, c.threshold - 1, 100), 0);
  const int trials = 600;
  const int skipped = ForcedMisses(f, c.threshold, trials);
  const double expected = double(trials) / c.m;
  // For Rank1, 600 trials at one in 4 give 150 expected misses, and the tolerance is 4 *
  // sqrt(150), about 49, so 102 to 198 pass. The square root of the mean is slightly more than the
  // true spread of such a count, which leaves room for chance.
  EXPECT_NEAR(skipped, expected, 4 * std::sqrt(expected)) << skipped << " of " << trials;
}

INSTANTIATE_TEST_SUITE_P(Ranks, RallyForcedMiss,
                         ::testing::Values(MissCase{RoleRank::Rank1, 6, 4}, MissCase{RoleRank::Rank2, 9, 7},
                                           MissCase{RoleRank::Rank3, 16, 10}, MissCase{RoleRank::Rank4, 21, 15}),
                         [](const auto& p) { return std::string(enumName(p.param.rank)); });

TEST(RallyTest, JumpPermissionIsDrawnFromTheOpponentsRankAndTrophies) {
  struct Row {
    RoleRank rank;
    int trophy;  // 0: as drawn
    int n;
  };
  // The last two rows straddle a limit at 5000 trophies: 4999 gives one in 4, or 500 of 2000
  // draws, and 5000 gives one in 2, or 1000. The tolerances, about 89 and 126, keep the two apart.
  for (const Row& r : {Row{RoleRank::Rank1, 0, 13}, Row{RoleRank::Rank3, 0, 6}, Row{RoleRank::Rank4, 4999, 4},
                       Row{RoleRank::Rank4, 5000, 2}}) {
    SCOPED_TRACE("rank " + std::to_string(static_cast<int>(r.rank)) + " trophies " + std::to_string(r.trophy));
    MatchFixture f(GameModel::Battle, 1001, 5, r.rank);
    f.frames(1);
    if (r.trophy) EnemyInfo::enemyinfo->Trophy = r.trophy;
    EnemyAI& ai = *f.gc().enemyai;
    const int draws = 2000;
    int allowed = 0;
    for (int i = 0; i < draws; ++i) {
      // Entering this state is what draws the permission. Here it is entered again and again
      // without leaving it, and each entry must draw afresh.
      ai.ChangeState(EnemyState::FindBallAndHit);
      allowed += ai.canjumphit;
    }
    const double expected = double(draws) / r.n;
    EXPECT_NEAR(allowed, expected, 4 * std::sqrt(expected));
  }
}

TEST(RallyTest, ABeginnerOpponentMissesOneJumpStrokeInFour) {
  for (const RoleRank rank : {RoleRank::Rank1, RoleRank::Rank2}) {
    MatchFixture f(GameModel::Battle, 1001, 9, rank);
    f.frames(1);
    f.StartRally();
    f.PlaceEnemy(CourtLayout::kEnemyHomeZ);
    const int trials = 400;
    int refused = 0;
    for (int i = 0; i < trials; ++i) {
      BadmintonballController& b =
          f.Stage({CourtLayout::kRoleLineX, 1.5f, CourtLayout::kEnemyHomeZ - 0.4f}, BallDirection::Right);
      // Marks the shuttlecock as sent by a jump stroke, which is what brings in the one in four
      // miss.
      b.behittype = HitType::JumpHit;
      BadmintonballController::canhit = true;
      f.PlaceEnemy(CourtLayout::kEnemyHomeZ);
      // A refusal leaves the direction at Right and clears canhit, which is why canhit is set
      // before each trial. An accepted reply asks for a light hit and must come out as a hard one.
      b.ToLeft(HitType::LightHit);
      if (b.direction == BallDirection::Right) {
        ++refused;
        EXPECT_FALSE(BadmintonballController::canhit);
      } else {
        EXPECT_EQ(b.behittype, HitType::HardHit) << "a jump stroke is answered with a hard ground stroke";
      }
      f.engine.destroy(&b.gameObject());
      f.frames(1);
    }
    // Rank1 should refuse about 100 of 400, give or take 40; Rank2 must not refuse even once.
    if (rank == RoleRank::Rank1)
      EXPECT_NEAR(refused, trials / 4.0, 4 * std::sqrt(trials / 4.0));
    else
      EXPECT_EQ(refused, 0);
  }
}

}  // namespace
