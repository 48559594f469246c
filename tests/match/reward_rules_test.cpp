/*
 * Checks what a finished match pays and what its outcome panel says and does next. Payout turns
 * mode, result, opponent trophies or championship stage and rank into gold, xp and trophies,
 * drawing from a random generator passed in by the caller; PayInto then hands the three amounts to
 * a role. Seeded generators make the draws repeatable, so both the observed ranges and the exact
 * order of draws can be tested. The later tests cover score titles, analytics rows, the action
 * after the panel and captions in two languages.
 */
#include "match/rules/reward_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/role_info_class.h"
#include "engine/base/random.h"
#include "match/draw_stats.h"

namespace {

struct Observed {
  Spread gold, xp, trophy;
};

// The fixed seed makes each run draw the same rewards. The widest column in the table holds 40
// values, so with 4000 samples each end is expected about 100 times and the observed minimum and
// maximum can stand for the real bounds.
Observed Sample(const PayoutInput& in, int n = 4000) {
  Observed o;
  eng::Random r(21);
  for (int i = 0; i < n; ++i) {
    const Reward w = RewardRules::Payout(in, r);
    o.gold.add(w.gold);
    o.xp.add(w.xp);
    o.trophy.add(w.trophy);
  }
  return o;
}

// Inclusive ranges as a player sees them on the panel.
struct PayoutCase {
  const char* name;
  PayoutInput in;
  int goldMin, goldMax, xpMin, xpMax, trophyMin, trophyMax;
};

class RewardRulesPayout : public ::testing::TestWithParam<PayoutCase> {};

// Both ends must match exactly, so a range that is too narrow fails just like one that is too
// wide.
TEST_P(RewardRulesPayout, ObservedRange) {
  const PayoutCase& c = GetParam();
  const Observed o = Sample(c.in);
  EXPECT_EQ(std::pair(o.gold.min, o.gold.max), std::pair(c.goldMin, c.goldMax));
  EXPECT_EQ(std::pair(o.xp.min, o.xp.max), std::pair(c.xpMin, c.xpMax));
  EXPECT_EQ(std::pair(o.trophy.min, o.trophy.max), std::pair(c.trophyMin, c.trophyMax));
}

PayoutInput Ordinary(GameOverModel result, int opponentTrophy, GameModel mode = GameModel::Battle) {
  PayoutInput in;
  in.mode = mode;
  in.result = result;
  in.opponentTrophy = opponentTrophy;
  return in;
}

PayoutInput Champion(GameOverModel result, ChampionShipsSchedule stage, RoleRank rank) {
  PayoutInput in;
  in.mode = GameModel::ChampionShips;
  in.result = result;
  in.stage = stage;
  in.levelrank = rank;
  in.opponentTrophy = 7000;  // ignored in a championship
  return in;
}

using S = ChampionShipsSchedule;
using G = GameOverModel;

// Ordinary wins are tiered by opponent trophies, and the rows sit on the edges: 249 against 250,
// and 999 against 1000. Championship rewards follow stage and rank instead. Losing there can cost
// trophies, cost nothing or even earn some: -10 for Rank4 in the group, 0 for Rank2 among the
// sixteen, 5 for Rank3 in the final. Giving up pays no gold or xp and takes trophies in both
// modes.
INSTANTIATE_TEST_SUITE_P(
    RewardRules, RewardRulesPayout,
    ::testing::Values(
        PayoutCase{"BattleWinBeginner", Ordinary(G::Win, 249), 50, 79, 5, 10, 20, 24},
        PayoutCase{"BattleWinAt250", Ordinary(G::Win, 250), 70, 99, 9, 19, 23, 29},
        PayoutCase{"BattleWinAt999", Ordinary(G::Win, 999), 70, 99, 9, 19, 23, 29},
        PayoutCase{"BattleWinAt1000", Ordinary(G::Win, 1000), 90, 119, 18, 24, 28, 34},
        PayoutCase{"BattleWinAt3000", Ordinary(G::Win, 3000), 110, 149, 23, 29, 32, 39},
        PayoutCase{"PracticeUsesOrdinaryTable", Ordinary(G::Win, 10, GameModel::Practice), 50, 79, 5, 10, 20, 24},
        PayoutCase{"BattleLose", Ordinary(G::Lose, 5000), 10, 14, 1, 4, 0, 0},
        PayoutCase{"BattleGiveUp", Ordinary(G::GiveUp, 5000), 0, 0, 0, 0, -1, -1},
        PayoutCase{"ChampionGroupWinRank3", Champion(G::Win, S::GroupMatch, RoleRank::Rank3), 90, 119, 18, 24, 28, 34},
        PayoutCase{"ChampionSixteenWinRank4", Champion(G::Win, S::SixTeen, RoleRank::Rank4), 120, 159, 25, 28, 36, 49},
        PayoutCase{"ChampionEightWinRank1", Champion(G::Win, S::Eight, RoleRank::Rank1), 80, 99, 11, 14, 25, 27},
        PayoutCase{"ChampionFourWinRank2", Champion(G::Win, S::Four, RoleRank::Rank2), 120, 139, 20, 24, 40, 49},
        PayoutCase{"ChampionFinalWinRank4", Champion(G::Win, S::Final, RoleRank::Rank4), 200, 219, 35, 39, 70, 79},
        PayoutCase{"ChampionGroupLoseRank4", Champion(G::Lose, S::GroupMatch, RoleRank::Rank4), 10, 14, 1, 4, -10, -10},
        PayoutCase{"ChampionSixteenLoseRank1", Champion(G::Lose, S::SixTeen, RoleRank::Rank1), 10, 14, 1, 4, -2, -2},
        PayoutCase{"ChampionSixteenLoseRank2", Champion(G::Lose, S::SixTeen, RoleRank::Rank2), 10, 14, 1, 4, 0, 0},
        PayoutCase{"ChampionEightLoseRank2", Champion(G::Lose, S::Eight, RoleRank::Rank2), 20, 24, 6, 7, 0, 0},
        PayoutCase{"ChampionFinalLoseRank3", Champion(G::Lose, S::Final, RoleRank::Rank3), 35, 39, 15, 19, 5, 5},
        PayoutCase{"ChampionGiveUp", Champion(G::GiveUp, S::Final, RoleRank::Rank4), 0, 0, 0, 0, -10, -10}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RewardRules, EveryTableRowDrawsInsideItsBounds) {
  // Each drawn column must be a real range (lo < hi); a fixed one draws nothing.
  auto check = [](const RewardRow& row) {
    for (const RewardDraw* d : {&row.gold, &row.xp}) {
      EXPECT_FALSE(d->fixed);
      EXPECT_LT(d->lo, d->hi);
    }
    // Trophies may be fixed, unlike gold and xp, but a drawn amount still needs a real range.
    EXPECT_TRUE(row.trophy.fixed || row.trophy.lo < row.trophy.hi);
  };
  for (const auto& row : RewardRules::OrdinaryWinTable()) check(row);
  for (const auto& stage : RewardRules::ChampionWinTable())
    for (const auto& row : stage) check(row);
  for (const auto& stage : RewardRules::ChampionLoseTable())
    for (const auto& row : stage) {
      check(row);
      EXPECT_TRUE(row.trophy.fixed);
    }
}

TEST(RewardRules, DrawOrderIsGoldThenXpThenTrophies) {
  for (uint64_t seed = 0; seed < 30; ++seed) {
    // The mirror starts from the same seed and repeats the expected draws by hand. All three
    // columns share one stream, so drawing them in another order would give different amounts.
    eng::Random r(seed), mirror(seed);
    const Reward w = RewardRules::Payout(Champion(G::Win, S::Four, RoleRank::Rank3), r);
    EXPECT_EQ(w.gold, mirror.range(150, 180));
    EXPECT_EQ(w.xp, mirror.range(25, 30));
    EXPECT_EQ(w.trophy, mirror.range(50, 60));
    // Equal next values show that Payout used exactly three draws; an extra or missing one would
    // leave the two streams out of step.
    EXPECT_EQ(r.next(), mirror.next());
  }
  // Fixed trophies and give-ups consume no draw.
  eng::Random r(4), mirror(4);
  const Reward lose = RewardRules::Payout(Champion(G::Lose, S::Final, RoleRank::Rank1), r);
  EXPECT_EQ(lose.gold, mirror.range(25, 30));
  EXPECT_EQ(lose.xp, mirror.range(6, 10));
  EXPECT_EQ(lose.trophy, 1);
  // The reward is dropped on purpose: just the generator's position matters, and it must not have
  // moved.
  RewardRules::Payout(Ordinary(G::GiveUp, 0), r);
  EXPECT_EQ(r.next(), mirror.next());
}

TEST(RewardRules, TextsAndPaymentOrder) {
  EXPECT_EQ(RewardRules::RewardTexts({75, 9, -10}), (std::array<std::string, 3>{"75", "9", "-10"}));
  // PayInto accepts a type that offers these three operations, so a recorder can take the
  // profile's place and log the order of the calls.
  struct Recorder {
    std::vector<std::string> calls;
    void GetGold(int v) { calls.push_back("gold " + std::to_string(v)); }
    void GetXP(int v) { calls.push_back("xp " + std::to_string(v)); }
    void GetTrophy(int v) { calls.push_back("trophy " + std::to_string(v)); }
  } role;
  RewardRules::PayInto(role, {12, 3, -2});
  EXPECT_EQ(role.calls, (std::vector<std::string>{"gold 12", "xp 3", "trophy -2"}));

  // Through the profile's own operations a give-up never leaves trophies below 0.
  RoleInfoClass player;
  player.gold = 100;
  // PayInto passes negative amounts on unchanged, as the recorder's -2 shows, so the floor at 0
  // comes from the profile's own GetTrophy. Gold stays at 100 because giving up pays none.
  player.Trophy = 4;
  eng::Random r(1);
  RewardRules::PayInto(player, RewardRules::Payout(Champion(G::GiveUp, S::GroupMatch, RoleRank::Rank1), r));
  EXPECT_EQ(player.Trophy, 0);
  EXPECT_EQ(player.gold, 100);
}

struct TitleCase {
  const char* name;
  GameOverModel result;
  int pbig, cbig;
  const char *player, *computer;
  int sprite;
};

class RewardRulesTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(RewardRulesTitle, GamesScoreAndPicture) {
  const TitleCase& c = GetParam();
  const OutcomeTitle t = RewardRules::Title(c.result, c.pbig, c.cbig);
  EXPECT_EQ(t.playerScore, c.player);
  EXPECT_EQ(t.computerScore, c.computer);
  EXPECT_EQ(t.titleSprite, c.sprite);
}

// Giving up replaces the real games score: 1 to 2 is shown as 0 to 2, with the same picture as a
// loss.
INSTANTIATE_TEST_SUITE_P(RewardRules, RewardRulesTitle,
                         ::testing::Values(TitleCase{"WonTwoOne", G::Win, 2, 1, "2", "1", 1},
                                           TitleCase{"LostOneTwo", G::Lose, 1, 2, "1", "2", 2},
                                           TitleCase{"GiveUpShowsNilTwo", G::GiveUp, 1, 2, "0", "2", 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// The first flag marks a tournament and puts "to_" before the event names. A give-up is reported
// under the same names as a loss.
TEST(RewardRules, OkAndNextAnalyticsAndWhereTheyLead) {
  const auto ok = RewardRules::OkEvents(false, G::Win);
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_EQ(ok[0], (EventParams{"win", "win_home", "0"}));
  EXPECT_EQ(RewardRules::OkEvents(true, G::GiveUp)[0], (EventParams{"to_fail", "to_fail_home", "0"}));

  const auto next = RewardRules::NextEvents(false, G::Lose, false);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0], (EventParams{"fail", "fail_restart", "0"}));
  // The finished flag counts just within a tournament; for a battle it is ignored and a new match
  // follows.
  EXPECT_EQ(RewardRules::AfterNext(false, true), NextAction::NewMatch) << "a battle never ends a tournament";

  // Next after the last match of a finished tournament sends both rows and goes to the menu.
  const auto last = RewardRules::NextEvents(true, G::Win, true);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0], (EventParams{"to_win", "to_win_next", "0"}));
  EXPECT_EQ(last[1], (EventParams{"to_win", "to_win_home", "0"}));
  EXPECT_EQ(RewardRules::AfterNext(true, true), NextAction::ReturnToMenu);
  EXPECT_EQ(RewardRules::AfterNext(true, false), NextAction::NewMatch);
  EXPECT_TRUE(RewardRules::TournamentOver(ChampionShipsState::Lose));
  EXPECT_FALSE(RewardRules::TournamentOver(ChampionShipsState::Ing));
  EXPECT_EQ(RewardRules::ReturnTypeFor(true), SceneReturnType::ChampionShip);
  EXPECT_EQ(RewardRules::ReturnTypeFor(false), SceneReturnType::NormalBattle);

  // The order of the two rows is part of the check, because the vectors are compared element by
  // element.
  EXPECT_EQ(RewardRules::ContinueYesEvents(),
            (std::vector<EventParams>{{"video", "shipin", "2"}, {"video", "continue", "0"}}));
  EXPECT_EQ(RewardRules::ContinueWatchedEvent(), (EventParams{"video", "continue_success", "1"}));
  EXPECT_EQ(RewardRules::InterstitialEvent(), (EventParams{"video", "chaping", "2"}));
}

// The first flag chooses English or Chinese. For the back button the second one marks a
// tournament, where it leads to the standings instead of the main page.
TEST(RewardRules, Captions) {
  EXPECT_EQ(RewardRules::NextCaption(true), "Next");
  EXPECT_EQ(RewardRules::NextCaption(false), "下一场");
  EXPECT_EQ(RewardRules::BackCaption(true, true), "Score");
  EXPECT_EQ(RewardRules::BackCaption(false, true), "查看赛况");
  EXPECT_EQ(RewardRules::BackCaption(true, false), "Main");
  EXPECT_EQ(RewardRules::BackCaption(false, false), "返回主页");
}

}  // namespace
