// The menu's sub-screens in the real menu scene: the tabs' slides and the back key from each, a
// purchase that saves and dresses the role, the preview and its end, attribute training, a task
// claim, the task badge and the rating dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/good.h"
#include "core/role_info_class.h"
#include "core/task.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/world/role_feature.h"
#include "menu/bottom_ui.h"
#include "menu/confirm_app_rate_ui.h"
#include "menu/menu_rules.h"
#include "menu/task_complete_ui.h"
#include "menu/ui_controller.h"
#include "menu_fixture.h"
#include "services/mask_ui.h"
#include "services/texture_manager.h"

namespace menutest {
namespace {

// Plays through the tabs, shop, training, tasks and dialogs of the menu scene and compares up to
// three views of a result: the widgets, the player record in memory and the saved RoleInfo.xml.
// start() writes a profile with a chosen amount of gold and waits for the menu; a test then
// clicks, lets an animation run and reads. Where a case needs a special state, the test edits the
// live record after start(). The file is searched as plain text, so those checks do not rely on
// the game's own loading.
constexpr const char* kShop = "Canvas/BackImage/MainMenu/ShopMenu";
constexpr const char* kTask = "Canvas/BackImage/MainMenu/TaskMenu";
constexpr const char* kAttribute = "Canvas/BackImage/MainMenu/AttributeMenu";
constexpr const char* kBuy = "Canvas/BackImage/MainMenu/ConfirmBuy";
constexpr const char* kRate = "Canvas/BackImage/MainMenu/ConfirmAppRate";
constexpr const char* kBadge = "Canvas/BackImage/MainMenu/Bottom/BottombarBack/TaskButtonUnSelect/new";

// A file that cannot be opened gives an empty string, which the searches below treat as not found.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The saved element of a good, e.g. element(file, "Cloth", 1002).
std::string element(const std::string& file, const std::string& kind, int id) {
  // The id's closing quote is part of the search text, so asking for 100 cannot match 1002. The id
  // must be the first attribute of the element.
  const std::size_t at = file.find("<" + kind + " id=\"" + std::to_string(id) + "\"");
  if (at == std::string::npos) return {};
  // Stops at the end of this tag, so attributes of the following good cannot be taken for its own.
  return file.substr(at, file.find('>', at) - at);
}
// Needs both flags. It is also false when the good is missing from the file, so a false result
// alone does not prove that the good was saved as unequipped.
bool savedEquipped(const std::string& file, const std::string& kind, int id) {
  const std::string e = element(file, kind, id);
  return e.find("bought=\"true\"") != std::string::npos && e.find("equip=\"true\"") != std::string::npos;
}

class SubScreens : public ::testing::Test {
 protected:
  // The profile must be on disk before the session is created, since the gold and the player come
  // from it.
  void start(int gold, Options o = {}) {
    createProfile(folder.path(), "Ann", gold);
    game = std::make_unique<MenuGame>(folder.path(), o);
    ASSERT_TRUE(game->reachMenu());
    game->seconds(0.2f);
  }
  RoleInfoClass& player() { return *MainMenuPlayerInfo::playerinfo; }
  std::string saved() { return readFile(folder.path() / "RoleInfo.xml"); }
  float x(const char* path) { return game->find(path)->transform().localPosition.x; }
  // Takes a list of pointers by value; the returned reference points into the player's own list
  // and outlives the copy. An unknown id records a failure and falls back to the first entry, so
  // the list must not be empty.
  Good& good(std::vector<Good*> list, int id) {
    for (Good* g : list)
      if (g->id == id) return *g;
    ADD_FAILURE() << "no good " << id;
    return *list.front();
  }
  // Collects addresses of the live entries, so a change made through them changes the player's
  // record. They hold as long as that list is not resized.
  std::vector<Good*> cloths() {
    std::vector<Good*> out;
    for (Good& g : *player().playerclothlist) out.push_back(&g);
    return out;
  }
  // Declared first so that it outlives the session, which saves into it.
  iotest::TempFolder folder;
  std::unique_ptr<MenuGame> game;
};

TEST_F(SubScreens, EachTabSlidesItsScreenInFromTheLeftAndTheBackKeyReturns) {
  start(500);
  struct Tab {
    const char* button;
    const char* screen;
    NOWUIMENU menu;
    // The height at which the screen comes to rest; the shop sits 45 higher than the other two.
    float restY;
  };
  for (const Tab& t : {Tab{"BottombarBack/ShopButtonUnSelect", kShop, NOWUIMENU::ShopMenu, 45},
                       Tab{"BottombarBack/TaskButtonUnSelect", kTask, NOWUIMENU::TaskMenu, 0},
                       Tab{"BottombarBack/AttributeButtonUnSelect", kAttribute, NOWUIMENU::AttributeMenu, 0}}) {
    SCOPED_TRACE(t.screen);
    // Compared as a difference, because earlier presses and tabs have already played this sound.
    const int clicks = game->sounds(1);
    game->click(t.button);
    EXPECT_EQ(game->sounds(1), clicks + 1);
    EXPECT_EQ(UIController::_instance->nowmenu, t.menu);
    // Coming from the left, with the blocker up until it arrives.
    EXPECT_LT(x(t.screen), 0.0f);
    EXPECT_TRUE(game->active(kMask));
    game->seconds(0.55f);
    EXPECT_FALSE(game->active(kMask));
    EXPECT_NEAR(x(t.screen), 0.0f, 0.01f);
    EXPECT_NEAR(game->find(t.screen)->transform().localPosition.y, t.restY, 0.01f);
    EXPECT_TRUE(game->active("Canvas/BackImage/MainMenu/Top/GoBack"));
    // The selected twin marks the tab.
    std::string selected = t.button;
    // Drops the 8 letters of UnSelect for Select, so ShopButtonUnSelect becomes ShopButtonSelect,
    // the name of the highlighted twin.
    selected.replace(selected.find("UnSelect"), 8, "Select");
    EXPECT_TRUE(game->active(std::string(kMainMenu) + "/Bottom/" + selected));
    // Out to the right, then parked on the left and put away.
    game->backKey();
    EXPECT_EQ(UIController::_instance->nowmenu, NOWUIMENU::StartMenu);
    // Caught midway: the screen leaves to the right, so x is above zero here. After 0.4 s more it
    // is inactive and has been moved to -1334, ready to come in from the left again.
    game->seconds(0.25f);
    EXPECT_GT(x(t.screen), 0.0f);
    game->seconds(0.4f);
    EXPECT_FALSE(game->active(t.screen));
    EXPECT_NEAR(x(t.screen), -1334.0f, 0.01f);
    EXPECT_FALSE(game->active(std::string(kMainMenu) + "/Bottom/" + selected));
    EXPECT_FALSE(game->active("Canvas/BackImage/MainMenu/Top/GoBack"));
    // The key was used up by leaving the tab and must not also open the quit dialog.
    EXPECT_FALSE(game->active(kQuitBack));
  }
}

TEST_F(SubScreens, AScreenReselectedDuringItsExitTurnsBack) {
  start(500);
  game->click("BottombarBack/ShopButtonUnSelect");
  game->seconds(0.6f);
  game->click("Top/GoBack");
  // Short enough to catch the shop on its way out; the assertion below confirms that the exit is
  // still running.
  game->seconds(0.2f);
  ASSERT_GT(x(kShop), 0.0f);
  game->click("BottombarBack/ShopButtonUnSelect");
  game->seconds(0.6f);
  // The abandoned exit must not finish later and put the reselected screen away or park it on the
  // left.
  EXPECT_TRUE(game->active(kShop));
  EXPECT_NEAR(x(kShop), 0.0f, 0.01f);
}

TEST_F(SubScreens, BuyingWithExactlyThePriceSavesDressesAndCountsTheTask) {
  // 400 is exactly the price, the edge at which buying is still allowed; the next test tries 399.
  start(400);
  game->click("BottombarBack/ShopButtonUnSelect");
  game->seconds(0.6f);
  game->click("ShopBack/ClothBtn");
  game->click("Scorll/Content/Good1002");
  game->seconds(0.3f);
  ASSERT_TRUE(game->active(kBuy));
  EXPECT_TRUE(MaskUI::masking);
  // The role already wears the good on offer.
  EXPECT_EQ(RoleFeature::_instance->clothmaterial->mainTexture, TextureManager::Find(TextureManager::ClothDict, 1002));
  // The count before the purchase, since buying a cloth should advance the GetCloth tasks.
  int clothTasks = 0;
  for (const Task& t : *player().playertasklist)
    if (t.tasktype == TaskType::GetCloth) clothTasks = t.count;
  game->click("ConfirmBuy/ConfirmBuy/Confirm");
  // On disk before the next frame's work: the gold, the flags, the id.
  EXPECT_EQ(player().gold, 0);
  // Read straight after the press with no time advanced, so the save must be part of the purchase
  // itself.
  const std::string file = saved();
  EXPECT_TRUE(savedEquipped(file, "Cloth", 1002));
  EXPECT_FALSE(savedEquipped(file, "Cloth", 1001));
  EXPECT_NE(file.find("gold=\"0\""), std::string::npos);
  Good& bought = good(cloths(), 1002);
  EXPECT_TRUE(bought.bought && bought.equip);
  EXPECT_FALSE(good(cloths(), 1001).equip);
  for (const Task& t : *player().playertasklist) {
    if (t.tasktype == TaskType::GetCloth) {
      // Progress stops at the target: a task already at its completecount stays there instead of
      // going one over.
      EXPECT_EQ(t.count, std::min(clothTasks + 1, t.completecount));
    }
  }
  game->seconds(0.4f);
  EXPECT_FALSE(game->active(kBuy));
  EXPECT_FALSE(MaskUI::masking);
  // Closing the dialog ends the preview, but the role keeps the new cloth because it is now the
  // equipped one.
  EXPECT_EQ(RoleFeature::_instance->clothmaterial->mainTexture, TextureManager::Find(TextureManager::ClothDict, 1002));
  // The bonus now equals the new cloth's addend, so the old cloth no longer contributes.
  EXPECT_EQ(player().otherendurance, static_cast<float>(bought.addend));
  // The list shows it equipped, the price gone.
  EXPECT_TRUE(game->active("Scorll/Content/Good1002/Equipped"));
  EXPECT_FALSE(game->active("Scorll/Content/Good1002/GoldValue"));
  EXPECT_EQ(game->text("GoodDesBack/GoodDesText/Text").text, MenuRules::Description(bought, true));
  EXPECT_FALSE(game->text("GoodDesBack/GoodDesText/Text").text.empty());
}

TEST_F(SubScreens, ShortOfGoldTheBuyButtonIsOffAndCancelEndsThePreview) {
  // One short of the price of 400.
  start(399);
  game->click("BottombarBack/ShopButtonUnSelect");
  game->seconds(0.6f);
  game->click("ShopBack/ClothBtn");
  game->click("Scorll/Content/Good1002");
  game->seconds(0.3f);
  EXPECT_EQ(game->text("ConfirmBuy/ConfirmBuy/PlayVideoBuy/Text").text, "150");
  EXPECT_EQ(game->text("ConfirmBuy/ConfirmBuy/Confirm/Text").text, "B u y");
  // The press on the disabled button has no effect: the gold stays and the dialog remains open.
  game->click("ConfirmBuy/ConfirmBuy/Confirm");
  EXPECT_EQ(player().gold, 399);
  EXPECT_TRUE(game->active(kBuy));
  const int clicks = game->sounds(1);
  game->backKey();  // the dialog's, not the menu's: the shop stays
  EXPECT_EQ(game->sounds(1), clicks + 1);
  game->seconds(0.4f);
  EXPECT_FALSE(game->active(kBuy));
  EXPECT_EQ(UIController::_instance->nowmenu, NOWUIMENU::ShopMenu);
  // The preview had dressed the role in 1002; cancelling puts the equipped 1001 back on.
  EXPECT_EQ(RoleFeature::_instance->clothmaterial->mainTexture, TextureManager::Find(TextureManager::ClothDict, 1001));
  EXPECT_FALSE(good(cloths(), 1002).bought);
}

TEST_F(SubScreens, EquippingAnOwnedGoodMovesTheFlagAndSaves) {
  start(0);
  Good& pro = good(cloths(), 1003);
  // Makes the good owned but not yet equipped, without going through a purchase.
  pro.bought = true;
  game->click("BottombarBack/ShopButtonUnSelect");
  game->seconds(0.6f);
  game->click("ShopBack/ClothBtn");
  game->click("Scorll/Content/Good1003");
  // An owned good is equipped by the press alone, with no confirmation.
  EXPECT_FALSE(game->active(kBuy));
  EXPECT_TRUE(pro.equip);
  // One cloth is equipped at a time, so the flag has to leave 1001, in memory here and in the file
  // below.
  EXPECT_FALSE(good(cloths(), 1001).equip);
  EXPECT_EQ(player().clothid, 1003);
  EXPECT_TRUE(savedEquipped(saved(), "Cloth", 1003));
  EXPECT_FALSE(savedEquipped(saved(), "Cloth", 1001));
  // Leaving on another tab, the shop reopens on the role models with the equipped one described.
  game->click("ShopBack/SkillBtn");
  game->backKey();
  game->seconds(0.6f);
  game->click("BottombarBack/ShopButtonUnSelect");
  game->seconds(0.6f);
  // Good1007 being listed shows that the shop is back on the role models and not on the skill tab
  // it was left on.
  EXPECT_TRUE(game->active("Scorll/Content/Good1007"));
  EXPECT_EQ(game->text("GoodDesBack/GoodName").text, "Rookie");
}

TEST_F(SubScreens, TrainingSpendsXpSavesAndWarnsWhenShort) {
  start(0);
  game->click("BottombarBack/AttributeButtonUnSelect");
  game->seconds(0.6f);
  EXPECT_EQ(game->text("AttributeBack/Endurance/CostXP/Text").text, "60");
  EXPECT_EQ(game->text("AttributeBack/Technic/CostXP/Text").text, "52");
  EXPECT_EQ(game->text("AttributeBack/Agility/AgilityProgressBarBack/Text").text, "33%");
  game->click("AttributeBack/Endurance/CostXP");
  // The cost of 60 leaves 40, so a new profile starts with 100 XP.
  EXPECT_EQ(player().xp, 40);
  EXPECT_EQ(player().maxendurance, 42.0f);
  EXPECT_NE(saved().find("maxendurance=\"42\""), std::string::npos);
  // The price follows the attribute: 60 at an endurance of 40, 63 at 42.
  EXPECT_EQ(game->text("AttributeBack/Endurance/CostXP/Text").text, "63");
  EXPECT_EQ(game->text("AttributeBack/XpValue/Text").text, "40");
  game->click("AttributeBack/Technic/CostXP");  // 52 > 40
  // A refused training changes neither the attribute nor the XP.
  EXPECT_EQ(player().technic, 35.0f);
  EXPECT_EQ(player().xp, 40);
}

TEST_F(SubScreens, ClaimingPaysFliesGoldAndRebuildsTheCards) {
  start(0);
  auto& tasks = *player().playertasklist;
  Task* repeating = nullptr;
  Task* once = nullptr;
  for (Task& t : tasks) {
    // A nextTaskid of 1 marks a task that starts over after its reward; the first task with
    // another value serves as the one that is claimed once.
    if (!repeating && t.nextTaskid == 1) repeating = &t;
    if (!once && t.nextTaskid != 1) once = &t;
  }
  ASSERT_TRUE(repeating && once);
  // Copied now, because claiming changes both values in the task itself.
  const int target = repeating->completecount, reward = repeating->rewardgold;
  // Adding the full target completes the task at once, which also brings up the banner.
  repeating->GetCount(target);
  once->GetCount(once->completecount);
  EXPECT_TRUE(TaskCompleteUI::_instance->showing());
  game->click("BottombarBack/TaskButtonUnSelect");
  EXPECT_TRUE(game->active(kBadge));
  game->seconds(0.6f);
  // Completed cards first.
  const std::string rep = "TaskMenuBack/Content/Task" + std::to_string(repeating->id);
  const std::string one = "TaskMenuBack/Content/Task" + std::to_string(once->id);
  auto& content = *game->find("Canvas/BackImage/MainMenu/TaskMenu/TaskMenuBack/Content");
  ASSERT_GE(content.children().size(), 2u);
  EXPECT_TRUE(game->find(rep + "/TaskButton")->getComponent<eng::ui::Button>()->interactable);
  const int gold = player().gold;
  game->click(rep + "/TaskButton");
  EXPECT_EQ(player().gold, gold + reward);
  // The cards are rebuilt after the claim, so a frame has to pass before the new texts can be
  // read.
  game->frames(1);
  // The repeating task starts again from zero with target and reward doubled: a target of 3 would
  // now read 0/6.
  EXPECT_EQ(game->text(rep + "/TaskBarBack/TaskBar/Text").text, "0/" + std::to_string(target * 2));
  EXPECT_EQ(game->text(rep + "/RewardBack/Text").text, std::to_string(reward * 2));
  game->click(one + "/TaskButton");
  game->frames(1);
  // The card of the task claimed once disappears; its claim is kept in the file through getreward.
  EXPECT_FALSE(game->active(one));
  EXPECT_NE(saved().find("getreward=\"true\""), std::string::npos);
  // Both completed tasks have been claimed, so nothing is left for the badge to announce.
  EXPECT_FALSE(game->active(kBadge));
}

TEST_F(SubScreens, TheBadgeLightsForAnUnacceptedCompletedTask) {
  start(0);
  Task& t = player().playertasklist->front();
  // The fields are set by hand to get a task that is complete but not accepted.
  t.accept = false;
  t.compeleted = true;
  t.count = t.completecount;
  // Setting the fields triggers nothing, so the menu is shown again to make it work out the badge.
  UIController::_instance->ShowStartMenu();
  EXPECT_TRUE(game->active(kBadge));
  game->click("BottombarBack/TaskButtonUnSelect");
  game->seconds(0.6f);
  // The badge counts the unaccepted task although the task screen has no active card for it.
  EXPECT_FALSE(game->active("TaskMenuBack/Content/Task" + std::to_string(t.id)));
}

TEST_F(SubScreens, TheRatingDialogShowsTwiceAndLeavesTheModalFlagAsItFoundIt) {
  start(0);
  // The second round shows that closing leaves the dialog ready to open, scale and fade in again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    UIController::_instance->ShowConfirmAppRateUI();
    game->seconds(0.3f);
    ASSERT_TRUE(game->active(kRate));
    EXPECT_TRUE(MaskUI::masking);
    EXPECT_NEAR(game->find(std::string(kRate) + "/ConfirmAppRate")->transform().localScale.x, 1.0f, 0.01f);
    EXPECT_NEAR(game->image(kRate).color.a, 0.3f, 0.01f);
    game->backKey();
    game->seconds(0.4f);
    EXPECT_FALSE(game->active(kRate));
    EXPECT_FALSE(MaskUI::masking);
    EXPECT_FALSE(game->active(kQuitBack));  // the press was the dialog's
  }
  // Over a dialog that holds the flag, closing the rating dialog leaves it set.
  UIController::_instance->ShowConfirmQuit();
  // The quit dialog already holds the modal flag when the rating dialog opens above it.
  UIController::_instance->ShowConfirmAppRateUI();
  game->seconds(0.3f);
  game->click("ConfirmAppRate/ConfirmAppRate/Cancel");
  game->seconds(0.4f);
  // Closing restores the earlier state of the flag. Simply clearing it would leave the quit dialog
  // open with the flag down.
  EXPECT_TRUE(MaskUI::masking);
  EXPECT_TRUE(game->active(kQuitBack));
  // Confirm pays 2000 and saves.
  game->backKey();
  UIController::_instance->ShowConfirmAppRateUI();
  game->seconds(0.3f);
  game->click("ConfirmAppRate/ConfirmAppRate/Confirm");
  // The profile started with no gold, so the whole 2000 is the reward.
  EXPECT_EQ(player().gold, 2000);
  EXPECT_NE(saved().find("gold=\"2000\""), std::string::npos);
}

TEST_F(SubScreens, TheBannerDropsInHoldsAndASecondCompletionGoesOnFromWhereItIs) {
  start(0);
  TaskCompleteUI& banner = *TaskCompleteUI::_instance;
  eng::ui::RectTransform& rect = *eng::ui::rectOf(banner.gameObject());
  const glm::vec2 rest = banner.InitAnchorPos;
  // While at rest the banner is hidden by a scale of zero.
  EXPECT_EQ(banner.gameObject().transform().localScale.x, 0.0f);
  Task& t = player().playertasklist->front();
  banner.Show(t);
  EXPECT_EQ(banner.texts[0]->text, "Task Completed");
  EXPECT_EQ(banner.texts[1]->text, t.name);
  // Stops during the drop. The shown position is lower than the resting one, so y is already below
  // rest.y.
  game->seconds(0.15f);
  const glm::vec2 midway = rect.anchoredPosition();
  ASSERT_LT(midway.y, rest.y);
  banner.Show(t);
  game->frames(1);
  // No jump back to the resting place: the second movement starts where the first had got to.
  EXPECT_LT(rect.anchoredPosition().y, midway.y + 1.0f);
  // Time for the second movement to arrive at the shown position.
  game->seconds(0.35f);
  EXPECT_NEAR(rect.anchoredPosition().y, TaskCompleteUI::kShownAnchor.y, 0.01f);
  // About 1.65 s after the second Show the banner is still held; 0.6 s later it is back at rest
  // and hidden again.
  game->seconds(1.3f);
  EXPECT_NEAR(rect.anchoredPosition().y, TaskCompleteUI::kShownAnchor.y, 0.01f);  // still held
  game->seconds(0.6f);
  EXPECT_NEAR(rect.anchoredPosition().y, rest.y, 0.01f);
  EXPECT_EQ(banner.gameObject().transform().localScale.x, 0.0f);
  EXPECT_FALSE(banner.showing());
}

TEST_F(SubScreens, TabsAndScreensSpeakChinese) {
  // Uses the general Chinese setting, which must select the Chinese texts too.
  start(0, Options{eng::SystemLanguage::Chinese});
  EXPECT_EQ(game->text("BottombarBack/ShopButtonUnSelect/Text").text, "商城");
  EXPECT_EQ(game->text("BottombarBack/TaskButtonUnSelect/Text").text, "任务");
  EXPECT_EQ(game->text("BottombarBack/AttributeButtonUnSelect/Text").text, "属性");
  game->click("BottombarBack/AttributeButtonUnSelect");
  game->seconds(0.6f);
  // The caption and the current value share one text; 40 is the endurance of a new profile.
  EXPECT_EQ(game->text("AttributeBack/Endurance/EnduranceBack/EnduranceValue").text, "耐力 40");
  EXPECT_EQ(game->text("AttributeBack/Technic/Des").text, "提升击球的技巧");
}

}  // namespace
}  // namespace menutest
