// The menu's navigation: which screen is current, what each switch shows and hides, the back key
// and its modal guard, and what happens when a screen is not part of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "menu/menu_screen.h"
#include "menu/ui_controller.h"
#include "menu_fixture.h"
#include "services/mask_ui.h"

namespace menutest {
namespace {

// A screen that writes down its Show and Hide calls into a shared log.
class ProbeScreen : public eng::Component, public MenuScreen {
 public:
  explicit ProbeScreen(std::vector<std::string>* log) : log_(log) {}
  void Show() override { log_->push_back(gameObject().name() + ".Show"); }
  void Hide() override { log_->push_back(gameObject().name() + ".Hide"); }

 private:
  std::vector<std::string>* log_;
};

// The controller over a canvas of probe screens at the paths it looks up; `without` names main
// screens left out, as a build without their feature has them.
class Navigation {
 public:
  explicit Navigation(std::vector<std::string> without = {}) {
    MaskUI::masking = false;
    MaskUI::backKeyTakenFrame = -1;
    eng::GameObject& canvas = engine.createObject("Canvas");
    eng::GameObject& mainMenu = canvas.createChild("BackImage").createChild("MainMenu");
    auto has = [&](const std::string& n) { return std::find(without.begin(), without.end(), n) == without.end(); };
    for (const char* name : {"StartMenu", "ShopMenu", "TaskMenu", "AttributeMenu", "Group"})
      if (has(name)) mainMenu.createChild(name).addComponent<ProbeScreen>(&log);
    // The tournament screen is built hidden, as in the scene.
    if (eng::GameObject* group = mainMenu.find("Group")) group->setActive(false);
    eng::GameObject& top = mainMenu.createChild("Top");
    top.createChild("PlayerInfo");
    top.createChild("GoBack").setActive(false);
    eng::GameObject& tabs = mainMenu.createChild("Bottom").createChild("BottombarBack");
    for (const char* name : {"ShopButtonSelect", "TaskButtonSelect", "AttributeButtonSelect"}) tabs.createChild(name);
    nav = &canvas.addComponent<UIController>();
    engine.step(1.0f / 60.0f);
  }
  ~Navigation() { MaskUI::masking = false; }

  bool active(const std::string& path) {
    eng::GameObject* o = engine.find("Canvas")->find("BackImage/MainMenu/" + path);
    return o && o->activeSelf();
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  eng::Engine engine;
  UIController* nav = nullptr;
};

TEST(UIControllerSwitch, EachMainScreenHidesTheCurrentOneAndShowsItself) {
  Navigation n;
  EXPECT_EQ(n.nav->nowmenu, NOWUIMENU::StartMenu);
  EXPECT_EQ(UIController::_instance, n.nav);
  struct Step {
    void (UIController::*op)();
    NOWUIMENU to;
    std::vector<std::string> calls;
    bool backButton;
  };
  const std::vector<Step> steps{
      {&UIController::ShowShopMenu, NOWUIMENU::ShopMenu, {"StartMenu.Hide", "ShopMenu.Show"}, true},
      {&UIController::ShowTaskMenu, NOWUIMENU::TaskMenu, {"ShopMenu.Hide", "TaskMenu.Show"}, true},
      // Re-selected while current: its exit starts and its entry turns it back.
      {&UIController::ShowTaskMenu, NOWUIMENU::TaskMenu, {"TaskMenu.Hide", "TaskMenu.Show"}, true},
      {&UIController::ShowAttributeMenu, NOWUIMENU::AttributeMenu, {"TaskMenu.Hide", "AttributeMenu.Show"}, true},
      {&UIController::ShowStartMenu, NOWUIMENU::StartMenu, {"AttributeMenu.Hide", "StartMenu.Show"}, false},
  };
  for (const Step& s : steps) {
    (n.nav->*s.op)();
    SCOPED_TRACE(std::string(enumName(s.to)));
    EXPECT_EQ(n.nav->nowmenu, s.to);
    EXPECT_EQ(n.take(), s.calls);
    EXPECT_TRUE(n.active(std::string(enumName(s.to))));
    EXPECT_EQ(n.active("Top/GoBack"), s.backButton);
    EXPECT_EQ(n.active("Top/PlayerInfo"), !s.backButton);
  }
  // Back on the start screen the highlighted tabs are all off.
  for (const char* tab : {"ShopButtonSelect", "TaskButtonSelect", "AttributeButtonSelect"})
    EXPECT_FALSE(n.active(std::string("Bottom/BottombarBack/") + tab)) << tab;
}

TEST(UIControllerSwitch, AScreenMissingFromTheBuildChangesNothing) {
  Navigation n({"ShopMenu"});
  n.nav->ShowTaskMenu();
  n.take();
  n.nav->ShowShopMenu();
  EXPECT_EQ(n.nav->nowmenu, NOWUIMENU::TaskMenu);
  EXPECT_TRUE(n.take().empty());  // the task screen was not sent away to nothing
  EXPECT_TRUE(n.active("Top/GoBack"));
}

TEST(UIControllerSwitch, TheTournamentScreenStandsInForTheStartScreenAndBothBars) {
  {
    Navigation n;
    n.nav->ShowChampionGroupUI();
    EXPECT_EQ(n.take(), std::vector<std::string>{"Group.Show"});
    EXPECT_FALSE(n.active("StartMenu"));
    EXPECT_FALSE(n.active("Bottom"));
    EXPECT_TRUE(n.active("Group"));
    EXPECT_EQ(n.nav->nowmenu, NOWUIMENU::StartMenu);
    // The screen reads the back key itself (as its Cancel): the menu asks nothing of it.
    n.engine.step(1.0f / 60.0f);
    n.nav->HandleBackKey();
    EXPECT_EQ(n.nav->lastShown(), "ChampionGroup");
    EXPECT_TRUE(n.active("Group"));
    n.nav->HideChampionGroupUI();
    EXPECT_EQ(n.take(), std::vector<std::string>{"StartMenu.Show"});
    EXPECT_FALSE(n.active("Group"));
    EXPECT_TRUE(n.active("StartMenu"));
    EXPECT_TRUE(n.active("Bottom"));
  }
  // A build without the tournament screen keeps the menu as it is.
  Navigation bare({"Group"});
  bare.nav->ShowChampionGroupUI();
  EXPECT_TRUE(bare.active("StartMenu"));
  EXPECT_TRUE(bare.active("Bottom"));
}

TEST(UIControllerBackKey, SubScreenGoesBackStartScreenAsksToQuitModalDialogKeepsIt) {
  Navigation n;
  n.nav->ShowShopMenu();
  n.nav->HandleBackKey();
  EXPECT_EQ(n.nav->nowmenu, NOWUIMENU::StartMenu);
  // Asked again in the same frame (the start screen reads the key too): one press, one move.
  n.nav->HandleBackKey();
  EXPECT_NE(n.nav->lastShown(), "ConfirmQuit");
  n.engine.step(1.0f / 60.0f);
  n.nav->HandleBackKey();
  EXPECT_EQ(n.nav->lastShown(), "ConfirmQuit");

  n.nav->ShowShopMenu();
  n.engine.step(1.0f / 60.0f);
  MaskUI::masking = true;
  n.nav->HandleBackKey();
  EXPECT_EQ(n.nav->nowmenu, NOWUIMENU::ShopMenu);
  // A dialog that closed on this press has cleared the flag but owned the key.
  MaskUI::masking = false;
  n.engine.step(1.0f / 60.0f);
  MaskUI::backKeyTakenFrame = n.engine.frame();
  n.nav->HandleBackKey();
  EXPECT_EQ(n.nav->nowmenu, NOWUIMENU::ShopMenu);
}

// The same rules in the built menu, through the input module.
TEST(UIControllerBackKey, InTheMenuTheKeyOpensTheQuitDialogAndThenClosesIt) {
  iotest::TempFolder data;
  createProfile(data.path(), "Ann", 500);
  MenuGame g(data.path());
  ASSERT_TRUE(g.reachMenu());
  g.backKey();
  g.seconds(0.3f);
  EXPECT_TRUE(g.active(kQuitBack));
  g.backKey();  // taken by the dialog, which closes, and not reopened behind it
  g.seconds(0.3f);
  EXPECT_FALSE(g.active(kQuitBack));
  EXPECT_FALSE(g.engine().quitRequested());
  // The start screen's own exit and entry: it shrinks away and comes back at full size.
  UIController::_instance->HideNowThisMenu();
  g.seconds(0.6f);
  eng::GameObject* start = g.find("Canvas/BackImage/MainMenu/StartMenu");
  EXPECT_NEAR(start->transform().localScale.x, 0.0f, 1e-4);
  UIController::_instance->ShowStartMenu();
  EXPECT_FLOAT_EQ(start->transform().localScale.x, 1.0f);
  // The top bar's back button is hidden on the start screen, the badge shown.
  EXPECT_FALSE(g.active("Canvas/BackImage/MainMenu/Top/GoBack"));
  EXPECT_TRUE(g.active("Canvas/BackImage/MainMenu/Top/PlayerInfo"));
}

}  // namespace
}  // namespace menutest
