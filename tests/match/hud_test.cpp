// The match HUD in a running scene: the score board, the countdown and game banner, the VS
// banner, the pause dialog and back key, the stamina warnings and the hit flash.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "hud_fixture.h"
#include "match/hud/battle_scene_vs_menu.h"
#include "match/hud/countdown_ui.h"
#include "match/hud/game_message_back_ui.h"
#include "match/hud/match_to_hud.h"
#include "match/hud/score_ui.h"
#include "match/overlays/game_pause_ui.h"
#include "match/overlays/reward_menu_ui.h"
#include "match/overlays/show_round_ui.h"
#include "match/rules/scoreboard_rules.h"

namespace {

using hudtest::HudFixture;

float anchoredY(eng::GameObject& o) { return eng::ui::rectOf(o)->anchoredPosition().y; }
float anchoredX(eng::GameObject& o) { return eng::ui::rectOf(o)->anchoredPosition().x; }

class HudScene : public HudFixture {
 protected:
  // Past the opening countdown and the game-1 banner, with play running.
  void startPlay() {
    loadMatch();
    seconds(1.0f / 1.0f + 1.5f);
  }
};

TEST_F(HudScene, CountdownBlocksTheBackKeyUntilTheFirstGameBannerHasGone) {
  loadMatch();
  frames(1);
  ASSERT_NE(CountdownUI::_instance, nullptr);
  EXPECT_TRUE(CountdownUI::GameStart);
  EXPECT_TRUE(MaskUI::masking);
  EXPECT_TRUE(object("CountdownBack").getComponent<eng::ui::Image>()->raycastTarget);
  EXPECT_EQ(text("Countdown/Text"), "Ready");
  EXPECT_FALSE(hud->HandleBackKey(true));

  // One second of scaled time at the menu's speed, then play starts faster and game 1 is shown.
  engine.time().setTimeScale(1.0f);
  frames(58);
  EXPECT_TRUE(CountdownUI::GameStart);
  frames(1);
  EXPECT_FALSE(CountdownUI::GameStart);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.2f);
  EXPECT_TRUE(active("ShowRound"));
  EXPECT_EQ(text("ShowRound/Text"), "GAME 1");
  EXPECT_FALSE(hud->HandleBackKey(true));  // the banner still holds the flag

  seconds(1.0f);
  EXPECT_FALSE(active("ShowRound"));
  EXPECT_FALSE(MaskUI::masking);
  EXPECT_FALSE(active("Countdown"));
  EXPECT_FALSE(object("CountdownBack").getComponent<eng::ui::Image>()->raycastTarget);
  EXPECT_TRUE(hud->HandleBackKey(true));
  EXPECT_TRUE(active("GamePauseUI"));
}

TEST_F(HudScene, ScoreStripsScrollForAPointAndSnapWhenAGameEnds) {
  startPlay();
  ScoreUI& board = *ScoreUI::_instance;
  eng::GameObject& strip = object("PlayerScoreTrans");

  score.playerscore = 1;
  board.UpdateScore();
  board.UpdateScore();  // the rally's start redraws again while the scroll runs: no restart
  frames(30);
  EXPECT_GT(anchoredY(strip), ScoreboardRules::kStripRestY);
  EXPECT_EQ(text("PlayerScoreTrans/Top"), "0");
  seconds(0.6f);
  EXPECT_EQ(text("PlayerScoreTrans/Top"), "1");
  EXPECT_EQ(text("PlayerScoreTrans/Bottom"), "2");
  EXPECT_FLOAT_EQ(anchoredY(strip), ScoreboardRules::kStripRestY);

  // The point that wins the game: both strips back to 0 / 1 at once, the player's marker climbs.
  score = MatchScore{};
  score.playerbigscore = 1;
  board.UpdateScore();
  EXPECT_EQ(text("PlayerScoreTrans/Top"), "0");
  EXPECT_EQ(text("PlayerScoreTrans/Bottom"), "1");
  EXPECT_FLOAT_EQ(anchoredY(strip), ScoreboardRules::kStripRestY);
  seconds(1.0f);
  EXPECT_NEAR(anchoredY(object("PlayerBigScore")), -2.6f, 1e-3);
  EXPECT_NEAR(anchoredY(object("ComputerBigScore")), -77.623f, 1e-3);

  // The give-up marker 3 leaves the computer's marker where it is.
  score.combigscore = 2;
  board.UpdateScore();
  seconds(1.0f);
  score.combigscore = 3;
  board.UpdateScore();
  seconds(1.0f);
  EXPECT_NEAR(anchoredY(object("ComputerBigScore")), 25.4f, 1e-3);
}

TEST_F(HudScene, VsBannerSlidesTheCardsInHoldsAndLeavesRedrawingTheBoard) {
  startPlay();
  MainMenuPlayerInfo::playerinfo->Trophy = 12;
  MainMenuPlayerInfo::playerinfo->endurance = 33;
  BattleSceneVSMenu& vs = *BattleSceneVSMenu::_instance;
  vs.Show();
  EXPECT_EQ(text("PlayerInfo/TrophyText"), "12");
  EXPECT_EQ(text("PlayerInfo/Name"), "Ann");
  EXPECT_EQ(text("PlayerInfo/Stat1"), "STA:33");
  EXPECT_EQ(text("EnemyInfo/Name"), "Bo");
  EXPECT_EQ(text("EnemyInfo/TrophyText"), "999");
  seconds(0.6f);
  EXPECT_NEAR(anchoredX(object("EnemyInfo")), -10.05f, 1e-3);
  EXPECT_NEAR(anchoredX(object("PlayerInfo")), 0.0f, 1e-3);

  // The board is redrawn only as the player's card leaves, 3 s after the VS sign arrived.
  score.playerscore = 3;
  seconds(2.8f);
  EXPECT_TRUE(vs.shown());
  EXPECT_EQ(text("PlayerScoreTrans/Top"), "0");
  seconds(1.2f);
  EXPECT_FALSE(vs.shown());
  EXPECT_NEAR(anchoredX(object("PlayerInfo")), -505.42f, 1e-3);
  EXPECT_EQ(object("PlayerInfo").transform().localScale, glm::vec3(0, 0, 1));
  seconds(1.1f);
  EXPECT_EQ(text("PlayerScoreTrans/Top"), "3");
}

TEST_F(HudScene, PauseFreezesOnceOpenAndTheBackKeyContinues) {
  startPlay();
  ASSERT_FALSE(MaskUI::masking);
  EXPECT_TRUE(hud->HandleBackKey(true));
  EXPECT_TRUE(MaskUI::masking);
  EXPECT_EQ(bridgeOps("ShowBanner:True"), 1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.2f);  // still opening
  seconds(0.15f);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(calls["CancelTimeFreeze"], 1);
  EXPECT_EQ(text("PauseUIBack/Text"), "PAUSE");

  // The dialog's tweens run on scaled time, so the freeze must not hold its closing.
  EXPECT_TRUE(hud->HandleBackKey(true));
  EXPECT_FALSE(MaskUI::masking);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.2f);
  EXPECT_EQ(bridgeOps("ShowBanner:False"), 1);
  seconds(0.2f);
  EXPECT_FALSE(active("GamePauseUI"));
  EXPECT_EQ(analytics(), (std::vector<std::string>{"gaming/gaming_suspend/0", "suspend/suspend_continue/0"}));
}

TEST_F(HudScene, BackKeyIsIgnoredInTheTutorialAndOnceTheMatchIsOver) {
  GameController::gamemodel = GameModel::Toturial;
  startPlay();
  EXPECT_FALSE(hud->HandleBackKey(true));
  GameController::gamemodel = GameModel::Battle;
  GameController::gamefinash = true;
  EXPECT_FALSE(hud->HandleBackKey(true));
  GameController::gamefinash = false;
  EXPECT_FALSE(hud->HandleBackKey(false));
  EXPECT_FALSE(active("GamePauseUI"));
}

TEST_F(HudScene, ExitInPracticeGoesStraightBackToTheMenu) {
  GameController::gamemodel = GameModel::Practice;
  startPlay();
  hud->OnPauseBtnClick();
  seconds(0.2f);
  click("PauseUIBack/Exit");
  EXPECT_TRUE(MaskUI::pausebool);
  EXPECT_EQ(calls["ClearBall"], 1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.2f);
  frames(1);
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
  EXPECT_EQ(StartMenuSceneController::sceneReturnType, SceneReturnType::NormalBattle);
  EXPECT_FALSE(MaskUI::masking);  // the menu's back key works again
  EXPECT_EQ(analytics().back(), "tr_suspend/tr_suspend_home/0");
}

TEST_F(HudScene, ExitInABattleIsAGiveUpAndTheBackKeyThenOnlyAnswersThePanel) {
  MainMenuPlayerInfo::playerinfo->Trophy = 5;
  startPlay();
  hud->OnPauseBtnClick();
  seconds(0.2f);
  click("PauseUIBack/Exit");
  seconds(0.2f);
  EXPECT_FALSE(active("GamePauseUI"));
  EXPECT_FALSE(hud->HandleBackKey(true));  // pausebool: no second pause dialog
  seconds(1.3f);
  ASSERT_TRUE(active("RewardMenu"));
  EXPECT_EQ(calls["GiveUp"], 1);
  EXPECT_EQ(text("RewardMenuBack/Title/PlayerScore"), "0");
  EXPECT_EQ(text("RewardMenuBack/Title/ComputerScore"), "2");
  EXPECT_EQ(text("RewardMenuBack/Gold/Text"), "0");
  EXPECT_EQ(text("RewardMenuBack/Cup/Text"), "-1");
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->Trophy, 4);
  EXPECT_TRUE(roleFlags["player.Lose"]);

  EXPECT_TRUE(MaskUI::masking);
  EXPECT_TRUE(hud->HandleBackKey(true));  // the open panel's OK
  frames(1);
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
  EXPECT_FALSE(MaskUI::masking);
}

// Exit hands the match to the give-up's outcome panel. No press in the meantime answers the
// closing dialog again (a Continue would lift the modal flag) or opens a new one (its freeze
// would hold the pending panel for ever): the panel opens at the match's speed, once.
TEST_F(HudScene, AfterExitNoPressAnswersOrReopensThePauseDialog) {
  struct Case {
    const char* press;
    int framesAfterExit;
  };
  const Case cases[] = {
      {"back key", 1}, {"PauseUIBack/Continue", 1}, {"PauseUIBack/Exit", 1}, {"PauseBtn", 12}, {"PauseBtn", 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.press) + " " + std::to_string(c.framesAfterExit) + " frame(s) after Exit");
    MaskUI::masking = MaskUI::pausebool = GameController::gamefinash = false;
    score = MatchScore{};
    calls.clear();
    startPlay();
    hud->OnPauseBtnClick();
    seconds(0.2f);
    const std::size_t before = analytics().size();
    click("PauseUIBack/Exit");
    frames(c.framesAfterExit);
    if (std::string(c.press) == "back key")
      EXPECT_FALSE(hud->HandleBackKey(true));
    else
      click(c.press);
    seconds(2.0f);
    EXPECT_FALSE(active("GamePauseUI"));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.2f);
    EXPECT_TRUE(active("RewardMenu"));
    EXPECT_EQ(calls["GiveUp"], 1);
    EXPECT_EQ(calls["ClearBall"], 1);
    EXPECT_TRUE(MaskUI::masking);
    EXPECT_EQ(analytics().size(), before + 1) << "only Exit's own row";
    engine.loadSceneNow("StartMenu");
  }
}

TEST_F(HudScene, StaminaWarningRisesAtOnceThenEveryTwoSecondsWhileTired) {
  startPlay();
  int shown = 0;
  GameMessageBackUI& back = *GameMessageBackUI::_instance;
  auto make = back.MessagePrefab;
  std::vector<long long> at;
  back.MessagePrefab = [&](eng::GameObject& parent) -> eng::GameObject& {
    ++shown;
    at.push_back(engine.frame());
    return make(parent);
  };
  const long long start = engine.frame();
  engine.time().setTimeScale(1.0f);
  for (int i = 0; i < 300; ++i) {
    engine.step(1.0f / 60.0f);
    ::MatchHud::ShowMessage("..NO STAMINA");  // through the hook, as the player's stamina calls it
  }
  EXPECT_EQ(shown, 3);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[1] - at[0], 121);  // two seconds and one frame
  EXPECT_EQ(at[2] - at[1], 121);
  EXPECT_EQ(at[0], start + 1);
  // Lines last two seconds, so at most two are up at a time.
  EXPECT_LE(object("GameMessageBack").childCount(), 2u);
}

TEST_F(HudScene, HitFlashLandsAtTheProjectedPointWithItsSize) {
  startPlay();
  struct Case {
    glm::vec2 screen;
    int index;
    glm::vec2 at;
    float innerScale;
    float alpha;
  };
  for (const Case& c : {Case{{640, 360}, 0, {0, 0}, 1.0f, 1.0f}, Case{{1280, 360}, 1, {640, 0}, 2.0f, 1.0f},
                        Case{{320, 540}, 7, {-320, 180}, 0.3f, 0.5f}}) {
    SCOPED_TRACE(c.index);
    hud->ShowPaAtScreen(c.screen, 1280, 720, c.index);
    EXPECT_EQ(eng::ui::rectOf(object("HitFlash"))->anchoredPosition(), c.at);
    EXPECT_FLOAT_EQ(hud->pas[0]->color.a, c.alpha);
    frames(4);  // 0.05 s at time scale 1.2
    EXPECT_NEAR(object("HitFlash").transform().localScale.x, c.innerScale, 1e-4);
  }
  seconds(0.6f);
  EXPECT_FLOAT_EQ(hud->pas[0]->color.a, 0.0f);
  EXPECT_FLOAT_EQ(hud->pas[1]->color.a, 0.0f);

  // From the world: a point below and right of the camera's axis flashes below and right of the
  // centre (the camera's pixel rows run down, the canvas's y up).
  eng::GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<eng::Camera>();
  frames(1);
  const glm::vec3 ahead = cam.transform().position() + cam.transform().forward() * 5.0f;
  hud->ShowPa(ahead - cam.transform().up() * 1.0f + cam.transform().right() * 1.0f, 0);
  const glm::vec2 at = eng::ui::rectOf(object("HitFlash"))->anchoredPosition();
  EXPECT_LT(at.y, -20.0f);
  EXPECT_GT(at.x, 20.0f);
}

TEST_F(HudScene, OutOfLimitNoticePopsHoldsAndFolds) {
  startPlay();
  ::MatchHud::ShowOutSideTrans();
  EXPECT_TRUE(active("OutSideTrans"));
  EXPECT_EQ(text("OutSideTrans/OutSideText"), "OUT OF LIMIT");
  seconds(0.9f / 1.2f);
  EXPECT_TRUE(active("OutSideTrans"));
  seconds(0.2f);
  EXPECT_FALSE(active("OutSideTrans"));
}

// Every caption of the HUD and its dialogs, as a Chinese player sees them, has its glyphs.
TEST_F(HudScene, EveryChineseCaptionRenders) {
  useLanguage(eng::SystemLanguage::ChineseSimplified);
  loadMatch();
  hud->ShowroundUI(3);
  for (const char* d : {"GamePauseUI", "PlayVideoRePlay", "RewardMenu", "OutSideTrans"}) object(d).setActive(true);
  hud->rewardmenu->Show(GameOverModel::Win);
  BattleSceneVSMenu::_instance->Show();
  int checked = 0;
  std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
    if (auto* t = o.getComponent<eng::ui::Text>(); t && !t->text.empty()) {
      SCOPED_TRACE(o.path() + ": " + t->text);
      EXPECT_TRUE(eng::ui::fontHasGlyphs(t->font, t->text, true));
      if (t->font.empty()) {
        EXPECT_TRUE(eng::ui::fontHasGlyphs("", t->text));
      }
      ++checked;
    }
    for (const auto& c : o.children()) walk(*c);
  };
  walk(object("GameSceneUI"));
  EXPECT_GT(checked, 30);
  EXPECT_EQ(text("PauseUIBack/Text"), "暂停");
  EXPECT_EQ(text("RewardMenuBack/NextMatch/Text"), "下一场");
  EXPECT_EQ(text("ShowRound/Text"), "决胜局");
  EXPECT_EQ(text("PlayerInfo/Stat2"), "技巧：" + ScoreboardRules::StatText(MainMenuPlayerInfo::playerinfo->technic));
}

TEST_F(HudScene, HooksFollowTheHud) {
  loadMatch();
  EXPECT_TRUE(static_cast<bool>(::MatchHud::hooks().ShowRewardMenu));
  engine.loadSceneNow("StartMenu");
  EXPECT_FALSE(static_cast<bool>(::MatchHud::hooks().ShowRewardMenu));
  EXPECT_FALSE(static_cast<bool>(HudReferee::current().ToNewGame));
}

}  // namespace
