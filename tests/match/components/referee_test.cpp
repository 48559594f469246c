// The referee on a running match scene, fed points as the shuttlecock reports them: who serves
// and with what stamina, the continue offer once per scene visit, give-up, a fresh match in the
// same scene, and a championship match booked through a test double of the tournament.
#include <gtest/gtest.h>

#include <string>

#include "core/task.h"
#include "engine/base/log.h"
#include "engine/io/io_test_support.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match/championship_match_host.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/player_state_ui.h"
#include "match/overlays/game_pause_ui.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/reward_menu_ui.h"
#include "match/rules/score_rules.h"
#include "match_fixture.h"
#include "services/mask_ui.h"

namespace {

// Points in order: 'P' the player's, 'C' the computer's.
void Points(MatchFixture& f, const std::string& seq) {
  // The points are booked back to back with no frame run between them, so whatever a point changes
  // must be in place when the call returns. From 0-0, "PPPPP" is one whole game.
  for (char c : seq) {
    if (c == 'P')
      f.gc().PlayerAddScore();
    else
      f.gc().ComputerAddScore();
  }
}

enum class Server { Player, Computer };
// Reports who serves and also checks that the opponent's state agrees with it. Call it within a
// few frames of the serve being set: the player's countdown starts at 2 s and must still be above
// 1.9.
Server ServerNow(MatchFixture& f) {
  if (PlayerInfo::servevall) {
    EXPECT_GT(PlayerAnimationEvent::_instance->servalballtimer, 1.9f) << "the 2 s countdown just set";
    EXPECT_LE(PlayerAnimationEvent::_instance->servalballtimer, 2.0f);
    EXPECT_EQ(f.gc().enemyai->enemyState, EnemyState::Wait);
    EXPECT_FALSE(f.gc().enemyai->serveball);
    return Server::Player;
  }
  EXPECT_EQ(f.gc().enemyai->enemyState, EnemyState::DoNothing);
  EXPECT_TRUE(f.gc().enemyai->serveball);
  return Server::Computer;
}

TEST(RefereeTest, ServesGoToThePointsWinnerAndNewGamesToItsLoserWithStaminaRefilled) {
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  EXPECT_EQ(ServerNow(f), Server::Player) << "the player serves first in a battle";
  // Both sides are drained to 1 first, so that the refill on the very next point can be seen.
  f.profile().endurance = 1;
  EnemyInfo::enemyinfo->endurance = 1;
  Points(f, "C");
  EXPECT_EQ(ServerNow(f), Server::Computer);
  EXPECT_FLOAT_EQ(f.profile().endurance, f.profile().truemaxendurance());
  EXPECT_FLOAT_EQ(EnemyInfo::enemyinfo->endurance, EnemyInfo::enemyinfo->truemaxendurance());
  EXPECT_TRUE(GameController::gamestop);
  // This makes it 4-1, one point short of a game, so no round banner may have been asked for yet.
  Points(f, "PPPP");
  EXPECT_EQ(ServerNow(f), Server::Player);
  EXPECT_TRUE(f.hud.rounds.empty());
  Points(f, "P");  // 5-1: the game
  EXPECT_EQ(f.gc().playerbigscore, 1);
  EXPECT_EQ(f.gc().playerscore, 0) << "the board never shows 5";
  EXPECT_EQ(ServerNow(f), Server::Computer) << "the loser of the last point opens the second game";
  EXPECT_EQ(f.hud.rounds, std::vector<int>{2});
  auto winTasks = [&] {
    std::vector<int> n;
    // One entry for each Win task, in list order; a profile with no task list gives an empty
    // result.
    for (const Task& t : f.profile().playertasklist.value_or(std::vector<Task>{}))
      if (t.tasktype == TaskType::Win) n.push_back(t.count);
    return n;
  };
  std::vector<int> wins = winTasks();
  ASSERT_FALSE(wins.empty());
  // Every Win task is expected to be exactly one higher, and the comparison at the end covers both
  // a missed task and a double count.
  for (int& w : wins) ++w;
  Points(f, "PPPPCCCCPCPCPP");  // 4-4 and deuce on to 9-7
  // Leads of 5-4 and 6-5 did not end this game; it took two points in a row from level.
  EXPECT_EQ(f.gc().playerbigscore, 2);
  EXPECT_TRUE(GameController::gamefinash);
  EXPECT_EQ(f.hud.rewardMenus, std::vector<GameOverModel>{GameOverModel::Win});
  EXPECT_EQ(f.gc().enemyai->enemyState, EnemyState::DoNothing);
  EXPECT_FALSE(PlayerStateUI::_instance->active);
  EXPECT_EQ(winTasks(), wins) << "a won match counts toward each Win task";
}

TEST(RefereeTest, TheContinueOfferComesOncePerSceneVisit) {
  MatchFixture f(GameModel::Battle);
  // Ignoring the offer keeps it open, so the test can look at the state in between and then play
  // the answer itself.
  f.continueReply = ContinueReply::Ignore;
  f.frames(1);
  // One game to the player and two to the computer: 1-2, the score that brings the offer.
  Points(f,
         "PPPPP"
         "CCCCC"
         "CCCCC");
  EXPECT_EQ(f.hud.continueOffers, 1);
  EXPECT_FALSE(GameController::gamefinash) << "the offer is open, the match not over";
  EXPECT_FALSE(f.gc().replaychance);
  EXPECT_TRUE(f.hud.rewardMenus.empty());
  // A watched video: 1-1, the player serves, banner 3.
  f.gc().playerbigscore = f.gc().combigscore = 1;
  // Called by hand in place of the answered offer. It has to start a deciding game without giving
  // the chance back.
  f.gc().ToNextRound();
  EXPECT_EQ(ServerNow(f), Server::Player);
  EXPECT_EQ(f.hud.rounds.back(), 3);
  Points(f, "CCCCC");
  EXPECT_EQ(f.hud.continueOffers, 1) << "no second offer";
  EXPECT_TRUE(GameController::gamefinash);
  EXPECT_EQ(f.hud.rewardMenus, std::vector<GameOverModel>{GameOverModel::Lose});

  // A new match in the same scene (ToNewGame alone) keeps the chance spent...
  const std::string oldName = EnemyInfo::enemyinfo->name;
  // Saved before the new match, because ToNewGame replaces the opponent that these values are read
  // from.
  const int oldTrophy = EnemyInfo::enemyinfo->Trophy;
  f.gc().ToNewGame();
  EXPECT_FALSE(GameController::gamefinash);
  // The scores are counts from zero up, so a sum of 0 means that each of the four is 0.
  EXPECT_EQ(f.gc().playerbigscore + f.gc().combigscore + f.gc().playerscore + f.gc().comscore, 0);
  EXPECT_TRUE(PlayerStateUI::_instance->active);
  EXPECT_TRUE(EnemyStateUI::_instance->active);
  EXPECT_EQ(f.hud.vsMenus, 1);
  EXPECT_EQ(f.hud.countdowns, 1);
  // A newly drawn opponent could happen to share the name or the trophies of the old one, so a
  // difference in either is enough.
  EXPECT_TRUE(oldName != EnemyInfo::enemyinfo->name || oldTrophy != EnemyInfo::enemyinfo->Trophy) << "a new opponent";
  EXPECT_EQ(ServerNow(f), Server::Player);
  // The same 1-2 that brought the offer before now ends the match at once.
  Points(f,
         "PPPPP"
         "CCCCC"
         "CCCCC");
  EXPECT_EQ(f.hud.continueOffers, 1);
  EXPECT_EQ(f.hud.rewardMenus.back(), GameOverModel::Lose);
  EXPECT_TRUE(GameController::gamefinash);
}

TEST(RefereeTest, NoContinueAtNilTwo) {
  MatchFixture f(GameModel::Battle);
  f.frames(1);
  // The chance is still unspent in this fresh scene, so it is the 0-2 score that holds the offer
  // back.
  Points(f,
         "CCCCC"
         "CCCCC");
  EXPECT_EQ(f.hud.continueOffers, 0);
  EXPECT_TRUE(GameController::gamefinash);
  EXPECT_EQ(f.hud.rewardMenus, std::vector<GameOverModel>{GameOverModel::Lose});
  EXPECT_EQ(f.gc().combigscore, 2);
}

// The tournament as the referee sees it.
class FakeTournament : public ChampionshipMatchHost {
 public:
  // The double registers itself as the current tournament. The tests build it before the match
  // fixture, so it is there when the match starts and, as locals are destroyed in reverse order,
  // outlives the match.
  explicit FakeTournament(ChampionShipsSchedule s) : schedule(s) { current = this; }
  ~FakeTournament() override {
    // Clears the registration only if it is still its own, so destroying an older double cannot
    // unhook a newer one.
    if (current == this) current = nullptr;
  }
  ChampionShipsSchedule championShipsSchedule() const override { return schedule; }
  RoleRank levelrank() const override { return RoleRank::Rank1; }
  ChampionShipsState championShipsState() const override { return ChampionShipsState::Ing; }
  // Stores a copy of each booking and reports success, so a test can check both how many there
  // were and what they held.
  bool RecordPlayerMatch(const ChampionRecord& r) override {
    records.push_back(r);
    return true;
  }
  // The two simulations only count their calls, which shows which stage the referee picked and
  // that it ran once.
  void SimulatedAllKnockOutMatch() override { ++knockoutSims; }
  void SimulatedAllGroupResult() override { ++groupSims; }
  // A null opponent stands for a tournament that has no fixture for the player.
  std::shared_ptr<RoleInfoClass> PlayerMatchOpponent() override { return opponent; }

  ChampionShipsSchedule schedule;
  std::vector<ChampionRecord> records;
  int knockoutSims = 0, groupSims = 0;
  std::shared_ptr<RoleInfoClass> opponent;
};

TEST(RefereeTest, AGroupWinIsBookedWithItsGameLeadAndTheGroupRoundSimulated) {
  FakeTournament t(ChampionShipsSchedule::GroupMatch);
  MatchFixture f(GameModel::ChampionShips);
  f.frames(1);
  Points(f,
         "PPPPP"
         "CCCCC"
         "PPPPP");
  ASSERT_EQ(t.records.size(), 1u);
  EXPECT_TRUE(t.records[0].groupStage);
  EXPECT_EQ(t.records[0].winner, Side::Player);
  // Games of 2-1 give the winner a lead of 1, and the loser gains nothing.
  EXPECT_EQ(t.records[0].playerGroupScoreGain, 1);
  EXPECT_EQ(t.records[0].comGroupScoreGain, 0);
  EXPECT_EQ(t.groupSims, 1);
  EXPECT_EQ(t.knockoutSims, 0);
  EXPECT_EQ(f.hud.rewardMenus, std::vector<GameOverModel>{GameOverModel::Win});
}

TEST(RefereeTest, ADeclinedContinueInAKnockoutIsBookedAsTheComputersTwoToOne) {
  FakeTournament t(ChampionShipsSchedule::Eight);
  MatchFixture f(GameModel::ChampionShips);
  f.continueReply = ContinueReply::Decline;
  f.frames(1);
  Points(f,
         "PPPPP"
         "CCCCC"
         "CCCCC");
  EXPECT_TRUE(t.records.empty()) << "not booked while the offer is open";
  // The decline is answered a frame later, not inside the last point's call, so this frame must
  // run before the booking is checked.
  f.frames(1);  // the dialog's decline: SimComWinChampionMatch
  ASSERT_EQ(t.records.size(), 1u);
  EXPECT_FALSE(t.records[0].groupStage);
  EXPECT_EQ(t.records[0].winner, Side::Computer);
  EXPECT_EQ(t.records[0].playerNowTrueScore, 1);
  EXPECT_EQ(t.records[0].comNowTrueScore, 2);
  EXPECT_EQ(t.knockoutSims, 1);
  EXPECT_EQ(t.groupSims, 0);
  EXPECT_TRUE(GameController::gamefinash);
}

TEST(RefereeTest, GiveUpEndsTheMatchAsAComputerWinWithThePlayersGames) {
  FakeTournament t(ChampionShipsSchedule::GroupMatch);
  MatchFixture f(GameModel::ChampionShips);
  f.frames(1);
  // One game won and 2-0 up in the second. The unfinished game counts for nothing when the player
  // gives up.
  Points(f,
         "PPPPP"
         "PP");
  f.gc().GiveUp();
  EXPECT_TRUE(GameController::gamefinash);
  // The computer is credited with two games although it won none, and the player keeps the one
  // already won, which makes the 2-1 booked below.
  EXPECT_EQ(f.gc().combigscore, 2);
  EXPECT_EQ(f.gc().playerbigscore, 1);
  EXPECT_TRUE(f.hud.rewardMenus.empty()) << "the caller shows the outcome";
  EXPECT_EQ(f.gc().enemyai->enemyState, EnemyState::DoNothing);
  EXPECT_FALSE(PlayerStateUI::_instance->active);
  ASSERT_EQ(t.records.size(), 1u);
  EXPECT_EQ(t.records[0].winner, Side::Computer);
  EXPECT_EQ(t.records[0].comGroupScoreGain, 1) << "2-1";
  EXPECT_EQ(t.groupSims, 1);
}

// Between the last point and the outcome panel the match is decided: the pause button stays shut,
// and a give-up that still reaches the referee or the HUD books and pays nothing more.
TEST(RefereeTest, AWonMatchIsBookedAndPaidOnceWhateverArrivesAfterTheLastPoint) {
  // Declared outside the block so that it is still there while the fixture and the tournament are
  // torn down.
  SavingMatchFolder saving;
  {
    FakeTournament t(ChampionShipsSchedule::GroupMatch);
    // The real HUD is needed here, since the pause button and the reward panel themselves are
    // under test.
    MatchFixture f(GameModel::ChampionShips, 1001, 3, RoleRank::Rank1, /*withHud=*/true);
    f.frames(1);
    // The sum of the Win tasks' counts, and how many there are.
    auto winTasks = [&] {
      std::pair<int, int> n{0, 0};
      for (const Task& task : f.profile().playertasklist.value_or(std::vector<Task>{}))
        if (task.tasktype == TaskType::Win) n = {n.first + task.count, n.second + 1};
      return n;
    };
    const std::pair<int, int> tasksBefore = winTasks();
    const int trophiesBefore = f.profile().Trophy;
    Points(f,
           "PPPPP"
           "PPPPP");
    ASSERT_TRUE(GameController::gamefinash);
    GameSceneUIController* hud = GameSceneUIController::_instance;
    ASSERT_NE(hud, nullptr);

    auto* pause = hud->gameObject().find("PauseBtn")->getComponent<eng::ui::Button>();
    ASSERT_NE(pause, nullptr);
    // Fires the button's listeners directly; the frames that follow give a dialog time to appear
    // if one were going to.
    pause->onClick.invoke();
    f.frames(12);
    EXPECT_FALSE(hud->gamepauseui->gameObject().activeInHierarchy()) << "no pause dialog once the match is over";

    // A give-up arriving late, in either order.
    f.gc().GiveUp();
    // Asks for the give-up outcome on purpose: the panel must still show the win that was already
    // decided.
    hud->ShowRewardMenu(GameOverModel::GiveUp);
    ASSERT_TRUE(f.until([&] { return hud->rewardmenu->gameObject().activeInHierarchy(); }, 3));
    // A further 60 frames with the panel open, so that a late second payment or booking would show
    // in the checks below.
    f.frames(60);
    EXPECT_EQ(f.gc().playerbigscore, 2);
    EXPECT_EQ(f.gc().combigscore, 0);
    EXPECT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.groupSims, 1);
    ASSERT_GT(tasksBefore.second, 0);
    // With three Win tasks whose counts add up to 4, for example, the sum must now be 7.
    EXPECT_EQ(winTasks().first, tasksBefore.first + tasksBefore.second) << "each Win task counted once";
    const RewardMenuUI& panel = *hud->rewardmenu;
    EXPECT_EQ(panel.winorloseTemp, GameOverModel::Win);
    EXPECT_EQ(panel.PlayerScore->text, "2");
    EXPECT_EQ(panel.CompuerScore->text, "0");
    EXPECT_GT(panel.lastReward().trophy, 0);
    // The gain must equal the reward the panel shows; a second payment or a give-up penalty would
    // break the sum.
    EXPECT_EQ(f.profile().Trophy, trophiesBefore + panel.lastReward().trophy) << "paid once, the win only";
  }
}

TEST(RefereeTest, ANextChampionshipMatchTakesTheOpponentFromTheTournament) {
  FakeTournament t(ChampionShipsSchedule::SixTeen);
  MatchFixture f(GameModel::ChampionShips);
  f.frames(1);
  Points(f,
         "PPPPP"
         "PPPPP");
  // A copy of the present opponent with a new name and no stamina: the name tells the two apart
  // and the zero makes the refill visible. It is handed over after the first match ends and before
  // ToNewGame asks for it.
  t.opponent = std::make_shared<RoleInfoClass>(*EnemyInfo::enemyinfo);
  t.opponent->name = "Next Rival";
  t.opponent->endurance = 0;
  f.gc().ToNewGame();
  // Compares the pointers, so the match must use the tournament's own object and not a copy.
  EXPECT_EQ(EnemyInfo::enemyinfo, t.opponent);
  EXPECT_FLOAT_EQ(EnemyInfo::enemyinfo->endurance, EnemyInfo::enemyinfo->truemaxendurance());
  const Server s = ServerNow(f);
  (void)s;  // a coin toss

  // No fixture holds the player: the opponent stays and the log says so.
  std::vector<std::string> lines;
  // The sink writes into the local list above, so the old sink has to be put back before that list
  // goes out of scope.
  eng::LogSink old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
  t.opponent.reset();
  Points(f,
         "PPPPP"
         "PPPPP");
  f.gc().ToNewGame();
  eng::setLogSink(old);
  EXPECT_EQ(EnemyInfo::enemyinfo->name, "Next Rival");
  // The search compares whole log lines, so any added prefix or changed wording would fail it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "未找到角色所在的比赛"), lines.end());
}

TEST(RefereeTest, TheChampionshipCoinTossGivesEitherSideTheFirstServe) {
  int player = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    FakeTournament t(ChampionShipsSchedule::GroupMatch);
    MatchFixture f(GameModel::ChampionShips, 1001, seed);
    f.frames(1);
    player += ServerNow(f) == Server::Player;
  }
  // With a fair toss 20 of the 40 seeds go to the player, and 9 to 31 pass. That is about 3.5
  // standard deviations either way, enough to catch a toss that nearly always falls to one side.
  EXPECT_GT(player, 8);
  EXPECT_LT(player, 32);
}

}  // namespace
