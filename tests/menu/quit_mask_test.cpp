// The quit dialog, the modal flag every dialog holds, and what a dialog's background and the
// menu's blocker keep from the buttons behind them.
#include "menu/ui_controller.h"
#include "menu_fixture.h"
#include "services/mask_ui.h"

namespace menutest {
namespace {

class QuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createProfile(folder.path(), "Ann", 500);
    game = std::make_unique<MenuGame>(folder.path());
    ASSERT_TRUE(game->reachMenu());
  }
  void openQuit() {
    UIController::_instance->ShowConfirmQuit();
    game->seconds(0.3f);
    ASSERT_TRUE(game->active(kQuitBack));
  }
  iotest::TempFolder folder;
  std::unique_ptr<MenuGame> game;
};
using MaskTest = QuitTest;

TEST_F(QuitTest, AsksInTheDeviceLanguage) {
  openQuit();
  EXPECT_EQ(game->text("ConfirmQuit/Question").text, "Are you sure to exit the game?");
  EXPECT_EQ(game->text("ConfirmQuit/Confirm/Text").text, "Yes");
  EXPECT_EQ(game->text("ConfirmQuit/Cancel/Text").text, "No");
  game.reset();
  game = std::make_unique<MenuGame>(folder.path(), Options{eng::SystemLanguage::Chinese});
  ASSERT_TRUE(game->reachMenu());
  openQuit();
  EXPECT_EQ(game->text("ConfirmQuit/Question").text, "确定要退出游戏吗？");
  EXPECT_EQ(game->text("ConfirmQuit/Confirm/Text").text, "确定");
}

TEST_F(QuitTest, YesQuitsTheGame) {
  openQuit();
  const int clicks = game->sounds(1);
  game->click("ConfirmQuit/Confirm");
  EXPECT_TRUE(game->engine().quitRequested());
  EXPECT_EQ(game->sounds(1), clicks + 1);
  EXPECT_FALSE(game->active(kQuitBack));
}

TEST_F(QuitTest, NoAndTheBackKeyCloseItAndNothingElse) {
  for (bool viaKey : {false, true}) {
    SCOPED_TRACE(viaKey ? "back key" : "No");
    openQuit();
    EXPECT_TRUE(MaskUI::masking);
    if (viaKey)
      game->backKey();
    else
      game->click("ConfirmQuit/Cancel");
    EXPECT_FALSE(MaskUI::masking);
    game->seconds(0.3f);
    EXPECT_FALSE(game->active(kQuitBack));
    EXPECT_FALSE(game->engine().quitRequested());
    EXPECT_EQ(game->find(kQuitPanel)->transform().localScale.x, 0.0f);
  }
}

TEST_F(MaskTest, AnOpenDialogTakesThePressesMeantForTheButtonsBehindIt) {
  // The settings button lies under the settings dialog's background once it is open.
  const std::string settingBtn = game->find(kSettingBtn)->path();
  EXPECT_EQ(game->click(kSettingBtn), settingBtn);
  game->seconds(0.3f);
  const auto r = game->ui().clickPath(kSettingBtn);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, kSettingBack);
  // Closed, the button takes presses again.
  game->click("Setting/Close");
  game->seconds(0.3f);
  EXPECT_EQ(game->click(kSettingBtn), settingBtn);
}

TEST_F(MaskTest, TheBlockerHoldsTheFlagAndEveryPressWhileUp) {
  ASSERT_NE(MaskUI::_instance, nullptr);
  EXPECT_FALSE(game->active(kMask));  // down after creation
  MaskUI::_instance->Show();
  EXPECT_TRUE(MaskUI::masking);
  const auto r = game->ui().clickPath(kSettingBtn);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, kMask);
  game->frames(1);
  EXPECT_FALSE(game->active(kSettingBack));
  MaskUI::_instance->Hide();
  EXPECT_FALSE(MaskUI::masking);
  EXPECT_EQ(game->click(kSettingBtn), game->find(kSettingBtn)->path());
}

TEST_F(MaskTest, AClosingDialogNoLongerReadsTheBackKey) {
  // Exit closes the settings while the quit dialog opens: one back-key press then closes the quit
  // dialog only, and the flag stays clear.
  game->click(kSettingBtn);
  game->seconds(0.3f);
  game->click("Setting/ExitGame");
  game->backKey();
  EXPECT_FALSE(MaskUI::masking);
  game->seconds(0.3f);
  EXPECT_FALSE(game->active(kSettingBack));
  EXPECT_FALSE(game->active(kQuitBack));
}

}  // namespace
}  // namespace menutest
