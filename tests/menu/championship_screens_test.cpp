// The championship's screens in the real menu scene: the difficulty dialog, the tournament screen
// with its two views, its wide layout and back key, and the result dialog that ends a tournament.
#include <gtest/gtest.h>

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "championship/championship_file.h"
#include "engine/io/paths.h"
#include "engine/ui/rect_transform.h"
#include "menu/champion_group_ui.h"
#include "menu/game_difficulty_select_ui.h"
#include "menu/menu_fixture.h"
#include "services/mask_ui.h"

using menutest::MenuGame;

namespace {

constexpr const char* kGroup = "Canvas/BackImage/MainMenu/Group";
constexpr const char* kDialog = "Canvas/BackImage/MainMenu/GameDifficultySelect";
constexpr const char* kStart = "Canvas/BackImage/MainMenu/StartMenu";

class ChampionshipScreens : public ::testing::Test {
 protected:
  // A returning player with `trophies`, in the menu.
  MenuGame& open(int trophies = 0, menutest::Options o = {}) {
    const std::filesystem::path data = folder.path() / std::to_string(++runs);
    menutest::createProfile(data, "Ann", 150, trophies);
    game = std::make_unique<MenuGame>(data, o);
    EXPECT_TRUE(game->reachMenu());
    return *game;
  }
  // Through the difficulty dialog at its first level.
  ChampionShipsClass& draw() {
    MenuGame& g = *game;
    g.click(std::string(kStart) + "/ChampionshipsGameBtn");
    g.seconds(0.6f);
    g.click(std::string(kDialog) + "/Back/StartBtn");
    g.seconds(0.6f);
    EXPECT_NE(ChampionShipsClass::nowChampionShip, nullptr);
    return *ChampionShipsClass::nowChampionShip;
  }
  std::string level() { return game->text(std::string(kDialog) + "/Back/DifficultyBack/DifficultyText").text; }

  iotest::TempFolder folder;
  int runs = 0;
  std::unique_ptr<MenuGame> game;
};

// Plus climbs no higher than the player's rank: 240 trophies stay Novice, 250 reach Amateur and
// no further, 3000 reach Pro; Sub never goes below Novice.
TEST_F(ChampionshipScreens, PlusIsLimitedToThePlayersRank) {
  for (const auto& [trophies, top] : {std::pair{240, "Novice"}, {250, "Amateur"}, {1000, "Master"}, {3000, "Pro"}}) {
    SCOPED_TRACE(trophies);
    game.reset();
    MenuGame& g = open(trophies);
    g.click(std::string(kStart) + "/ChampionshipsGameBtn");
    g.seconds(0.6f);
    ASSERT_TRUE(g.active(kDialog));
    EXPECT_TRUE(MaskUI::masking);
    EXPECT_EQ(g.text(std::string(kDialog) + "/Back/Title").text, "Select Difficulty");
    EXPECT_EQ(level(), "Novice");
    for (int i = 0; i < 5; ++i) g.click(std::string(kDialog) + "/Back/Plus");
    EXPECT_EQ(level(), top);
    EXPECT_EQ(g.text(std::string(kDialog) + "/Back/Rank").text, top);
    for (int i = 0; i < 5; ++i) g.click(std::string(kDialog) + "/Back/Sub");
    EXPECT_EQ(level(), "Novice");
  }
}

// A level chosen at Master stays when trophies drop, until Plus is pressed again; Start then draws
// at the shown level, saves it and opens the tournament screen.
TEST_F(ChampionshipScreens, AChosenLevelOutlivesLostTrophiesUntilPlusAndStartDrawsIt) {
  MenuGame& g = open(1200);
  g.click(std::string(kStart) + "/ChampionshipsGameBtn");
  g.seconds(0.6f);
  g.click(std::string(kDialog) + "/Back/Plus");
  g.click(std::string(kDialog) + "/Back/Plus");
  EXPECT_EQ(level(), "Master");
  g.backKey();
  g.seconds(0.6f);
  EXPECT_FALSE(g.active(kDialog)) << "the back key closes the dialog";
  EXPECT_FALSE(MaskUI::masking);
  MainMenuPlayerInfo::playerinfo->Trophy = 300;
  g.click(std::string(kStart) + "/ChampionshipsGameBtn");
  g.seconds(0.6f);
  EXPECT_EQ(level(), "Master");
  g.click(std::string(kDialog) + "/Back/Plus");
  EXPECT_EQ(level(), "Amateur");
  g.click(std::string(kDialog) + "/Back/StartBtn");
  g.seconds(0.6f);
  ASSERT_NE(ChampionShipsClass::nowChampionShip, nullptr);
  EXPECT_EQ(ChampionShipsClass::nowChampionShip->levelrank, RoleRank::Rank2);
  EXPECT_TRUE(g.active(kGroup));
  EXPECT_FALSE(g.active(kStart));
  EXPECT_TRUE(std::filesystem::exists(eng::io::dataFolder() / ChampionshipFile::kFileName));
  EXPECT_FALSE(MainMenuPlayerInfo::playerinfo->championShipsClassisnull);
}

// The group view first: every table filled in standing order with the player's row framed; the
// toggle switches views as often as pressed and changes nothing in the tournament or its file.
TEST_F(ChampionshipScreens, TheToggleSwitchesViewsAndChangesNothing) {
  MenuGame& g = open();
  ChampionShipsClass& c = draw();
  ChampionGroupUI& screen = *ChampionGroupUI::_instance;
  EXPECT_EQ(screen.nowui, ChampionShipsSchedule::GroupMatch);
  EXPECT_EQ(g.text(std::string(kGroup) + "/TitleBar/Title").text, "小组赛 第1轮");
  EXPECT_EQ(g.text(std::string(kGroup) + "/Continue/Text").text, "Start");
  for (std::size_t i = 0; i < 8; ++i) {
    const ChampionShipsGroupClass& group = *c.championShipsGroupClass[i];
    for (std::size_t r = 0; r < 4; ++r) {
      const std::string row =
          std::string(kGroup) + "/Group/Group" + std::to_string(i + 1) + "/Role" + std::to_string(r + 1);
      EXPECT_EQ(g.text(row + "/Name").text, group.roles[r]->roleinfo->name);
      EXPECT_EQ(g.active(row + "/border"), c.IsPlayer(group.roles[r].get()));
    }
  }
  const std::string file = eng::io::readFile(eng::io::dataFolder() / ChampionshipFile::kFileName).value_or("");
  for (int i = 0; i < 7; ++i) {
    g.click(std::string(kGroup) + "/KnockoutOrGroup");
    const bool bracket = i % 2 == 0;
    EXPECT_EQ(screen.nowui, bracket ? ChampionShipsSchedule::SixTeen : ChampionShipsSchedule::GroupMatch);
    EXPECT_EQ(g.active(std::string(kGroup) + "/KnockoutMatch"), bracket);
    EXPECT_EQ(g.active(std::string(kGroup) + "/Group"), !bracket);
    EXPECT_EQ(g.text(std::string(kGroup) + "/KnockoutOrGroup/Text").text, bracket ? "Groups" : "Bracket");
  }
  EXPECT_EQ(c.groupround, 1);
  EXPECT_EQ(eng::io::readFile(eng::io::dataFolder() / ChampionshipFile::kFileName).value_or(""), file);
  // The back key is the screen's Cancel; the quit dialog does not open.
  g.backKey();
  EXPECT_FALSE(g.active(kGroup));
  EXPECT_TRUE(g.active(kStart));
  EXPECT_FALSE(g.active("Canvas/BackImage/MainMenu/ConfirmQuitBack"));
  EXPECT_TRUE(g.active(std::string(kStart) + "/ChampionshipsGameBtn/ING"));
}

// Past the group stage the screen opens on the bracket filled to the current stage, the title of
// that stage, the player's slot of the stage framed; the groups stay filled behind it.
TEST_F(ChampionshipScreens, AKnockoutStageOpensOnTheBracketFilledToIt) {
  MenuGame& g = open();
  ChampionShipsClass& c = draw();
  g.click(std::string(kGroup) + "/Cancer");
  eng::Random random(3);
  MainMenuPlayerInfo::playerinfo->Trophy = 9000;
  for (int round = 0; round < 3; ++round) {
    c.championshipplayer->GroupScore += 2;
    c.SimulateGroupRound(random);
  }
  c.championshipplayer->SetNowTrueScore(2);
  c.PlayerOpponent()->SetNowTrueScore(1);
  c.SimulateKnockoutRound(random);
  ASSERT_EQ(c.championShipsSchedule, ChampionShipsSchedule::Eight);
  g.click(std::string(kStart) + "/ChampionshipsGameBtn");
  g.frames(2);
  EXPECT_EQ(ChampionGroupUI::_instance->nowui, ChampionShipsSchedule::SixTeen);
  EXPECT_EQ(g.text(std::string(kGroup) + "/TitleBar/Title").text, "1/4淘汰赛");
  const ChampionShipsKnockoutClass& k = *c.championShipsKnockoutClass;
  auto slot = [&](int i) { return std::string(kGroup) + "/KnockoutMatch/Slot" + std::to_string(i + 1); };
  for (int m = 0; m < 8; ++m) {
    EXPECT_EQ(g.text(slot(2 * m) + "/Text").text, k.SixteentoEight[static_cast<std::size_t>(m)].roleA->roleinfo->name);
    EXPECT_FALSE(g.active(slot(2 * m) + "/border")) << "a past stage frames nobody";
  }
  for (int m = 0; m < 4; ++m) {
    const ChampionShipsMatch& qf = k.EighttoFour[static_cast<std::size_t>(m)];
    EXPECT_EQ(g.text(slot(16 + 2 * m + 1) + "/Text").text, qf.roleB->roleinfo->name);
    EXPECT_EQ(g.active(slot(16 + 2 * m) + "/border"), c.IsPlayer(qf.roleA.get()));
    EXPECT_EQ(g.active(slot(16 + 2 * m + 1) + "/border"), c.IsPlayer(qf.roleB.get()));
  }
  EXPECT_EQ(g.text(slot(24) + "/Text").text, "1/2") << "the semi-finals are not drawn yet";
  EXPECT_EQ(g.text(slot(28) + "/Text").text, "决赛");
  EXPECT_EQ(g.text(std::string(kGroup) + "/Continue/Text").text, "Start") << "the label is set once per scene";
  EXPECT_EQ(g.find(std::string(kGroup) + "/Group/Group1/Role1/Name")->getComponent<eng::ui::Text>()->text,
            c.championShipsGroupClass[0]->roles[0]->roleinfo->name);
}

// A won tournament is shown once: "You Win!" with sound 7 and the task step, the tournament let
// go and the profile saved without it; OK empties the bracket and leaves for the start screen.
TEST_F(ChampionshipScreens, AWonTournamentIsShownOnceAndLetGo) {
  MenuGame& g = open();
  ChampionShipsClass& c = draw();
  g.click(std::string(kGroup) + "/Cancer");
  const Task* task = nullptr;
  for (const Task& t : *MainMenuPlayerInfo::playerinfo->playertasklist)
    if (t.tasktype == TaskType::WinChampionShip) task = &t;
  ASSERT_NE(task, nullptr);
  const int count = task->count;
  const int sevens = g.sounds(7);
  c.championshipstate = ChampionShipsState::Win;
  g.click(std::string(kStart) + "/ChampionshipsGameBtn");
  g.seconds(0.6f);
  const std::string result = std::string(kGroup) + "/ChampionShipResult/ChampionShipResultBack";
  EXPECT_EQ(g.text(result + "/Text").text, "You Win!");
  EXPECT_EQ(g.text(result + "/Button/Text").text, "OK");
  EXPECT_EQ(g.sounds(7), sevens + 1);
  EXPECT_EQ(task->count, count + 1);
  EXPECT_EQ(ChampionShipsClass::nowChampionShip, nullptr);
  EXPECT_TRUE(MainMenuPlayerInfo::playerinfo->championShipsClassisnull);
  const std::string saved = eng::io::readFile(eng::io::dataFolder() / "RoleInfo.xml").value_or("");
  EXPECT_NE(saved.find("championShipsClassisnull=\"true\""), std::string::npos);
  g.click(result + "/Button");
  g.seconds(0.6f);
  EXPECT_FALSE(g.active(kGroup));
  EXPECT_TRUE(g.active(kStart));
  EXPECT_FALSE(g.active(std::string(kStart) + "/ChampionshipsGameBtn/ING"));
  EXPECT_EQ(ChampionGroupUI::_instance->knockoutmatchs[0]->RoleName->text, "1/8");
  EXPECT_EQ(ChampionGroupUI::_instance->nowui, ChampionShipsSchedule::GroupMatch);
  // The next press offers a new draw.
  g.click(std::string(kStart) + "/ChampionshipsGameBtn");
  g.seconds(0.6f);
  EXPECT_TRUE(g.active(kDialog));
}

// The wide layout applies from a width exactly twice the height; at 1.99 it does not.
TEST_F(ChampionshipScreens, TheWideLayoutStartsAtExactlyTwiceAsWideAsHigh) {
  for (const auto& [width, wide] : {std::pair{1440, true}, {1433, false}}) {
    SCOPED_TRACE(width);
    game.reset();
    open(0, {.width = width, .height = 720});
    draw();
    const glm::vec3 s = ChampionGroupUI::_instance->UIAdaptTrans[0]->transform().localScale;
    EXPECT_FLOAT_EQ(s.x, wide ? 0.9f : 1.0f);
    EXPECT_EQ(ChampionGroupUI::WideLayout(width, 720), wide);
  }
}

}  // namespace
