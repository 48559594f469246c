// 200 autoplay matches in a row in one process, checking after every frame that the referee's
// score follows a plain model of the rules (games to 5 with a 2-point lead and no cap, best of
// three) and after every match that it ended as the rules say. Matches are chained through the
// outcome panel's Next (ToNewGame) and, every tenth, through a fresh scene; the continue offer is
// declined in even matches and taken (a watched video) in odd ones.
#include <gtest/gtest.h>

#include <cstdio>

#include "match/match_autoplay.h"
#include "match/rules/score_rules.h"
#include "match_fixture.h"

namespace {

constexpr int kMatches = 200;
constexpr int kMatchesPerScene = 10;
constexpr float kMatchTimeout = 1500;  // seconds of game frames

// The score as a person keeping it on paper would.
struct Paper {
  int p = 0, c = 0, pg = 0, cg = 0;
  // One point; returns an error text when the game's end score breaks the rules.
  std::string Point(bool player) {
    (player ? p : c) += 1;
    const int w = player ? p : c, l = player ? c : p;
    if (w < 5 || w - l < 2) return {};
    // A game ends at the first score that wins it: 5 against at most 3, or a 2-point lead after 4-4.
    std::string err;
    if (!((w == 5 && l <= 3) || (w > 5 && w - l == 2)))
      err = "a game ended " + std::to_string(w) + "-" + std::to_string(l);
    (player ? pg : cg) += 1;
    p = c = 0;
    return err;
  }
};

std::string Describe(const GameController& g) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "points %d-%d games %d-%d", g.playerscore, g.comscore, g.playerbigscore,
                g.combigscore);
  return buf;
}

TEST(MatchSoak, TwoHundredAutoplayMatchesObeyTheScoringRules) {
  int played = 0, playerWins = 0, points = 0, continues = 0;
  for (int scene = 0; played < kMatches; ++scene) {
    MatchFixture f(GameModel::Battle, 1001 + scene % 6, 1000 + static_cast<uint64_t>(scene),
                   static_cast<RoleRank>(scene % 4));
    MatchAutoplay::enabled = true;
    for (int inScene = 0; inScene < kMatchesPerScene && played < kMatches; ++inScene, ++played) {
      SCOPED_TRACE("match " + std::to_string(played));
      if (inScene > 0) {
        // The outcome panel's Next.
        f.gc().replaychance = true;
        f.gc().ToNewGame();
      }
      f.continueReply = played % 2 ? ContinueReply::Watch : ContinueReply::Decline;
      const HudCalls before = f.hud;
      Paper paper;
      int seenP = f.hud.playerPoints, seenC = f.hud.comPoints, seenOffers = f.hud.continueOffers;
      std::string error;
      const bool ended = f.until(
          [&] {
            const int newP = f.hud.playerPoints - seenP, newC = f.hud.comPoints - seenC;
            if (newP + newC > 1) error = "two points in one frame";
            for (int i = 0; i < newP && error.empty(); ++i) error = paper.Point(true);
            for (int i = 0; i < newC && error.empty(); ++i) error = paper.Point(false);
            seenP = f.hud.playerPoints;
            seenC = f.hud.comPoints;
            if (f.hud.continueOffers != seenOffers) {
              if (paper.pg != 1 || paper.cg != 2)
                error = "continue offered at games " + std::to_string(paper.pg) + "-" + std::to_string(paper.cg);
              if (f.continueReply == ContinueReply::Watch) paper.pg = paper.cg = 1;
              seenOffers = f.hud.continueOffers;
            }
            const GameController& g = f.gc();
            const bool declined = GameController::gamefinash && g.combigscore == 2 && paper.cg == 2;
            if (error.empty() && !declined &&
                (g.playerscore != paper.p || g.comscore != paper.c || g.playerbigscore != paper.pg ||
                 g.combigscore != paper.cg))
              error = "the referee shows " + Describe(g) + ", the rules give points " + std::to_string(paper.p) + "-" +
                      std::to_string(paper.c) + " games " + std::to_string(paper.pg) + "-" + std::to_string(paper.cg);
            return !error.empty() || GameController::gamefinash;
          },
          kMatchTimeout);
      ASSERT_TRUE(error.empty()) << error;
      ASSERT_TRUE(ended) << "no end after " << kMatchTimeout << " s: " << Describe(f.gc());
      const GameController& g = f.gc();
      const bool playerWon = g.playerbigscore == 2;
      EXPECT_TRUE((g.playerbigscore == 2 && g.combigscore <= 1) || (g.combigscore == 2 && g.playerbigscore <= 1))
          << Describe(g);
      EXPECT_EQ(g.playerscore + g.comscore, 0) << "the last point ended a game: " << Describe(g);
      const int offers = f.hud.continueOffers - before.continueOffers;
      EXPECT_LE(offers, 1);
      ASSERT_EQ(f.hud.rewardMenus.size(), before.rewardMenus.size() + 1) << "one outcome panel per match";
      EXPECT_EQ(f.hud.rewardMenus.back(), playerWon ? GameOverModel::Win : GameOverModel::Lose);
      playerWins += playerWon;
      continues += offers;
      points += (f.hud.playerPoints - before.playerPoints) + (f.hud.comPoints - before.comPoints);
    }
  }
  EXPECT_EQ(played, kMatches);
  std::printf("%d matches: %d won by the bot, %d points, %d continue offers\n", played, playerWins, points, continues);
}

}  // namespace
