// The outcome panel and the continue offer in a running match scene: what they show, what they
// pay into the saved profile, the interstitial, and the way on (OK, Next, the continue video).
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "match/championship_match_host.h"
#include "match/hud/match_to_hud.h"
#include "match/overlays/play_video_replay_ui.h"
#include "match/overlays/reward_menu_ui.h"

namespace {

class Outcome : public hudtest::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    ASSERT_TRUE(ProfileFile::SavePlayer());
  }
  void startPlay() {
    loadMatch();
    seconds(2.5f);
  }
  // A match lost 1:2 with its continue offer open.
  void offerContinueAfterLosing() {
    startPlay();
    score.playerbigscore = 1;
    score.combigscore = 2;
    ::MatchHud::hooks().ShowPlayVideoUI();
    seconds(0.4f);
  }
  // The match ends as the referee would end it, and the panel has opened.
  void finish(GameOverModel m) {
    GameController::gamefinash = true;
    ::MatchHud::hooks().ShowRewardMenu(m);
    seconds(1.3f + 0.6f);
    ASSERT_TRUE(active("RewardMenu"));
  }
  RoleInfoClass saved() {
    ProfileLoad load = ProfileFile::LoadPlayer(folder.path(), true);
    EXPECT_TRUE(load.profile) << "no saved profile";
    return load.profile ? *load.profile : RoleInfoClass{};
  }
  int num(std::string_view path) { return std::stoi(text(path)); }

  // A tournament double: the stage of the match and the state after it was booked.
  void tournament(RoleRank rank, ChampionShipsSchedule stage, ChampionShipsState state = ChampionShipsState::Ing) {
    GameController::gamemodel = GameModel::ChampionShips;
    HudTournament& t = HudTournament::current();
    t.stage = [stage] { return stage; };
    t.levelrank = [rank] { return rank; };
    t.state = [this] { return tournamentState; };
    tournamentState = state;
  }
  ChampionShipsState tournamentState = ChampionShipsState::Ing;
};

TEST_F(Outcome, BattleWonTwoOnePaysByTheOpponentsTrophiesIntoTheSavedProfile) {
  startPlay();
  const RoleInfoClass before = *MainMenuPlayerInfo::playerinfo;
  score.playerbigscore = 1;
  score.combigscore = 1;
  finish(GameOverModel::Win);
  EXPECT_TRUE(roleFlags["enemy.Lose"]);
  EXPECT_FALSE(roleFlags["player.Win"]);  // up for 0.02 s only
  EXPECT_EQ(text("RewardMenuBack/Title/PlayerScore"), "2");
  EXPECT_EQ(text("RewardMenuBack/Title/ComputerScore"), "1");
  EXPECT_EQ(text("RewardMenuBack/TitleImage/Text"), "VICTORY");
  const int gold = num("RewardMenuBack/Gold/Text"), xp = num("RewardMenuBack/XP/Text"),
            cup = num("RewardMenuBack/Cup/Text");
  EXPECT_GE(gold, 70);
  EXPECT_LE(gold, 99);
  EXPECT_GE(xp, 9);
  EXPECT_LE(xp, 19);
  EXPECT_GE(cup, 23);
  EXPECT_LE(cup, 29);
  const RoleInfoClass file = saved();
  EXPECT_EQ(file.gold, before.gold + gold);
  EXPECT_EQ(file.xp, before.xp + xp);
  EXPECT_EQ(file.Trophy, before.Trophy + cup);
  EXPECT_TRUE(active("caidai1"));
  EXPECT_TRUE(active("caidai2"));
  EXPECT_EQ(text("RewardMenuBack/OK/Text"), "Main");
}

TEST_F(Outcome, InterstitialOnlyWhenTheTimerAllowsAndThenNotAgain) {
  startPlay();
  finish(GameOverModel::Lose);
  EXPECT_EQ(bridgeOps("ShowInterstitialAd"), 0);
  for (const std::string& row : analytics()) EXPECT_NE(row, "video/chaping/2");

  click("RewardMenuBack/NextMatch");
  EXPECT_EQ(calls["ToNewGame"], 1);
  EXPECT_TRUE(score.replaychance);
  EXPECT_TRUE(MaskUI::masking);
  seconds(0.6f);
  EXPECT_FALSE(active("RewardMenu"));
  EXPECT_FALSE(active("caidai1"));

  GameTimer::canplayinsert = true;
  finish(GameOverModel::Lose);
  EXPECT_EQ(bridgeOps("ShowInterstitialAd"), 1);
  EXPECT_FALSE(GameTimer::canplayinsert);
  EXPECT_EQ(analytics().back(), "video/chaping/2");
  EXPECT_EQ(text("RewardMenuBack/TitleImage/Text"), "DEFEAT");
  EXPECT_EQ(text("RewardMenuBack/Cup/Text"), "0");
  const int gold = num("RewardMenuBack/Gold/Text");
  EXPECT_GE(gold, 10);
  EXPECT_LE(gold, 14);
}

TEST_F(Outcome, ChampionshipRowsByStageAndRank) {
  struct Case {
    RoleRank rank;
    ChampionShipsSchedule stage;
    GameOverModel result;
    int trophyLo, trophyHi;  // inclusive
  };
  const Case cases[] = {
      {RoleRank::Rank1, ChampionShipsSchedule::SixTeen, GameOverModel::Lose, -2, -2},
      {RoleRank::Rank2, ChampionShipsSchedule::SixTeen, GameOverModel::Lose, 0, 0},
      {RoleRank::Rank4, ChampionShipsSchedule::Final, GameOverModel::Win, 70, 79},
      {RoleRank::Rank3, ChampionShipsSchedule::GroupMatch, GameOverModel::GiveUp, -10, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage) * 10 + static_cast<int>(c.rank));
    MainMenuPlayerInfo::playerinfo->Trophy = 6;
    tournament(c.rank, c.stage);
    startPlay();
    // Booking the match may move the tournament on; the panel pays for the stage it was played in.
    HudTournament::current().stage = [] { return ChampionShipsSchedule::Eight; };
    finish(c.result);
    const int cup = num("RewardMenuBack/Cup/Text");
    EXPECT_GE(cup, c.trophyLo);
    EXPECT_LE(cup, c.trophyHi);
    EXPECT_EQ(MainMenuPlayerInfo::playerinfo->Trophy, std::max(0, 6 + cup));
    EXPECT_EQ(text("RewardMenuBack/OK/Text"), "Score");
    if (c.result == GameOverModel::GiveUp) {
      EXPECT_EQ(text("RewardMenuBack/Title/PlayerScore"), "0");
      EXPECT_EQ(text("RewardMenuBack/Gold/Text"), "0");
      EXPECT_EQ(text("RewardMenuBack/XP/Text"), "0");
    }
    engine.loadSceneNow("StartMenu");
  }
}

TEST_F(Outcome, NextAfterTheLastMatchOfATournamentReturnsLikeOk) {
  tournament(RoleRank::Rank1, ChampionShipsSchedule::Final);
  startPlay();
  finish(GameOverModel::Win);
  tournamentState = ChampionShipsState::Win;
  const std::size_t before = analytics().size();
  click("RewardMenuBack/NextMatch");
  frames(1);
  EXPECT_EQ(calls["ToNewGame"], 0);
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
  EXPECT_EQ(StartMenuSceneController::sceneReturnType, SceneReturnType::ChampionShip);
  const std::vector<std::string> rows = analytics();
  EXPECT_EQ(std::vector<std::string>(rows.begin() + static_cast<long>(before), rows.end()),
            (std::vector<std::string>{"to_win/to_win_next/0", "to_win/to_win_home/0"}));
}

// With no link of its own set, the panel reads the stage, the difficulty and the state from the
// running tournament's host.
TEST_F(Outcome, WithoutItsOwnLinkThePanelReadsTheTournamentHost) {
  struct Host : ChampionshipMatchHost {
    Host() { current = this; }
    ~Host() override { current = nullptr; }
    ChampionShipsSchedule championShipsSchedule() const override { return schedule; }
    RoleRank levelrank() const override { return RoleRank::Rank3; }
    ChampionShipsState championShipsState() const override { return state; }
    bool RecordPlayerMatch(const ChampionRecord&) override { return true; }
    void SimulatedAllKnockOutMatch() override {}
    void SimulatedAllGroupResult() override {}
    std::shared_ptr<RoleInfoClass> PlayerMatchOpponent() override { return nullptr; }
    ChampionShipsSchedule schedule = ChampionShipsSchedule::Four;
    ChampionShipsState state = ChampionShipsState::Ing;
  } host;
  GameController::gamemodel = GameModel::ChampionShips;
  startPlay();
  host.schedule = ChampionShipsSchedule::Final;  // the booking moved the tournament on
  host.state = ChampionShipsState::Win;
  finish(GameOverModel::Win);
  const int cup = num("RewardMenuBack/Cup/Text");
  EXPECT_GE(cup, 50) << "the semi-final's Rank3 column";
  EXPECT_LE(cup, 60);
  click("RewardMenuBack/NextMatch");
  frames(1);
  EXPECT_EQ(calls["ToNewGame"], 0) << "a won tournament has no next match";
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
}

TEST_F(Outcome, OkReturnsToTheMenuAsAnOrdinaryMatch) {
  startPlay();
  finish(GameOverModel::Lose);
  click("RewardMenuBack/OK");
  frames(1);
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
  EXPECT_EQ(StartMenuSceneController::sceneReturnType, SceneReturnType::NormalBattle);
  EXPECT_EQ(analytics().back(), "fail/fail_home/0");
}

// Next and OK start the panel's way out once: a second press while it folds away (0.5 s), by a
// finger or the back key, does nothing, so no second new match (with its opponent drawn again and
// its analytics row) or trip to the menu follows.
TEST_F(Outcome, ThePanelTakesOnePressOnItsWayOut) {
  struct Case {
    const char* first;
    const char* second;
    int framesBetween;
  };
  const Case cases[] = {{"RewardMenuBack/NextMatch", "RewardMenuBack/NextMatch", 10},
                        {"RewardMenuBack/NextMatch", "RewardMenuBack/OK", 10},
                        {"RewardMenuBack/NextMatch", "back key", 10},
                        {"RewardMenuBack/OK", "RewardMenuBack/NextMatch", 0},
                        {"RewardMenuBack/OK", "back key", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    MaskUI::masking = MaskUI::pausebool = GameController::gamefinash = false;
    score = MatchScore{};
    calls.clear();
    startPlay();
    finish(GameOverModel::Lose);
    const std::size_t before = analytics().size();
    click(c.first);
    frames(c.framesBetween);
    if (std::string(c.second) == "back key")
      EXPECT_FALSE(hud->HandleBackKey(true));
    else
      click(c.second);
    frames(1);
    const bool next = std::string(c.first) == "RewardMenuBack/NextMatch";
    EXPECT_EQ(calls["ToNewGame"], next ? 1 : 0);
    EXPECT_EQ(engine.activeSceneName(), next ? "BattleScene" : "StartMenu");
    const std::vector<std::string> rows = analytics();
    EXPECT_EQ(std::vector<std::string>(rows.begin() + static_cast<long>(before), rows.end()),
              std::vector<std::string>{next ? "fail/fail_restart/0" : "fail/fail_home/0"});
    if (next) {
      seconds(0.6f);
      EXPECT_FALSE(active("RewardMenu"));
      engine.loadSceneNow("StartMenu");
    }
  }
}

TEST_F(Outcome, DecliningTheContinueBooksTheLoss) {
  offerContinueAfterLosing();
  EXPECT_EQ(text("PlayVieo/RePlayDes"), "Watch an ad to continue?");
  click("PlayVieo/Cancel");
  EXPECT_FALSE(active("PlayVideoRePlay"));
  EXPECT_EQ(calls["SimComWinChampionMatch"], 1);
  seconds(2.0f);
  EXPECT_TRUE(active("RewardMenu"));
  EXPECT_EQ(text("RewardMenuBack/Title/PlayerScore"), "1");
  EXPECT_EQ(text("RewardMenuBack/Title/ComputerScore"), "2");
}

// The offer is modal: the pause button is shut under it and the back key answers it with its No.
// A match that ends another way (Exit of a pause dialog opened just before the offer, or Next)
// takes any open offer with it, so the next match never runs under the last one's dialog.
TEST_F(Outcome, TheContinueOfferIsModalAndGoesWithItsMatch) {
  offerContinueAfterLosing();
  click("PauseBtn");
  seconds(0.2f);
  EXPECT_FALSE(active("GamePauseUI"));
  EXPECT_TRUE(hud->HandleBackKey(true));
  EXPECT_FALSE(active("PlayVideoRePlay"));
  EXPECT_FALSE(active("GamePauseUI"));
  EXPECT_EQ(calls["SimComWinChampionMatch"], 1);
  seconds(2.0f);
  ASSERT_TRUE(active("RewardMenu"));
  EXPECT_EQ(text("RewardMenuBack/TitleImage/Text"), "DEFEAT");

  // The next match: the offer comes up while a pause dialog is still opening; Exit gives up.
  click("RewardMenuBack/NextMatch");
  seconds(0.6f);
  score = MatchScore{};
  score.playerbigscore = 1;
  score.combigscore = 2;
  MaskUI::masking = false;
  MaskUI::pausebool = false;
  hud->OnPauseBtnClick();
  ::MatchHud::hooks().ShowPlayVideoUI();
  seconds(0.2f);
  click("PauseUIBack/Exit");
  EXPECT_FALSE(active("PlayVideoRePlay"));
  seconds(2.0f);
  ASSERT_TRUE(active("RewardMenu"));
  EXPECT_EQ(calls["GiveUp"], 1);

  // Next closes whatever offer is still up.
  ::MatchHud::hooks().ShowPlayVideoUI();
  click("RewardMenuBack/NextMatch");
  EXPECT_FALSE(active("PlayVideoRePlay"));
  EXPECT_EQ(calls["ToNewGame"], 2);
  EXPECT_EQ(calls["SimComWinChampionMatch"], 1) << "closing the offer is no answer to it";
}

// The listener is added once per process and always answers the match scene loaded now: in the
// second match scene the video closes that scene's offer and plays game 3.
TEST_F(Outcome, WatchedContinueVideoInALaterSceneVisitPlaysTheDecidingGame) {
  startPlay();
  engine.loadSceneNow("StartMenu");
  startPlay();
  EXPECT_EQ(Nativebridge::Instance()->rewardCallback.size(), 1u);
  score.playerbigscore = 1;
  score.combigscore = 2;
  score.playerscore = 3;
  ::MatchHud::hooks().ShowPlayVideoUI();
  // On the desktop a requested video counts as watched at once.
  click("PlayVieo/Play");
  EXPECT_FALSE(active("PlayVideoRePlay"));
  EXPECT_EQ(score.playerbigscore, 1);
  EXPECT_EQ(score.combigscore, 1);
  EXPECT_EQ(score.playerscore, 0);
  EXPECT_EQ(score.comscore, 0);
  EXPECT_EQ(calls["ToNextRound"], 1);
  EXPECT_EQ(analytics(), (std::vector<std::string>{"video/shipin/2", "video/continue/0", "video/continue_success/1"}));

  // A video watched outside the match scene leaves everything alone.
  engine.loadSceneNow("StartMenu");
  Nativebridge::Instance()->Callback_RewardAd();
  EXPECT_EQ(calls["ToNextRound"], 1);
}

}  // namespace
