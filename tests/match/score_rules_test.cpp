/*
 * Checks how a match is scored and set up: points, games, the end-of-match decision, serving, the
 * continue offer, championship results, the time freeze and camera values per screen size. Scoring
 * tests either spell out a sequence of points for Play, which feeds AddPoint and Evaluate in turn,
 * or fill a MatchScore by hand to reach a state directly. The rules change that score in place, so
 * the tests read both the returned result and the score afterwards. Random choices are checked
 * against a second generator with the same seed.
 */
#include "match/rules/score_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/random.h"
#include "match/rules/camera_adapt_rules.h"
#include "match/rules/match_setup_rules.h"
#include "match/rules/time_freeze.h"

namespace {

// Plays "P" (player) and "C" (computer) points; stops evaluating once the match is decided.
struct Played {
  MatchScore score;
  PointResult last;
  Verdict verdict;
};

// Evaluate runs after each point because it acts on the score too: it spends the continue chance
// on the point that brings 1-2 in games. The start score is taken by value, so a caller's own
// score stays as it was. A character other than 'P' counts as a computer point.
Played Play(const std::string& points, MatchScore start = {}) {
  Played p{start, {}, {}};
  for (char c : points) {
    p.last = ScoreRules::AddPoint(p.score, c == 'P' ? Side::Player : Side::Computer);
    p.verdict = ScoreRules::Evaluate(p.score);
  }
  return p;
}

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// The expected numbers are what the board shows after the last point, so a won game appears as 0-0
// plus one game. TenAllThenTwelveTen goes 4-0, 4-4, then six PC pairs to 10-10; 11-10 is not
// enough, and 12-10 closes the game.
struct GameCase {
  const char* name;
  std::string points;
  int playerscore, comscore, playerbigscore, combigscore;
  bool gameWonOnLast;
};

class ScoreRulesGame : public ::testing::TestWithParam<GameCase> {};

// A game needs at least five points and a lead of two. PCPCPCPCPP reaches 4-4, then 5-4, where the
// game goes on, then 6-4, which wins it.
TEST_P(ScoreRulesGame, PointsAndGames) {
  const GameCase& c = GetParam();
  const Played p = Play(c.points);
  EXPECT_EQ(p.score.playerscore, c.playerscore);
  EXPECT_EQ(p.score.comscore, c.comscore);
  EXPECT_EQ(p.score.playerbigscore, c.playerbigscore);
  EXPECT_EQ(p.score.combigscore, c.combigscore);
  EXPECT_EQ(p.last.gameWon, c.gameWonOnLast);
}

// From 4-4 to deuce scores; the board never holds a winning score: a won game reads 0-0.
INSTANTIATE_TEST_SUITE_P(
    ScoreRules, ScoreRulesGame,
    ::testing::Values(
        GameCase{"FiveLove", "PPPPP", 0, 0, 1, 0, true}, GameCase{"FourAll", "PCPCPCPC", 4, 4, 0, 0, false},
        GameCase{"FiveFourGoesOn", "PCPCPCPCP", 5, 4, 0, 0, false},
        GameCase{"SixFourWins", "PCPCPCPCPP", 0, 0, 1, 0, true},
        GameCase{"FiveThreeWins", "PPPCCCPP", 0, 0, 1, 0, true},
        GameCase{"TenAllThenTwelveTen", Repeat('P', 4) + Repeat('C', 4) + "PCPCPCPCPCPC" + "PP", 0, 0, 1, 0, true},
        GameCase{"ElevenTenGoesOn", Repeat('P', 4) + Repeat('C', 4) + "PCPCPCPCPCPC" + "P", 11, 10, 0, 0, false},
        GameCase{"ComputerGame", "CCCCC", 0, 0, 0, 1, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScoreRules, PointSoundsBySide) {
  MatchScore s;
  EXPECT_EQ(ScoreRules::AddPoint(s, Side::Player).soundEffect, 8);
  EXPECT_TRUE(s.lastplayerwin);
  EXPECT_EQ(ScoreRules::AddPoint(s, Side::Computer).soundEffect, 3);
  EXPECT_FALSE(s.lastplayerwin);
}

// The fields ending in After tell what Evaluate must leave behind in the score. Two rows show a
// change: the give-up marker of 3 computer games is rewritten to 2, and 1-2 with the chance
// unspent clears replaychance.
struct EvaluateCase {
  const char* name;
  int playerbigscore, combigscore;
  bool replaychance;
  MatchDecision decision;
  int combigscoreAfter;
  bool replaychanceAfter;
  bool over;
  std::optional<GameOverModel> panel;
};

class ScoreRulesEvaluate : public ::testing::TestWithParam<EvaluateCase> {};

// Points stay at their defaults, so games and the chance alone decide. At 0-2 the computer wins
// outright even with the chance unspent; at 1-2 the chance decides between OfferContinue and
// ComputerWon.
TEST_P(ScoreRulesEvaluate, Decision) {
  const EvaluateCase& c = GetParam();
  MatchScore s;
  s.playerbigscore = c.playerbigscore;
  s.combigscore = c.combigscore;
  s.replaychance = c.replaychance;
  const Verdict v = ScoreRules::Evaluate(s);
  EXPECT_EQ(v.decision, c.decision);
  EXPECT_EQ(s.combigscore, c.combigscoreAfter);
  EXPECT_EQ(s.replaychance, c.replaychanceAfter);
  // A match with an open continue offer is not over yet, while a give-up ends it without a menu.
  EXPECT_EQ(v.matchOver(), c.over);
  EXPECT_EQ(v.rewardMenu(), c.panel);
  EXPECT_EQ(v.countsWinTask(), c.decision == MatchDecision::PlayerWon);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreRules, ScoreRulesEvaluate,
    ::testing::Values(
        EvaluateCase{"PlayerTwoNil", 2, 0, true, MatchDecision::PlayerWon, 0, true, true, GameOverModel::Win},
        EvaluateCase{"PlayerTwoOne", 2, 1, false, MatchDecision::PlayerWon, 1, false, true, GameOverModel::Win},
        EvaluateCase{"GiveUpMarker", 1, 3, true, MatchDecision::GiveUpBooked, 2, true, true, std::nullopt},
        EvaluateCase{"OneAll", 1, 1, true, MatchDecision::NextRound, 1, true, false, std::nullopt},
        EvaluateCase{"NilTwoNoOffer", 0, 2, true, MatchDecision::ComputerWon, 2, true, true, GameOverModel::Lose},
        EvaluateCase{"OneTwoOffers", 1, 2, true, MatchDecision::OfferContinue, 2, false, false, std::nullopt},
        EvaluateCase{"OneTwoChanceUsed", 1, 2, false, MatchDecision::ComputerWon, 2, false, true, GameOverModel::Lose}),
    [](const auto& p) { return std::string(p.param.name); });

// Inside a game the side that won the last point serves next; after a won game the loser of that
// game serves.
struct ServeCase {
  const char* name;
  std::string points;
  Side server;
  // Number of the game about to start, the finished games plus one, and empty in the middle of a
  // game. PPPPPCCCCC gives 1-1 in games, so banner 3.
  std::optional<int> banner;
};

class ScoreRulesServe : public ::testing::TestWithParam<ServeCase> {};

TEST_P(ScoreRulesServe, NextServer) {
  const ServeCase& c = GetParam();
  const Played p = Play(c.points);
  ASSERT_EQ(p.verdict.decision, MatchDecision::NextRound);
  EXPECT_EQ(p.verdict.round.server, c.server);
  EXPECT_EQ(p.verdict.round.banner, c.banner);
}

INSTANTIATE_TEST_SUITE_P(ScoreRules, ScoreRulesServe,
                         ::testing::Values(ServeCase{"WinnerServesInGame", "PC", Side::Computer, std::nullopt},
                                           ServeCase{"WinnerKeepsServe", "CP", Side::Player, std::nullopt},
                                           ServeCase{"SecondGameLoserServes", "PPPPP", Side::Computer, 2},
                                           ServeCase{"SecondGameAfterComputerGame", "CCCCC", Side::Player, 2},
                                           ServeCase{"ThirdGameLoserServes", "PPPPPCCCCC", Side::Player, 3},
                                           ServeCase{"InsideSecondGame", "PPPPPC", Side::Computer, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

// Follows one score through offer, replay and two new matches, so the order of the steps matters.
// The fifteen points make three 5-0 games: 1-0, 1-1, then 1-2.
TEST(ScoreRules, ContinueOfferedOncePerMatchAndRestoredOnlyByNext) {
  // 1-2 in games: the offer opens once; the video resets to 1-1 with the player serving game 3.
  Played p = Play("PPPPPCCCCCCCCCC");
  ASSERT_EQ(p.verdict.decision, MatchDecision::OfferContinue);
  EXPECT_EQ(p.score.combigscore, 2);
  // Takes the computer's last game back but leaves the chance spent, which is why the same 1-2
  // standing decides the match the next time.
  const RoundStart r = ScoreRules::ContinueAfterVideo(p.score);
  EXPECT_EQ(r.server, Side::Player);
  EXPECT_EQ(r.banner, 3);
  EXPECT_EQ(p.score, (MatchScore{0, 0, 1, 1, false, false}));

  // Losing the replayed third game ends the match: no second offer.
  p = Play("CCCCC", p.score);
  EXPECT_EQ(p.verdict.decision, MatchDecision::ComputerWon);

  // A new match through ToNewGame alone keeps the chance spent...
  ScoreRules::ResetForNewGame(p.score);
  EXPECT_EQ(p.score.playerbigscore + p.score.combigscore + p.score.playerscore + p.score.comscore, 0);
  // Play works on a copy, so after this run p.score still has zero games and a spent chance.
  Played again = Play("PPPPPCCCCCCCCCC", p.score);
  EXPECT_EQ(again.verdict.decision, MatchDecision::ComputerWon);
  // ...while the outcome panel's Next gives the next match its own chance.
  ScoreRules::ResetForNewGame(p.score);
  // A separate call from the reset: ResetForNewGame clears points and games but doesn't touch
  // replaychance.
  ScoreRules::RestoreContinueChance(p.score);
  again = Play("PPPPPCCCCCCCCCC", p.score);
  EXPECT_EQ(again.verdict.decision, MatchDecision::OfferContinue);
}

// Giving up at 1-0 in games sets the computer's games to 2 and keeps the player's one, so the
// result reads as a 1-2 loss. The same score is then recorded both as a group match and as a
// knockout.
TEST(ScoreRules, GiveUpBooksAComputerWinWithThePlayersGames) {
  MatchScore s;
  s.playerbigscore = 1;
  s.playerscore = 3;
  const Verdict v = ScoreRules::GiveUp(s);
  EXPECT_EQ(v.decision, MatchDecision::GiveUpBooked);
  EXPECT_TRUE(v.matchOver());
  EXPECT_EQ(s.combigscore, 2);
  // A group match gives the winner the difference in games, here 2 - 1 = 1, and the loser 0.
  const ChampionRecord group = ScoreRules::RecordChampionResult(s, ChampionShipsSchedule::GroupMatch);
  EXPECT_EQ(group.winner, Side::Computer);
  EXPECT_EQ(group.comGroupScoreGain, 1);
  EXPECT_EQ(group.playerGroupScoreGain, 0);
  const ChampionRecord ko = ScoreRules::RecordChampionResult(s, ChampionShipsSchedule::Eight);
  EXPECT_EQ(ko.playerNowTrueScore, 1);
  EXPECT_EQ(ko.comNowTrueScore, 2);
}

struct RecordCase {
  const char* name;
  int playerbig, combig;
  ChampionShipsSchedule stage;
  Side winner;
  int playerGain, comGain;
  // Set for knockout stages, which store the games themselves, and empty for group matches; a {}
  // in the table is the empty value, not zero.
  std::optional<int> playerTrue, comTrue;
};

class ScoreRulesChampion : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ScoreRulesChampion, Record) {
  const RecordCase& c = GetParam();
  MatchScore s;
  s.playerbigscore = c.playerbig;
  s.combigscore = c.combig;
  const ChampionRecord r = ScoreRules::RecordChampionResult(s, c.stage);
  EXPECT_EQ(r.winner, c.winner);
  EXPECT_EQ(r.playerGroupScoreGain, c.playerGain);
  EXPECT_EQ(r.comGroupScoreGain, c.comGain);
  EXPECT_EQ(r.playerNowTrueScore, c.playerTrue);
  EXPECT_EQ(r.comNowTrueScore, c.comTrue);
  EXPECT_EQ(r.simulateKnockout(), c.stage != ChampionShipsSchedule::GroupMatch);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreRules, ScoreRulesChampion,
    ::testing::Values(
        RecordCase{"GroupWonTwoOne", 2, 1, ChampionShipsSchedule::GroupMatch, Side::Player, 1, 0, {}, {}},
        RecordCase{"GroupWonTwoNil", 2, 0, ChampionShipsSchedule::GroupMatch, Side::Player, 2, 0, {}, {}},
        RecordCase{"GroupLostNilTwo", 0, 2, ChampionShipsSchedule::GroupMatch, Side::Computer, 0, 2, {}, {}},
        RecordCase{"KnockoutLostOneTwo", 1, 2, ChampionShipsSchedule::SixTeen, Side::Computer, 0, 0, 1, 2},
        RecordCase{"FinalWonTwoNil", 2, 0, ChampionShipsSchedule::Final, Side::Player, 0, 0, 2, 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct SetupCase {
  const char* name;
  ServeAssignment assignment;
  GameModel mode;
  bool feeder, servevall;
  EnemyState enemyState;
  bool serveball, enemyActive;
  std::optional<float> timer;
};

class ScoreRulesSetup : public ::testing::TestWithParam<SetupCase> {};

// In each row exactly one of feederArmed, servevall and serveball is true: the first for practice,
// the second for the player, the third for the computer. The timer belongs to the player's serve
// alone, 2 in battle and 3 in the tutorial.
TEST_P(ScoreRulesSetup, ServeAssignment) {
  const SetupCase& c = GetParam();
  const ServeSetup s = MatchSetupRules::SetupFor(c.assignment, c.mode);
  EXPECT_EQ(s.feederArmed, c.feeder);
  EXPECT_EQ(s.servevall, c.servevall);
  EXPECT_EQ(s.enemyState, c.enemyState);
  EXPECT_EQ(s.serveball, c.serveball);
  EXPECT_EQ(s.enemyActive, c.enemyActive);
  EXPECT_EQ(s.servalballtimer, c.timer);
}

INSTANTIATE_TEST_SUITE_P(ScoreRules, ScoreRulesSetup,
                         ::testing::Values(SetupCase{"PlayerBattle", ServeAssignment::Player, GameModel::Battle, false,
                                                     true, EnemyState::Wait, false, true, 2.0f},
                                           SetupCase{"PlayerTutorial", ServeAssignment::Player, GameModel::Toturial,
                                                     false, true, EnemyState::Wait, false, true, 3.0f},
                                           SetupCase{"Computer", ServeAssignment::Computer, GameModel::ChampionShips,
                                                     false, false, EnemyState::DoNothing, true, true, std::nullopt},
                                           SetupCase{"Practice", ServeAssignment::Practice, GameModel::Practice, true,
                                                     false, EnemyState::Wait, false, false, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

// These modes have a fixed answer, so one seed is enough. NewGameServe differs from FirstServe in
// practice and the tutorial: it returns an empty value there, which a caller has to handle.
TEST(ScoreRules, FirstServeByMode) {
  eng::Random r(1);
  EXPECT_EQ(MatchSetupRules::FirstServe(GameModel::Battle, r), ServeAssignment::Player);
  EXPECT_EQ(MatchSetupRules::FirstServe(GameModel::Toturial, r), ServeAssignment::Player);
  EXPECT_EQ(MatchSetupRules::FirstServe(GameModel::Practice, r), ServeAssignment::Practice);
  EXPECT_EQ(MatchSetupRules::NewGameServe(GameModel::Practice, r), std::nullopt);
  EXPECT_EQ(MatchSetupRules::NewGameServe(GameModel::Toturial, r), std::nullopt);
  EXPECT_EQ(MatchSetupRules::NewGameServe(GameModel::Battle, r), ServeAssignment::Player);
  EXPECT_TRUE(MatchSetupRules::ShowsBattleCourt(GameModel::ChampionShips));
  EXPECT_FALSE(MatchSetupRules::ShowsBattleCourt(GameModel::Toturial));
}

TEST(ScoreRules, ChampionshipCoinTossIsTheDrawBelowFive) {
  // Each toss is one whole-number draw 0..9; below 5 the computer serves.
  for (uint64_t seed = 0; seed < 200; ++seed) {
    eng::Random a(seed), b(seed);
    const ServeAssignment expected = b.range(0, 10) < 5 ? ServeAssignment::Computer : ServeAssignment::Player;
    EXPECT_EQ(MatchSetupRules::FirstServe(GameModel::ChampionShips, a), expected);
    // Equal next values show that both generators stand at the same point. An extra draw in
    // FirstServe would shift the random values that come after it.
    EXPECT_EQ(a.next(), b.next()) << "exactly one draw";
  }
}

TEST(ScoreRulesTime, FreezeRecoversInTwelveFramesToExactlyMatchSpeed) {
  TimeFreeze f;
  float scale = f.Start();
  EXPECT_EQ(scale, 0.0f);
  int frames = 0;
  while (f.recovering()) {
    scale = f.Update(scale);
    ++frames;
    // Ends the test if recovery doesn't finish, which would otherwise loop for good.
    ASSERT_LT(frames, 100);
  }
  EXPECT_EQ(frames, 12);
  // An exact float comparison works because the last step sets the match speed outright; a running
  // sum of small steps could miss 1.2 by a rounding error.
  EXPECT_EQ(scale, 1.2f);
  // Not recovering: the time scale is left alone.
  EXPECT_EQ(f.Update(0.7f), 0.7f);
}

TEST(ScoreRulesTime, FreezeEndsAtMatchSpeedWhateverTheStepAndCancelStopsIt) {
  TimeFreeze quick(0.25f);
  float scale = quick.Start();
  for (int i = 0; i < 4; ++i) scale = quick.Update(scale);
  EXPECT_TRUE(quick.recovering());
  EXPECT_EQ(quick.Update(scale), 1.2f);  // 1.25 would overshoot: set exactly
  EXPECT_FALSE(quick.recovering());

  TimeFreeze paused;
  scale = paused.Start();
  scale = paused.Update(scale);
  paused.Cancel();  // the pause dialog took over
  // After Cancel, Update hands back the scale it is given. Without that, a pause that sets the
  // scale to 0 would be undone frame by frame.
  EXPECT_EQ(paused.Update(0.0f), 0.0f);
}

struct CameraCase {
  int w, h;
  std::optional<float> fov;
  std::optional<float> pitch;
};

class ScoreRulesCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(ScoreRulesCamera, UIAdapt) {
  const CameraCase& c = GetParam();
  const CameraAdaptResult r = CameraAdaptRules::UIAdapt(c.w, c.h);
  EXPECT_EQ(r.fieldOfView, c.fov) << c.w << "x" << c.h;
  // Has to stop the test on a mismatch, as the lines below read the angles and an empty euler
  // can't be read.
  ASSERT_EQ(r.euler.has_value(), c.pitch.has_value()) << c.w << "x" << c.h;
  if (c.pitch) {
    EXPECT_FLOAT_EQ(r.euler->x, *c.pitch);
    EXPECT_FLOAT_EQ(r.euler->y, -90);
    EXPECT_FLOAT_EQ(r.euler->z, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ScoreRules, ScoreRulesCamera,
    ::testing::Values(CameraCase{1400, 1000, 70.0f, 0.53f},  // exactly 1.4
                      CameraCase{1024, 768, 70.0f, 0.53f},
                      CameraCase{1300, 1000, std::nullopt, std::nullopt},  // 1.3f < 1.3
                      CameraCase{1500, 1000, 65.0f, std::nullopt}, CameraCase{1550, 1000, 65.0f, std::nullopt},
                      CameraCase{1600, 1000, 62.0f, std::nullopt},
                      CameraCase{1620, 1000, std::nullopt, std::nullopt},  // 1.62f > 1.62
                      CameraCase{1920, 1080, std::nullopt, std::nullopt}, CameraCase{1900, 1000, 60.0f, 6.0f},
                      CameraCase{1950, 1000, std::nullopt, std::nullopt}, CameraCase{2160, 1080, 60.0f, 6.0f},
                      CameraCase{2070, 1000, 60.0f, 6.0f},  // exactly 2.07
                      CameraCase{2340, 1080, 55.0f, 7.44f}, CameraCase{1000, 1000, std::nullopt, std::nullopt}),
    [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

// The limit of 1.4 is included: 1400x1000 and 1024x768, about 1.33, give 18, while 1.401 gives an
// empty value. So does a height of 0.
TEST(ScoreRulesCameraFov, NearlySquareScreensGetTheNarrowField) {
  EXPECT_EQ(CameraAdaptRules::CameraAdaptFov(1400, 1000), 18.0f);
  EXPECT_EQ(CameraAdaptRules::CameraAdaptFov(1024, 768), 18.0f);
  EXPECT_EQ(CameraAdaptRules::CameraAdaptFov(1401, 1000), std::nullopt);
  EXPECT_EQ(CameraAdaptRules::CameraAdaptFov(1280, 0), std::nullopt);
}

}  // namespace
