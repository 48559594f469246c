/*
 * Runs whole tournaments from seeded random numbers, from the draw through the group rounds to the
 * final, and checks the state each step leaves behind. Most tests build a Drawn, book the player's
 * own match, then call SimulateGroupRound or SimulateKnockoutRound, which settles the other
 * fixtures and moves the round or stage on. Booking has to come before the simulation, because the
 * standings and the next bracket stage are worked out there. Tests that go through the
 * process-wide current tournament hold a TournamentGuard, so that later tests find the old one in
 * place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "championship/tournament_fixture.h"
#include "championship/tournament_match_host.h"
#include "match/rules/score_rules.h"

using tourtest::Drawn;
using tourtest::TournamentGuard;

namespace {

// The length test carries weight: all_of is true for an empty string, so without it an empty id
// would pass. Upper-case digits are refused.
bool lowerHex32(const std::string& s) {
  return s.size() == 32 &&
         std::all_of(s.begin(), s.end(), [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); });
}

// Bounds are inclusive at both ends, as the checks use GE and LE.
struct RankCase {
  const char* name;
  RoleRank rank;
  int enduranceLo, enduranceHi, technicLo, technicHi, agilityLo, agilityHi, trophyLo, trophyHi;
};

// One instance per rank; the seeds are looped inside the test, so a single failing rank is named
// while its 40 draws stay together.
class DrawByRank : public testing::TestWithParam<RankCase> {};

// Every seed of every rank: eight groups A-H of four, the player once at position 0 of its group,
// 31 computer roles with their own names (never the list's last) and 32-digit ids, every attribute
// inside the rank's table, and the six fixtures of the draw.
TEST_P(DrawByRank, GivesThirtyOneDistinctComputerRolesInsideTheRankTable) {
  const RankCase& rc = GetParam();
  // A second, untouched copy of the starting list. The draw takes names out of d.names, so both
  // are needed to tell a name that was on the list from one that is still free.
  const std::vector<std::string> before = ProfileFile::InitNameList();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Drawn d(seed, rc.rank);
    ChampionShipsClass& c = *d.c;
    EXPECT_EQ(c.levelrank, rc.rank);
    EXPECT_EQ(c.groupround, 1);
    EXPECT_EQ(c.championShipsSchedule, ChampionShipsSchedule::GroupMatch);
    EXPECT_EQ(c.championshipstate, ChampionShipsState::Ing);
    EXPECT_EQ(c.championShipsKnockoutClass, nullptr);
    // Thirty-two names leave the list although 31 computer roles play, so the difference is 32 and
    // not 31.
    EXPECT_EQ(d.names.size(), before.size() - 32) << "the dropped role's name stays taken";
    ASSERT_EQ(c.championShipsGroupClass.size(), 8u);
    // Sets swallow duplicates. With 31 computer roles inserted, a size below 31 at the end of the
    // seed means that two roles share a name or an id.
    std::set<std::string> names, ids;
    int players = 0;
    for (std::size_t g = 0; g < 8; ++g) {
      const ChampionShipsGroupClass& group = *c.championShipsGroupClass[g];
      EXPECT_EQ(group.groupName, std::string(1, static_cast<char>('A' + g)));
      ASSERT_EQ(group.roles.size(), 4u);
      for (std::size_t j = 0; j < 4; ++j) {
        const ChampionShipsRoleClass& e = *group.roles[j];
        // The fixture's myGroup() follows this pointer, so it must lead to the very object in the
        // tournament's list and not to an equal one.
        EXPECT_EQ(e.group, &group);
        EXPECT_EQ(e.GroupScore, 0);
        // Compares pointers, not contents: the entry must hold the caller's profile itself. That
        // is what lets qualify() raise the trophies through player and have the standings see it.
        if (e.roleinfo == d.player) {
          ++players;
          EXPECT_EQ(j, 0u);
          EXPECT_EQ(c.championshipplayer.get(), &e);
          // The rank table does not bind the player. Its 120 trophies, for example, lie below the
          // 250 at which Rank2 starts.
          continue;
        }
        const RoleInfoClass& r = *e.roleinfo;
        EXPECT_TRUE(lowerHex32(r.guid)) << r.guid;
        ids.insert(r.guid);
        names.insert(r.name);
        EXPECT_NE(r.name, before.back()) << "the last name of the list is never drawn";
        EXPECT_TRUE(std::find(before.begin(), before.end(), r.name) != before.end()) << r.name;
        // A drawn name must also be gone from the remaining list, or a later draw from that list
        // could hand it out twice.
        EXPECT_TRUE(std::find(d.names.begin(), d.names.end(), r.name) == d.names.end()) << r.name;
        EXPECT_GE(r.maxendurance, rc.enduranceLo);
        EXPECT_LE(r.maxendurance, rc.enduranceHi);
        EXPECT_EQ(r.endurance, r.maxendurance);
        EXPECT_GE(r.technic, rc.technicLo);
        EXPECT_LE(r.technic, rc.technicHi);
        EXPECT_GE(r.agility, rc.agilityLo);
        EXPECT_LE(r.agility, rc.agilityHi);
        EXPECT_GE(r.Trophy, rc.trophyLo);
        EXPECT_LE(r.Trophy, rc.trophyHi);
        EXPECT_GE(r.clothid, 1001);
        EXPECT_LE(r.clothid, 1004);
        EXPECT_GE(r.racketid, 1001);
        EXPECT_LE(r.racketid, 1005);
        EXPECT_GE(r.hairid, 1001);
        EXPECT_LE(r.hairid, 1007);
        EXPECT_EQ(r.xp, 0);
        EXPECT_EQ(r.gold, 0);
        EXPECT_FALSE(r.isplayer);
      }
      // Positions at draw time: 0-1, 2-3 | 0-2, 1-3 | 0-3, 1-2.
      static constexpr int kFixtures[6][3] = {{1, 0, 1}, {1, 2, 3}, {2, 0, 2}, {2, 1, 3}, {3, 0, 3}, {3, 1, 2}};
      ASSERT_EQ(group.champMatch.size(), 6u);
      for (std::size_t k = 0; k < 6; ++k) {
        const ChampionShipsMatch& m = group.champMatch[k];
        EXPECT_EQ(m.groupround, kFixtures[k][0]);
        // A fixture refers to the roles, not to positions. Comparing by position works here
        // because no sort has run since the draw; afterwards group.roles may be in another order
        // while the fixtures keep their pairs.
        EXPECT_EQ(m.roleA, group.roles[static_cast<std::size_t>(kFixtures[k][1])]);
        EXPECT_EQ(m.roleB, group.roles[static_cast<std::size_t>(kFixtures[k][2])]);
        EXPECT_EQ(m.roleAscore + m.roleBscore, 0);
      }
    }
    EXPECT_EQ(players, 1) << "seed " << seed;
    EXPECT_EQ(names.size(), 31u) << "seed " << seed;
    EXPECT_EQ(ids.size(), 31u) << "seed " << seed;
  }
}

// Trophy ranges join without a gap from rank to rank: 249 to 250, 999 to 1000, 2999 to 3000. A
// change to one bound therefore usually means changing its neighbour too.
INSTANTIATE_TEST_SUITE_P(Ranks, DrawByRank,
                         testing::Values(RankCase{"Rank1", RoleRank::Rank1, 30, 39, 35, 44, 35, 44, 0, 249},
                                         RankCase{"Rank2", RoleRank::Rank2, 40, 59, 45, 59, 45, 59, 250, 999},
                                         RankCase{"Rank3", RoleRank::Rank3, 60, 119, 60, 99, 60, 99, 1000, 2999},
                                         RankCase{"Rank4", RoleRank::Rank4, 120, 159, 100, 124, 100, 119, 3000, 7999}),
                         [](const testing::TestParamInfo<RankCase>& i) { return std::string(i.param.name); });

// Two draws from equal seeds must agree completely, which holds just as long as the draw takes its
// randomness, ids included, from the generator it is given.
TEST(TournamentDraw, TheSameSeedDrawsTheSameTournament) {
  Drawn a(7), b(7), c(8);
  // Joins names and ids in group and position order, so the same roles placed differently also
  // give a different string.
  auto signature = [](const ChampionShipsClass& t) {
    std::string s;
    for (const auto& g : t.championShipsGroupClass)
      for (const auto& e : g->roles) s += e->roleinfo->name + "/" + e->roleinfo->guid + ";";
    return s;
  };
  EXPECT_EQ(signature(*a.c), signature(*b.c));
  EXPECT_NE(signature(*a.c), signature(*c.c));
}

// ---------------------------------------------------------------- standings

struct SortCase {
  const char* name;
  // First the points, then the trophies, which decide between equal points.
  std::vector<std::pair<int, int>> pointsTrophies;  // positions 0..3 before the sort
  std::vector<int> expected;                        // the entries (by their position before) after it
};

// Each case sets four entries by hand and names the order expected after one sort.
class SortByScoreRule : public testing::TestWithParam<SortCase> {};

TEST_P(SortByScoreRule, ExchangesExactlyAsTheStandingsRuleSays) {
  Drawn d(3);
  // A group without the player.
  ChampionShipsGroupClass* group = nullptr;
  // Without a break the loop ends on the last group that is not the player's; which one it is does
  // not matter. The player's group is avoided because the test overwrites trophies in the
  // profiles.
  for (const auto& g : d.c->championShipsGroupClass)
    if (g.get() != &d.myGroup()) group = g.get();
  ASSERT_NE(group, nullptr);
  std::vector<ChampionShipsRoleClass*> before;
  for (std::size_t j = 0; j < 4; ++j) {
    group->roles[j]->GroupScore = GetParam().pointsTrophies[j].first;
    group->roles[j]->roleinfo->Trophy = GetParam().pointsTrophies[j].second;
    // Raw pointers identify the entries across the sort. They stay valid because the group still
    // owns the same four roles, merely in another order.
    before.push_back(group->roles[j].get());
  }
  group->SortByScore();
  for (std::size_t j = 0; j < 4; ++j)
    EXPECT_EQ(group->roles[j].get(), before[static_cast<std::size_t>(GetParam().expected[j])]) << "position " << j;
  // wingroup() goes by the position after the sort: 0 and 1 go through, 2 and 3 do not. Calling it
  // before SortByScore would answer for the old order.
  EXPECT_EQ(group->roles[0]->wingroup(), true);
  EXPECT_EQ(group->roles[1]->wingroup(), true);
  EXPECT_EQ(group->roles[2]->wingroup(), false);
  EXPECT_EQ(group->roles[3]->wingroup(), false);
}

// EqualPointsMoreTrophiesFirst traced: entry 2 leads with 3 points and no trophies, entries 1 and
// 0 tie on 1 point and 20 trophies beat 10, and entry 3 stays last with 0 points in spite of its
// 99 trophies. The result is 2, 1, 0, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByScoreRule,
    testing::Values(SortCase{"PointsDescending", {{0, 0}, {2, 0}, {4, 0}, {1, 0}}, {2, 1, 3, 0}},
                    SortCase{"EqualPointsMoreTrophiesFirst", {{1, 10}, {1, 20}, {3, 0}, {0, 99}}, {2, 1, 0, 3}},
                    SortCase{"EqualPairKeepsItsOrder", {{2, 5}, {2, 5}, {0, 0}, {0, 1}}, {0, 1, 3, 2}},
                    // An equal pair is never exchanged with itself, but the exchange that lifts the leader
                    // moves the first of the pair behind the second: a stable sort would keep 0 before 1.
                    SortCase{"OtherExchangesMoveAnEqualPair", {{1, 5}, {1, 5}, {2, 0}, {0, 0}}, {2, 1, 0, 3}},
                    SortCase{"AllEqualStayPut", {{3, 7}, {3, 7}, {3, 7}, {3, 7}}, {0, 1, 2, 3}}),
    [](const testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the player's matches and ids

TEST(TournamentMatches, ThePlayersGroupMatchFollowsTheRoundAndIdsFindTheirEntries) {
  // Declared before the draw so that it is destroyed after it: the former tournament is put back
  // as the last act of the test.
  TournamentGuard guard;
  Drawn d(5);
  ChampionShipsClass::SetNow(d.c);
  EXPECT_EQ(MainMenuPlayerInfo::championshipplayer, d.c->championshipplayer);
  ChampionShipsGroupClass& g = d.myGroup();
  // Copies the pointers as drawn. The player sits at position 0 and its fixtures are 0-1, 0-2 and
  // 0-3, so the opponent in round r is the entry at position r.
  const std::vector<std::shared_ptr<ChampionShipsRoleClass>> drawOrder = g.roles;
  for (int round = 1; round <= 3; ++round) {
    // The round is set by hand instead of simulated, which leaves scores and standings alone and
    // shows that the lookup depends on groupround.
    d.c->groupround = round;
    ChampionShipsMatch* m = d.c->ReturnPlayerChampionMatch();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->groupround, round);
    EXPECT_EQ(m->roleA.get(), &d.me());
    EXPECT_EQ(m->roleB, drawOrder[static_cast<std::size_t>(round)]) << "round " << round << " meets position " << round;
    EXPECT_EQ(d.c->PlayerOpponent(), drawOrder[static_cast<std::size_t>(round)]);
  }
  EXPECT_EQ(ChampionShipsClass::GetChampionRoleByGuid("player").get(), &d.me());
  EXPECT_EQ(ChampionShipsClass::GetChampionRoleByGuid("").get(), &d.me());
  const auto& other = d.c->championShipsGroupClass[5]->roles[2];
  EXPECT_EQ(ChampionShipsClass::GetChampionRoleByGuid(other->roleinfo->guid), other);
  // This has the form of an id but belongs to nobody. The lookup then gives null, so a caller has
  // to check before using the result.
  EXPECT_EQ(ChampionShipsClass::GetChampionRoleByGuid(std::string(32, 'f')), nullptr);
}

// ---------------------------------------------------------------- the group stage

// Over many seeds: each simulated fixture gives its winner 1 or 2 points and its loser none; the
// player's own fixture is left to the match; the standings come out sorted; after round 3 the
// player is either in the bracket (first two) or out with the stage still GroupMatch.
TEST(TournamentGroupStage, SimulatesOnlyOtherFixturesAndEndsInTheBracketOrOut) {
  // Gathered over all 60 seeds, since one tournament need not contain a role without points or a
  // player who goes out.
  int qualified = 0, out = 0, zeroPoints = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Drawn d(seed);
    for (int round = 1; round <= 3; ++round) {
      // Keyed by role and not by position, because SimulateGroupRound also sorts the standings.
      // Scores remembered by index would be compared with the wrong role afterwards.
      std::map<const ChampionShipsRoleClass*, int> before;
      for (const auto& g : d.c->championShipsGroupClass)
        for (const auto& e : g->roles) before[e.get()] = e->GroupScore;
      d.c->SimulateGroupRound(d.random);
      for (const auto& g : d.c->championShipsGroupClass) {
        for (const ChampionShipsMatch& m : g->champMatch) {
          // A role plays once per round, so the growth of its GroupScore in this round is exactly
          // what this fixture gave it.
          if (m.groupround != round) continue;
          const int ga = m.roleA->GroupScore - before[m.roleA.get()];
          const int gb = m.roleB->GroupScore - before[m.roleB.get()];
          if (d.c->IsPlayer(m.roleA.get()) || d.c->IsPlayer(m.roleB.get())) {
            EXPECT_EQ(ga + gb, 0) << "the player's fixture is the match's to book";
            continue;
          }
          // The sum below is not enough by itself: one point for each side also adds up to 2. This
          // check rules that out.
          EXPECT_TRUE((ga == 0) != (gb == 0)) << "exactly one side scores";
          EXPECT_TRUE(ga + gb == 1 || ga + gb == 2);
        }
        for (std::size_t j = 0; j + 1 < 4; ++j) {
          const ChampionShipsRoleClass& hi = *g->roles[j];
          const ChampionShipsRoleClass& lo = *g->roles[j + 1];
          // Equal points and equal trophies are accepted in either order, as the sort does not
          // promise to keep such a pair in place.
          EXPECT_TRUE(hi.GroupScore > lo.GroupScore ||
                      (hi.GroupScore == lo.GroupScore && hi.roleinfo->Trophy >= lo.roleinfo->Trophy));
        }
      }
      // The round goes 1 to 2 to 3 and then stays at 3; it never reads 4, whether the player
      // qualifies or not.
      EXPECT_EQ(d.c->groupround, std::min(round + 1, 3));
    }
    // Adds 1 for a computer role still on zero. The player is left out, having zero points here
    // simply because nothing was booked for it.
    for (const auto& g : d.c->championShipsGroupClass)
      for (const auto& e : g->roles) zeroPoints += !d.c->IsPlayer(e.get()) && e->GroupScore == 0;
    // The player booked nothing, so only a weak group lets the player through.
    const int pos = d.myGroup().PositionOf(&d.me());
    // Positions count from 0, so 0 and 1 are the two places that lead to the bracket.
    if (pos <= 1) {
      ++qualified;
      EXPECT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::SixTeen);
      EXPECT_EQ(d.c->championshipstate, ChampionShipsState::Ing);
      ASSERT_NE(d.c->championShipsKnockoutClass, nullptr);
    } else {
      ++out;
      EXPECT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::GroupMatch);
      EXPECT_EQ(d.c->championshipstate, ChampionShipsState::Lose);
      EXPECT_EQ(d.c->groupround, 3);
      EXPECT_EQ(d.c->championShipsKnockoutClass, nullptr);
    }
  }
  EXPECT_GT(out, 0);
  EXPECT_GT(zeroPoints, 0) << "a role can end the group stage without a point";
  (void)qualified;
}

// Shows that winning every match does not guarantee a place: the position in the final standings
// decides.
TEST(TournamentGroupStage, ThirdOnPointsBehindTwoComputerRolesIsOutAfterRoundThree) {
  Drawn d(11);
  d.bookGroup(true);
  d.c->SimulateGroupRound(d.random);
  d.bookGroup(true);
  d.c->SimulateGroupRound(d.random);
  // Two group rivals far ahead; the player wins round 3 too and still finishes third.
  int lifted = 0;
  // The counter moves for computer roles alone, so the first two get 50 and the third 0. The
  // player ends on 2 + 2 + 2 = 6 points. The third rival can gain at most 2 in round 3 and stays
  // behind, which fixes the player at position 2.
  for (const auto& e : d.myGroup().roles)
    if (!d.c->IsPlayer(e.get())) e->GroupScore = lifted++ < 2 ? 50 : 0;
  d.bookGroup(true);
  d.c->SimulateGroupRound(d.random);
  EXPECT_EQ(d.myGroup().PositionOf(&d.me()), 2);
  EXPECT_FALSE(d.me().wingroup());
  EXPECT_EQ(d.c->championshipstate, ChampionShipsState::Lose);
  EXPECT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::GroupMatch);
  EXPECT_EQ(d.c->groupround, 3);
  // Going out in the groups leaves the round 3 fixture as the player's match. Going out in the
  // knockout gives null instead, so a non-null match does not mean that the player is still in.
  EXPECT_EQ(d.c->ReturnPlayerChampionMatch()->groupround, 3) << "no further fixture for the player";
}

TEST(TournamentGroupStage, TheRoundOfSixteenPairsEachWinnerWithTheNeighbourGroupsSecond) {
  Drawn d(4);
  for (const auto& g : d.c->championShipsGroupClass)
    for (const auto& e : g->roles) e->EightKnockoutScore = 2;  // must be cleared for the bracket
  // The groups are sorted by now, so roles[0] and roles[1] below are the winner and the second of
  // each group.
  d.qualify();
  ASSERT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::SixTeen);
  const auto& groups = d.c->championShipsGroupClass;
  const auto& r16 = d.c->championShipsKnockoutClass->SixteentoEight;
  ASSERT_EQ(r16.size(), 8u);
  static constexpr int kPartner[8] = {1, 0, 3, 2, 5, 4, 7, 6};  // A1-B2, B1-A2, C1-D2, ...
  // Match i belongs to the winner of group i. For i = 2 that is C1 against D2, and match 3 is D1
  // against C2. Matches 2 and 3 feed the same quarter-final, so two roles from one group can meet
  // again there.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(r16[i].roleA, groups[i]->roles[0]) << "match " << i;
    EXPECT_EQ(r16[i].roleB, groups[static_cast<std::size_t>(kPartner[i])]->roles[1]) << "match " << i;
    EXPECT_EQ(r16[i].groupround, 0);
    EXPECT_EQ(r16[i].roleA->EightKnockoutScore, 0);
    EXPECT_EQ(r16[i].roleB->EightKnockoutScore, 0);
  }
  // The player is roleA because it won its group: 6 points is the most a role can have, and its
  // 9000 trophies settle a tie on points.
  EXPECT_EQ(d.c->ReturnPlayerChampionMatch()->roleA.get(), &d.me());
}

// ---------------------------------------------------------------- the knockout

struct WinnerCase {
  const char* name;
  // The side the player is put on before the winner is asked for; it matters only when the games
  // are equal.
  bool playerIsA;
  int playerGames, otherGames;
  bool playerWins;
};

// Each case books the player's round of sixteen match with given games, on a given side.
class KnockoutWinner : public testing::TestWithParam<WinnerCase> {};

TEST_P(KnockoutWinner, FollowsTheBookedGamesWithTiesToRoleB) {
  const WinnerCase& wc = GetParam();
  Drawn d(9);
  d.qualify();
  ChampionShipsMatch* m = d.c->ReturnPlayerChampionMatch();
  ASSERT_NE(m, nullptr);
  // After qualify() the player is roleA, so cases with the player on side B need the exchange.
  // Games are stored in the roles and not in the match, so they travel with the role.
  if (d.c->IsPlayer(m->roleA.get()) != wc.playerIsA) std::swap(m->roleA, m->roleB);
  d.bookKnockout(wc.playerGames, wc.otherGames);
  // Asking for the winner is not a plain query: when the player loses, it also sets the
  // tournament's state to Lose.
  const auto winner = m->GetKnockoutWiner(*d.c, d.random);
  EXPECT_EQ(d.c->IsPlayer(winner.get()), wc.playerWins);
  EXPECT_EQ(d.c->championshipstate, wc.playerWins ? ChampionShipsState::Ing : ChampionShipsState::Lose);
  EXPECT_EQ(d.me().EightKnockoutScore, wc.playerGames) << "a player match keeps its booked games";
}

// The ties are tested from both sides. At 2-2 the player as roleA goes out, at 1-1 the player as
// roleB goes through, so roleA needs strictly more games to win.
INSTANTIATE_TEST_SUITE_P(Cases, KnockoutWinner,
                         testing::Values(WinnerCase{"PlayerAWins21", true, 2, 1, true},
                                         WinnerCase{"PlayerALoses12", true, 1, 2, false},
                                         WinnerCase{"PlayerBWins20", false, 2, 0, true},
                                         WinnerCase{"PlayerBLoses02", false, 0, 2, false},
                                         WinnerCase{"TieGoesToRoleBAgainstPlayerA", true, 2, 2, false},
                                         WinnerCase{"TieGoesToPlayerB", false, 1, 1, true}),
                         [](const testing::TestParamInfo<WinnerCase>& i) { return std::string(i.param.name); });

TEST(TournamentKnockout, SimulatedMatchesWriteTwoGamesForTheWinnerIntoTheStagesField) {
  int aWins = 0, bWins = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Drawn d(seed);
    d.qualify();
    d.bookKnockout(2, 1);
    d.c->SimulateKnockoutRound(d.random);
    ASSERT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::Eight);
    for (const ChampionShipsMatch& m : d.c->championShipsKnockoutClass->SixteentoEight) {
      // The player's match carries the booked 2-1 and would distort the count of randomly decided
      // winners.
      if (d.c->IsPlayer(m.roleA.get()) || d.c->IsPlayer(m.roleB.get())) continue;
      const int a = m.roleA->EightKnockoutScore, b = m.roleB->EightKnockoutScore;
      EXPECT_TRUE((a == 2 && b <= 1) || (b == 2 && a <= 1)) << a << "-" << b;
      (a == 2 ? aWins : bWins)++;
      EXPECT_EQ(m.roleA->FourKnockoutScore + m.roleB->FourKnockoutScore, 0) << "only the stage's own field";
    }
  }
  EXPECT_GT(aWins, 0);
  // Thirty seeds with seven simulated matches each make 210 results. At six in ten roleB would win
  // about 126 and roleA about 84, a gap wide enough for a plain comparison.
  EXPECT_GT(bWins, aWins) << "roleB wins six times in ten";
}

// The player wins the round of sixteen 2-1, loses the quarter-final; the semi-finals are still
// built, and the winners of each stage meet in bracket order.
TEST(TournamentKnockout, ALostQuarterFinalSetsLoseWhileTheSemiFinalsAreStillBuilt) {
  Drawn d(21);
  d.qualify();
  // A reference into the bracket, not a copy, so the scores written by the simulation below can be
  // read through it.
  const auto& r16 = d.c->championShipsKnockoutClass->SixteentoEight;
  std::size_t mine = 0;
  while (!r16[mine].Holds(&d.me())) ++mine;
  d.bookKnockout(2, 1);
  // Must be fetched before the simulation. Afterwards the player's current match is the
  // quarter-final, and its opponent is another role.
  const auto opponent = d.c->PlayerOpponent();
  d.c->SimulateKnockoutRound(d.random);
  EXPECT_EQ(d.me().EightKnockoutScore, 2);
  EXPECT_EQ(opponent->EightKnockoutScore, 1);
  ASSERT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::Eight);
  const auto& qf = d.c->championShipsKnockoutClass->EighttoFour;
  ASSERT_EQ(qf.size(), 4u);
  // Two neighbouring matches feed one quarter-final, the even one as roleA and the odd one as
  // roleB. A player in match 5 goes to quarter-final 2 as roleB.
  const ChampionShipsMatch& myQf = qf[mine / 2];
  EXPECT_EQ((mine % 2 == 0 ? myQf.roleA : myQf.roleB).get(), &d.me()) << "the bracket position decides the side";
  for (std::size_t k = 0; k < 4; ++k) {
    for (std::size_t s = 0; s < 2; ++s) {
      const ChampionShipsMatch& from = r16[2 * k + s];
      // A plain comparison finds the winner because no match here is level: the player's is 2-1,
      // and a simulated one gives 2 games to one side and at most 1 to the other.
      const auto& winner = from.roleA->EightKnockoutScore > from.roleB->EightKnockoutScore ? from.roleA : from.roleB;
      EXPECT_EQ(s == 0 ? qf[k].roleA : qf[k].roleB, winner);
    }
  }
  d.bookKnockout(0, 2);
  d.c->SimulateKnockoutRound(d.random);
  EXPECT_EQ(d.c->championshipstate, ChampionShipsState::Lose);
  // Unlike in the groups, the stage moves on after the player has lost, and the computer roles'
  // bracket continues.
  EXPECT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::Four);
  const auto& sf = d.c->championShipsKnockoutClass->FourToTwo;
  ASSERT_EQ(sf.size(), 2u);
  for (const ChampionShipsMatch& m : sf) {
    EXPECT_NE(m.roleA, nullptr);
    EXPECT_NE(m.roleB, nullptr);
    EXPECT_FALSE(d.c->IsPlayer(m.roleA.get()) || d.c->IsPlayer(m.roleB.get()));
  }
  // The player holds no place in the semi-finals, so there is no match to return and callers must
  // expect null.
  EXPECT_EQ(d.c->ReturnPlayerChampionMatch(), nullptr);
}

TEST(TournamentKnockout, TheFinalDecidesWinOrLoseAndStaysFinal) {
  for (bool win : {true, false}) {
    Drawn d(33);
    d.qualify();
    // Three wins lead from the round of sixteen through the quarter-final and semi-final to the
    // final. Each booking lands in the current stage's own field, so the same 2-0 can be booked
    // again every time.
    for (int stage = 0; stage < 3; ++stage) {
      d.bookKnockout(2, 0);
      d.c->SimulateKnockoutRound(d.random);
    }
    ASSERT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::Final);
    ASSERT_EQ(d.c->championshipstate, ChampionShipsState::Ing);
    ChampionShipsMatch* f = d.c->ReturnPlayerChampionMatch();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Holds(&d.me()));
    d.bookKnockout(win ? 2 : 1, win ? 1 : 2);
    d.c->SimulateKnockoutRound(d.random);
    EXPECT_EQ(d.c->championshipstate, win ? ChampionShipsState::Win : ChampionShipsState::Lose);
    // There is no stage after the final: the schedule stays at Final, and the state alone tells
    // that the tournament is over.
    EXPECT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::Final);
    EXPECT_EQ(d.me().FinalKnockoutScore, win ? 2 : 1);
  }
}

TEST(TournamentKnockout, NowTrueScoreIsTheCurrentStagesFieldAndNothingInTheGroups) {
  Drawn d(2);
  ChampionShipsRoleClass& e = d.me();
  // During the group stage no knockout field is current, so the write is dropped and the read
  // gives 0.
  e.SetNowTrueScore(2);
  EXPECT_EQ(e.NowTrueScore(), 0);
  EXPECT_EQ(e.EightKnockoutScore + e.FourKnockoutScore + e.TwoKnockoutScore + e.FinalKnockoutScore, 0);
  // The field is named after the next stage, not the current one: the round of sixteen writes
  // EightKnockoutScore, and the semi-finals write TwoKnockoutScore. The final uses its own name.
  const std::pair<ChampionShipsSchedule, int ChampionShipsRoleClass::*> stages[] = {
      {ChampionShipsSchedule::SixTeen, &ChampionShipsRoleClass::EightKnockoutScore},
      {ChampionShipsSchedule::Eight, &ChampionShipsRoleClass::FourKnockoutScore},
      {ChampionShipsSchedule::Four, &ChampionShipsRoleClass::TwoKnockoutScore},
      {ChampionShipsSchedule::Final, &ChampionShipsRoleClass::FinalKnockoutScore}};
  int n = 0;
  // The values 1 to 4 differ, so reading a field that an earlier stage filled would show up as a
  // wrong number.
  for (const auto& [stage, field] : stages) {
    d.c->championShipsSchedule = stage;
    e.SetNowTrueScore(++n);
    EXPECT_EQ(e.*field, n);
    EXPECT_EQ(e.NowTrueScore(), n);
  }
}

// ---------------------------------------------------------------- booking a finished match

struct BookCase {
  const char* name;
  bool knockout;
  int playerGames, comGames;
  // The player gives up at the score above, before the result is recorded.
  bool giveUp;
  int playerGain, otherGain;  // group points, or knockout games
};

// Follows a result along the whole way: score, record, match host, then the fields of the two
// roles.
class MatchBooking : public testing::TestWithParam<BookCase> {};

// The match's own result record, booked through the tournament the match talks to.
TEST_P(MatchBooking, GoesIntoThePlayersFixtureAsTheMatchReportsIt) {
  const BookCase& bc = GetParam();
  TournamentGuard guard;
  Drawn d(6);
  if (bc.knockout) d.qualify();
  ChampionShipsClass::SetNow(d.c);
  // SetNow does more than store the tournament: it also installs the host through which a match
  // reports. ClearNow at the end takes it away again.
  ASSERT_EQ(ChampionshipMatchHost::current, &TournamentMatchHost::instance());
  const auto other = d.c->PlayerOpponent();
  // Group points add up over the rounds, so the gain is measured from here. Knockout games are
  // stored per stage and start at 0.
  const int p0 = bc.knockout ? 0 : d.me().GroupScore, o0 = bc.knockout ? 0 : other->GroupScore;
  MatchScore s;
  s.playerbigscore = bc.playerGames;
  s.combigscore = bc.comGames;
  // Has to run before the record is made, because giving up changes the score that the record is
  // built from.
  if (bc.giveUp) ScoreRules::GiveUp(s);
  // The stage decides what is recorded, group points or games, so it is read from the current
  // tournament.
  const ChampionRecord rec =
      ScoreRules::RecordChampionResult(s, TournamentMatchHost::instance().championShipsSchedule());
  ASSERT_TRUE(TournamentMatchHost::instance().RecordPlayerMatch(rec));
  if (bc.knockout) {
    EXPECT_EQ(d.me().NowTrueScore(), bc.playerGain);
    EXPECT_EQ(other->NowTrueScore(), bc.otherGain);
  } else {
    EXPECT_EQ(d.me().GroupScore - p0, bc.playerGain);
    EXPECT_EQ(other->GroupScore - o0, bc.otherGain);
  }
  EXPECT_EQ(rec.simulateKnockout(), bc.knockout);
  ChampionShipsClass::ClearNow();
  EXPECT_EQ(ChampionshipMatchHost::current, nullptr);
}

// A group win is worth its margin, 2 points for 2-0 and 1 for 2-1, and the loser gets none. A
// knockout match books the games themselves. Giving up at 1-0 in a group gives the opponent 1
// point, just like a 1-2 loss; at 1-1 in the knockout it is booked as 1-2.
INSTANTIATE_TEST_SUITE_P(Cases, MatchBooking,
                         testing::Values(BookCase{"GroupWin20", false, 2, 0, false, 2, 0},
                                         BookCase{"GroupWin21", false, 2, 1, false, 1, 0},
                                         BookCase{"GroupLoss12", false, 1, 2, false, 0, 1},
                                         BookCase{"GroupGiveUpAt10", false, 1, 0, true, 0, 1},
                                         BookCase{"KnockoutWin21", true, 2, 1, false, 2, 1},
                                         BookCase{"KnockoutLoss02", true, 0, 2, false, 0, 2},
                                         BookCase{"KnockoutGiveUpAt11", true, 1, 1, true, 1, 2}),
                         [](const testing::TestParamInfo<BookCase>& i) { return std::string(i.param.name); });

}  // namespace
