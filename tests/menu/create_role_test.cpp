// The name entry of a first run: what it refuses, what it stores, and where it leads.
#include <fstream>

#include "art/ui_kit.h"
#include "engine/io/paths.h"
#include "engine/ui/font_library.h"
#include "engine/ui/input_field.h"
#include "menu/create_role_ui.h"
#include "menu/ui_controller.h"
#include "menu_fixture.h"
#include "save/profile_file.h"
#include "scenes/menu_layout.h"

namespace menutest {
namespace {

class CreateRoleTest : public ::testing::Test {
 protected:
  void start(Options o = {}) {
    game = std::make_unique<MenuGame>(folder.path(), o);
    ASSERT_TRUE(game->reachMenu());
    ASSERT_TRUE(game->active(kCreateRole));
  }
  // Types a name the way a player does: a press on the field, the text, a press on Confirm.
  void enter(const std::string& name) {
    game->click("CreateRole/Panel/NameInput");
    if (!name.empty()) game->type(name);
    game->click("CreateRole/Panel/Confirm");
  }
  eng::ui::InputField& field() { return *game->find(kNameInput)->getComponent<eng::ui::InputField>(); }

  iotest::TempFolder folder;
  std::unique_ptr<MenuGame> game;
};

TEST_F(CreateRoleTest, FirstRunShowsOnlyTheNameEntryWithItsEnglishTexts) {
  start();
  EXPECT_FALSE(game->active(kMainMenu));
  const auto& placeholder = game->text("Canvas/BackImage/CreateRole/Panel/NameInput/Placeholder");
  EXPECT_EQ(placeholder.text, "Input your name..");
  EXPECT_EQ(placeholder.font, eng::ui::FontLibrary::kEnglishFont);
  EXPECT_EQ(placeholder.fontStyle, eng::ui::FontStyle::Bold);
  const auto& button = game->text("Canvas/BackImage/CreateRole/Panel/Confirm/Text");
  EXPECT_EQ(button.text, "Confirm");
  EXPECT_EQ(button.font, eng::ui::FontLibrary::kEnglishFont);
}

TEST_F(CreateRoleTest, ChineseDeviceGetsTheChineseTextsInTheDefaultFont) {
  start({eng::SystemLanguage::ChineseTraditional});
  const auto& placeholder = game->text("Canvas/BackImage/CreateRole/Panel/NameInput/Placeholder");
  EXPECT_EQ(placeholder.text, CreateRoleUI::kChinese.placeholder);
  EXPECT_EQ(placeholder.font, "");
  enter("   ");
  EXPECT_EQ(placeholder.text, "无法使用该名称..");
}

TEST_F(CreateRoleTest, BlankNamesAreRefusedAndNothingIsCreated) {
  start();
  for (const char* blank : {"", "   ", "\t", "\xE3\x80\x80", " \xC2\xA0 "}) {
    SCOPED_TRACE(blank);
    enter(blank);
    EXPECT_EQ(field().text(), "");
    const eng::ui::Text& placeholder = game->text("Canvas/BackImage/CreateRole/Panel/NameInput/Placeholder");
    EXPECT_EQ(placeholder.text, "The name cannot be used..");
    EXPECT_EQ(placeholder.color, UiKit::Palette::refusal);  // no longer the quiet hint colour
    EXPECT_TRUE(game->active(kCreateRole));
    EXPECT_FALSE(game->active(kMainMenu));
    EXPECT_EQ(MainMenuPlayerInfo::playerinfo, nullptr);
    EXPECT_EQ(game->prefs().getInt("newgame"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "RoleInfo.xml"));
  }
}

TEST_F(CreateRoleTest, AnyOtherNameIsStoredExactlyAsTypedAndOpensTheMainMenu) {
  for (const std::string name : {"  Ann  ", "<&amp;\"Jo's\">", "李雷 & 韩梅梅", "Zoë"}) {
    SCOPED_TRACE(name);
    iotest::TempFolder data;
    MenuGame g(data.path());
    ASSERT_TRUE(g.reachMenu());
    g.prefs().setInt("Day3", 1);  // a week begun by an earlier role
    g.click("CreateRole/Panel/NameInput");
    g.type(name);
    g.click("CreateRole/Panel/Confirm");

    ASSERT_NE(MainMenuPlayerInfo::playerinfo, nullptr);
    EXPECT_EQ(MainMenuPlayerInfo::playerinfo->name, name);
    // Saved over the shipped table and loaded back: the lists exist.
    EXPECT_TRUE(MainMenuPlayerInfo::playerinfo->playertasklist.has_value());
    EXPECT_FALSE(MainMenuPlayerInfo::playerinfo->playertasklist->empty());
    const auto onDisk = ProfileFile::LoadPlayer(data.path(), true);
    ASSERT_NE(onDisk.profile, nullptr);
    EXPECT_EQ(onDisk.profile->name, name);
    EXPECT_EQ(onDisk.profile->gold, 150);

    EXPECT_EQ(g.prefs().getInt("newgame"), 1);
    EXPECT_EQ(g.prefs().getInt("Day3"), 0);
    EXPECT_FALSE(g.active(kCreateRole));
    EXPECT_TRUE(g.active(kMainMenu));
    // The start screen's first frame follows at once: a new player is offered the tutorial.
    EXPECT_EQ(UIController::_instance->lastShown(), "PlayVideoForGold");
    EXPECT_EQ(g.text(kGoldText).text, "150");
  }
}

TEST_F(CreateRoleTest, TheNextStartLoadsTheNewRole) {
  start();
  enter("Mei");
  game.reset();
  MenuGame again(folder.path());
  ASSERT_TRUE(again.reachMenu());
  EXPECT_FALSE(again.active(kCreateRole));
  EXPECT_TRUE(again.active(kMainMenu));
  ASSERT_NE(MainMenuPlayerInfo::playerinfo, nullptr);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->name, "Mei");
}

TEST_F(CreateRoleTest, AProfileThatCannotBeWrittenKeepsTheNameEntryOpen) {
  start();
  // The data folder turns into a file: nothing can be written into it any more.
  std::filesystem::remove_all(folder.path());
  { std::ofstream(folder.path()) << "not a folder"; }
  enter("Ann");
  EXPECT_TRUE(game->active(kCreateRole));
  EXPECT_FALSE(game->active(kMainMenu));
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo, nullptr);
  EXPECT_EQ(game->prefs().getInt("newgame"), 0);
  EXPECT_EQ(field().text(), "Ann");  // kept, to try again
  EXPECT_EQ(game->text("Canvas/BackImage/CreateRole/Panel/Message").text, CreateRoleUI::kEnglish.saveFailed);
  std::filesystem::remove(folder.path());
  std::filesystem::create_directories(folder.path());
}

// A folder where the profile is saved: the name entry says so, and where, in the player's
// language; naming a role fails (nothing can be saved) and leaves the folder as it was.
TEST_F(CreateRoleTest, AFolderInTheProfilesPlaceIsNamedOnTheNameEntry) {
  for (auto lang : {eng::SystemLanguage::English, eng::SystemLanguage::ChineseSimplified}) {
    iotest::TempFolder data;
    std::filesystem::create_directory(data / "RoleInfo.xml");
    iotest::writeText(data / "RoleInfo.xml" / "mine.txt", "kept");
    MenuGame g(data.path(), {lang});
    ASSERT_TRUE(g.reachMenu());
    ASSERT_TRUE(g.active(kCreateRole));
    const std::string notice = g.text("Canvas/BackImage/CreateRole/Notice/Text").text;
    EXPECT_TRUE(g.active("Canvas/BackImage/CreateRole/Notice"));
    EXPECT_NE(notice.find((data / "RoleInfo.xml").string()), std::string::npos) << notice;
    const bool english = lang == eng::SystemLanguage::English;
    EXPECT_NE(notice.find(english ? "is a folder" : "是文件夹"), std::string::npos) << notice;
    g.click("CreateRole/Panel/NameInput");
    g.type("Bob");
    g.click("CreateRole/Panel/Confirm");
    EXPECT_TRUE(g.active(kCreateRole));
    EXPECT_EQ(MainMenuPlayerInfo::playerinfo, nullptr);
    EXPECT_EQ(iotest::readText(data / "RoleInfo.xml" / "mine.txt"), "kept");
  }
}

// A returning player whose profile was replaced by a folder plays on from the backup, with every
// save failing: the start screen says so once each time the game starts, not on every visit.
TEST_F(CreateRoleTest, AFolderInTheProfilesPlaceIsNamedOnTheStartScreenOncePerStart) {
  createProfile(folder.path(), "Ann", 500);
  std::filesystem::remove(folder / "RoleInfo.xml");
  std::filesystem::create_directory(folder / "RoleInfo.xml");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    MenuGame g(folder.path());
    ASSERT_TRUE(g.reachMenu());
    ASSERT_TRUE(g.active(kMainMenu));
    ASSERT_NE(MainMenuPlayerInfo::playerinfo, nullptr);
    EXPECT_EQ(MainMenuPlayerInfo::playerinfo->name, "Ann");
    ASSERT_TRUE(g.active("Canvas/BackImage/MainMenu/Notice"));
    EXPECT_NE(g.text("Canvas/BackImage/MainMenu/Notice/Text").text.find("Progress cannot be saved"), std::string::npos);
    EXPECT_FALSE(StartMenuSceneController::_instance->SaveGame());
    // Back from a match: the menu loads again, without the notice.
    g.engine().loadScene(SceneNames::StartMenu);
    g.frames(2);
    EXPECT_TRUE(g.active(kMainMenu));
    EXPECT_FALSE(g.active("Canvas/BackImage/MainMenu/Notice"));
  }
  // A press hides it.
  MenuGame g(folder.path());
  ASSERT_TRUE(g.reachMenu());
  g.click("MainMenu/Notice");
  EXPECT_FALSE(g.active("Canvas/BackImage/MainMenu/Notice"));
}

TEST_F(CreateRoleTest, BackKeyQuitsAtOnce) {
  start();
  EXPECT_FALSE(game->engine().quitRequested());
  game->backKey();
  EXPECT_TRUE(game->engine().quitRequested());
  EXPECT_FALSE(game->active("Canvas/BackImage/MainMenu/ConfirmQuitBack"));
}

TEST_F(CreateRoleTest, NamesStopAtTheLimit) {
  start();
  game->click("CreateRole/Panel/NameInput");
  game->type(std::string(40, 'x'));
  EXPECT_EQ(field().text(), std::string(CreateRoleUI::kNameLimit, 'x'));
}

}  // namespace
}  // namespace menutest
