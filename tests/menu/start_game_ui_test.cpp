// The start screen's way into a match: the battle button with its VS preview, the practice
// button, and the preview's texts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "engine/io/io_test_support.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/player_info.h"
#include "match/rules/enemy_rules.h"
#include "menu/start_game_ui.h"
#include "platform/nativebridge.h"

namespace {

// Tests the start screen in a small scene of its own on a bare engine, with an almost empty
// BattleScene as the place to arrive. A press runs the button's handler, which logs an analytics
// row, sets the game mode, prepares an opponent and then either raises the timed preview or loads
// the match directly. Much of that state is static, so SetUp and TearDown reset it around a test.
// A test calls open() first, then clicks and steps frames.
class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvKit::Reset();
    // A mode that neither button selects, so a later Battle or Practice must come from the press.
    GameController::gamemodel = GameModel::Toturial;
    eng::io::setDataFolder(folder.path());
    analyticsPath = folder / "analytics.jsonl";
    Nativebridge::SetAnalyticsLog(analyticsPath.string());
    MainMenuPlayerInfo::GetPlayerInfo("Ann");
    PlayerInfo::playerinfo.reset();  // no match has run yet in this process
    engine.device().setScreenSize(1280, 720);
    // The builder runs again at each load of the scene. The StartMenu rect is made before
    // BuildStartGameUI because the battle and practice buttons are looked up beneath it.
    engine.registerScene("StartMenu", [](eng::Engine& e) {
      eng::GameObject& canvas = eng::ui::createCanvas(e, "Canvas");
      eng::GameObject& mainMenu = eng::ui::createRect(canvas, "MainMenu", eng::ui::RectSpec::stretch());
      eng::ui::createRect(mainMenu, "StartMenu", eng::ui::RectSpec::stretch());
      BuildStartGameUI(e, mainMenu);
      eng::ui::createRect(mainMenu, "Top", eng::ui::RectSpec::stretch());  // a bar made after the start screen
    });
    // One object is enough here, as the tests check only the name of the active scene.
    engine.registerScene("BattleScene", [](eng::Engine& e) { e.createObject("Court"); });
  }
  void TearDown() override {
    // The scenes go first, so no screen is left to use the player and opponent records dropped
    // below. The next line checks that the screen has cleared its static instance.
    engine.shutdownScenes();
    EXPECT_EQ(StartGameUI::_instance, nullptr);
    Nativebridge::SetAnalyticsLog("");
    MainMenuPlayerInfo::playerinfo.reset();
    EnemyInfo::enemyinfo.reset();
    OrvKit::Reset();
  }

  StartGameUI& open(int width = 1280, int height = 720) {
    // The size is set before the load because the battle button's position depends on the width
    // the screen is built for.
    engine.device().setScreenSize(width, height);
    engine.loadSceneNow("StartMenu");
    frames(1);
    EXPECT_NE(StartGameUI::_instance, nullptr);
    // The reference belongs to the loaded scene; do not use it after the next load, including the
    // one that starts the match.
    return *StartGameUI::_instance;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
  }
  // Adding 0.5 rounds to the nearest frame: 0.4 s gives 24.5, cut to 24 frames.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  void click(std::string_view path) {
    eng::GameObject* o = engine.find(path);
    ASSERT_NE(o, nullptr) << path;
    // Calls the handler directly, without a pointer hit test, so a button lying under the preview
    // can still be pressed.
    o->getComponent<eng::ui::Button>()->onClick.invoke();
  }
  std::string text(const eng::ui::Text* t) const { return t ? t->text : "<none>"; }
  // Turns the log into one page/button/type string per line, in the order written, such as
  // menu/gaming/2.
  std::vector<std::string> analytics() const {
    std::vector<std::string> rows;
    std::ifstream in(analyticsPath);
    for (std::string line; std::getline(in, line);) {
      auto field = [&](const std::string& key) {
        // Matches a quoted key followed at once by a quoted value. For page the search text is 8
        // characters long, so the value starts 8 past the match and runs up to the next quote. A
        // missing key or an unquoted value gives a question mark.
        const std::string k = "\"" + key + "\":\"";
        const auto a = line.find(k);
        if (a == std::string::npos) return std::string("?");
        return line.substr(a + k.size(), line.find('"', a + k.size()) - a - k.size());
      };
      rows.push_back(field("page") + "/" + field("btn_name") + "/" + field("btn_type"));
    }
    return rows;
  }

  // Members are destroyed in reverse order: the tween and UI systems go before the engine they
  // were given, and the folder goes last.
  iotest::TempFolder folder;
  std::filesystem::path analyticsPath;
  eng::Engine engine;
  eng::ui::UiSystem ui{engine};
  eng::TweenSystem tweens{engine};
};

TEST_F(StartScreen, BattleShowsThePreviewOfARankedOpponentAndStartsThreeSecondsAfterThePanelsArrive) {
  MainMenuPlayerInfo::playerinfo->Trophy = 1200;  // Rank3
  // Stands in for an equipment bonus. With the base stamina of 40 it gives the 52.5 expected in
  // the preview.
  MainMenuPlayerInfo::playerinfo->otherendurance = 12.5f;
  StartGameUI& start = open();
  click("Canvas/MainMenu/StartMenu/BattleGameBtn");

  EXPECT_EQ(analytics(), std::vector<std::string>{"menu/gaming/2"});
  EXPECT_EQ(GameController::gamemodel, GameModel::Battle);
  ASSERT_NE(EnemyInfo::enemyinfo, nullptr);
  // The opponent is held to the trophy band of the player's rank, not to an exact value.
  const EnemyBand band = EnemyRules::BandFor(RoleRank::Rank3);
  EXPECT_GE(EnemyInfo::enemyinfo->Trophy, band.trophyMin);
  EXPECT_LE(EnemyInfo::enemyinfo->Trophy, band.trophyMax);

  // The player's panel shows the equipment-boosted stats; the opponent's its own record.
  const auto& me = start.playervsinfotexts;
  EXPECT_EQ(text(me[0]), "Ann");
  EXPECT_EQ(text(me[1]), "STA:52.5");
  EXPECT_EQ(text(me[2]), "SKL:35");
  EXPECT_EQ(text(me[4]), "1200");
  EXPECT_EQ(text(start.enemyinfotexts[0]), EnemyInfo::enemyinfo->name);
  EXPECT_EQ(text(start.enemyinfotexts[4]), std::to_string(EnemyInfo::enemyinfo->Trophy));
  EXPECT_TRUE(start.playervsinfoimage->activeSelf());

  // The preview lies over the bars made after it, and takes the touches while it is up.
  eng::GameObject* vs = engine.find("Canvas/MainMenu/VsMenu");
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs->parent()->children().back().get(), vs);

  // Time for the side panels to slide in and the VS image to reach full size, before the countdown
  // is measured.
  seconds(0.5f);
  EXPECT_NEAR(eng::ui::rectOf(*start.playervsinfoimage)->anchoredPosition().x, 0.2f, 1e-3f);
  EXPECT_NEAR(start.vsimage->transform().localScale.x, 1.0f, 1e-3f);
  const int opponentTrophy = EnemyInfo::enemyinfo->Trophy;
  click("Canvas/MainMenu/StartMenu/BattleGameBtn");  // a second press while it runs changes nothing
  EXPECT_EQ(EnemyInfo::enemyinfo->Trophy, opponentTrophy);
  // 30 frames have passed and 168 more follow, so at about 3.3 s the menu is still active. Another
  // 24 frames reach 3.7 s, by which time the match must have loaded.
  seconds(2.8f);
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
  seconds(0.4f);
  EXPECT_EQ(engine.activeSceneName(), "BattleScene");
}

TEST_F(StartScreen, StartButtonOfThePreviewLoadsTheMatchAtOnce) {
  open();
  click("Canvas/MainMenu/StartMenu/BattleGameBtn");
  seconds(0.6f);
  click("Canvas/MainMenu/VsMenu/StartBtn");
  // Two frames are far less than the three-second wait, so the load must come from the button.
  frames(2);
  EXPECT_EQ(engine.activeSceneName(), "BattleScene");
}

TEST_F(StartScreen, PracticeBuildsAnOpponentAndLoadsTheMatchWithoutPreview) {
  StartGameUI& start = open();
  click("Canvas/MainMenu/StartMenu/PracticeGameBtn");
  EXPECT_EQ(analytics(), std::vector<std::string>{"menu/training/2"});
  EXPECT_EQ(GameController::gamemodel, GameModel::Practice);
  EXPECT_NE(EnemyInfo::enemyinfo, nullptr);
  // Checked before frames are stepped, because the load that follows takes this screen away.
  EXPECT_FALSE(start.vsShowing());
  frames(2);
  EXPECT_EQ(engine.activeSceneName(), "BattleScene");
}

TEST_F(StartScreen, CaptionsByLanguageAndTheBattleButtonMovesOnWideScreens) {
  struct Case {
    eng::SystemLanguage lang;
    int width;
    const char* battle;
    const char* stamina;
    glm::vec2 battlePos;
  };
  // 1280 by 720 is about 1.78 and keeps the button at its normal place; 1440 by 720 is exactly 2.0
  // and moves it left and down. The language does not affect the position.
  const Case cases[] = {{eng::SystemLanguage::English, 1280, "Battle", "STA:40", {440, -110}},
                        {eng::SystemLanguage::ChineseSimplified, 1280, "对战", "耐力：40", {440, -110}},
                        {eng::SystemLanguage::English, 1440, "Battle", "STA:40", {348, -131}}};
  for (const Case& c : cases) {
    // Clears what the previous case left behind before the language is set and the screen is built
    // again.
    OrvKit::Reset();
    engine.device().overrideLanguage(c.lang);
    StartGameUI& start = open(c.width, 720);
    EXPECT_EQ(text(start.texts[0]), c.battle);
    // Fills the preview's texts directly, so the captions can be read without starting a battle.
    // No bonus is set here, hence the plain 40.
    start.UpdateVsInfoText();
    EXPECT_EQ(text(start.playervsinfotexts[1]), c.stamina);
    EXPECT_EQ(eng::ui::rectOf(start.BattleGameBtn->gameObject())->anchoredPosition(), c.battlePos) << c.width;
  }
}

}  // namespace
