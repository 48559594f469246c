// The top bar as a returning player sees it: the counters, the gold count-up with its steps, the
// silent first refresh, and the get-gold button.
#include <vector>

#include "engine/io/xml_util.h"
#include "engine/ui/rect_transform.h"
#include "menu/add_gold_tween.h"
#include "menu/top_ui.h"
#include "menu_fixture.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"

namespace menutest {
namespace {

class TopUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    createProfile(folder.path(), "Ann", 500, 1200);
    game = std::make_unique<MenuGame>(folder.path());
    ASSERT_TRUE(game->reachMenu());
    ASSERT_NE(TopUI::_instance, nullptr);
  }
  // Every number the gold counter shows from now until it settles, in order, without repeats.
  std::vector<int> countTo(int gold) {
    MainMenuPlayerInfo::playerinfo->gold = gold;
    TopUI::_instance->UpdateInfo(false);
    return watchGold(240);
  }
  std::vector<int> watchGold(int frames) {
    std::vector<int> shown{shownGold()};
    for (int i = 0; i < frames; ++i) {
      game->frames(1);
      if (shownGold() != shown.back()) shown.push_back(shownGold());
    }
    return shown;
  }
  int shownGold() { return eng::io::parseInt32(game->text(kGoldText).text).value_or(-1); }

  iotest::TempFolder folder;
  std::unique_ptr<MenuGame> game;
};

TEST_F(TopUITest, ShowsTheProfileAtOnceWhenTheMenuOpens) {
  EXPECT_EQ(game->text(kGoldText).text, "500");
  EXPECT_EQ(game->text(kCupText).text, "1200");
}

TEST_F(TopUITest, GoldCountsInFiftyStepsOfAFiftiethOrTwo) {
  struct Case {
    int from, delta;
    int step;           // the size of each visible change before the last
    int intermediates;  // numbers shown between the old and the new value
  } cases[] = {
      {500, 1, 0, 0},      // the first step of 2 passes the target: straight to it
      {500, 3, 2, 1},      // 502, then 503
      {500, 120, 2, 49},   // 502 ... 598, then 620 after the 50th pass
      {500, -300, 6, 49},  // 494 ... 206, then 200
      {500, 51, 1, 49},    // 501 ... 549; the 50th pass's 550 is replaced by 551 in the same frame
      {0, 1000, 20, 49},   // the 50th step lands exactly on the target
  };
  for (const Case& c : cases) {
    MainMenuPlayerInfo::playerinfo->gold = c.from;
    TopUI::_instance->UpdateInfo(true);
    const std::vector<int> shown = countTo(c.from + c.delta);
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.intermediates) + 2);
    EXPECT_EQ(shown.front(), c.from);
    EXPECT_EQ(shown.back(), c.from + c.delta);
    for (int i = 1; i <= c.intermediates; ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.delta > 0 ? c.step : -c.step) << i;
  }
}

TEST_F(TopUITest, ASecondRefreshCountsOnFromTheNumberReached) {
  MainMenuPlayerInfo::playerinfo->gold = 1500;
  TopUI::_instance->UpdateInfo(false);  // steps of 20
  game->seconds(0.25f);
  const int reached = shownGold();
  ASSERT_GT(reached, 500);
  ASSERT_LT(reached, 1500);
  // The new count starts where the first stood: 1600 - reached in fifty steps, not from 500.
  const std::vector<int> shown = countTo(1600);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), reached);
  EXPECT_EQ(shown[1] - shown[0], (1600 - reached) / 50);
  EXPECT_EQ(shown.back(), 1600);
}

TEST_F(TopUITest, HidingTheBarMidCountLeavesTheRealGoldOnIt) {
  MainMenuPlayerInfo::playerinfo->gold = 5000;
  TopUI::_instance->UpdateInfo(false);
  game->seconds(0.2f);
  game->find(kTop)->setActive(false);
  game->find(kTop)->setActive(true);
  EXPECT_EQ(game->text(kGoldText).text, "5000");
}

TEST_F(TopUITest, OnlyTheFirstRefreshOfEachBarIsSilent) {
  // The refresh that opened the menu was this bar's first.
  EXPECT_EQ(game->sounds(0), 0);
  // From now on the counters tick, also when nothing changed.
  TopUI::_instance->UpdateInfo(true);
  TopUI::_instance->UpdateInfo(false);
  EXPECT_EQ(game->sounds(0), 2);
  // Back from a match the scene, and the bar, are new: quiet again once.
  game->engine().loadScene(SceneNames::StartMenu);
  game->frames(2);
  ASSERT_NE(TopUI::_instance, nullptr);
  EXPECT_EQ(game->sounds(0), 2);
  TopUI::_instance->UpdateInfo(false);
  EXPECT_EQ(game->sounds(0), 3);
}

TEST_F(TopUITest, GetGoldButtonPaysTheRankGoldForAWatchedVideoAndCountsItUp) {
  // The desktop host reports every video as watched; 1200 trophies is Rank3: 250 gold.
  const int clicks = game->sounds(1);
  game->click("GoldIcon/GoldValueBack/GoldPlus");
  EXPECT_GE(game->sounds(1), clicks + 1);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, 750);
  game->seconds(2.0f);
  EXPECT_EQ(game->text(kGoldText).text, "750");
  // Paid and saved.
  const auto saved = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_NE(saved.profile, nullptr);
  EXPECT_EQ(saved.profile->gold, 750);
}

// The coins burst from the source, land on the gold counter's icon and are put away after 1 s;
// a second start while they fly changes nothing.
TEST_F(TopUITest, GoldFlyRunsOneFlightAtATimeAndEndsOnTheCounter) {
  AddGoldTween* fly = AddGoldTween::addgoldtween;
  ASSERT_NE(fly, nullptr);
  ASSERT_FALSE(fly->GoldsRect.empty());
  eng::GameObject* source = game->find("SettingBtn");
  eng::GameObject* target = TopUI::_instance->goldicon;
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  for (eng::GameObject* coin : fly->GoldsRect) EXPECT_EQ(coin->transform().localScale, glm::vec3(0.0f));

  fly->StartTween(source, target);
  EXPECT_FALSE(fly->canstart);
  for (eng::GameObject* coin : fly->GoldsRect) EXPECT_EQ(coin->transform().localScale, glm::vec3(1.0f));
  const glm::vec2 start = eng::ui::rectOf(*fly->GoldsRect[0])->screenCenter();
  EXPECT_NEAR(glm::distance(start, eng::ui::rectOf(*source)->screenCenter()), 0.0f, 1.0f);

  game->seconds(0.5f);
  // Ignored in flight: the coins keep their parent and course.
  fly->StartTween(target, source);
  game->seconds(0.4f);
  for (eng::GameObject* coin : fly->GoldsRect) EXPECT_EQ(coin->parent(), target->parent());
  // The quickest coin (0.5 s from 0.2 s) is home by now.
  float nearest = 1e9f;
  for (eng::GameObject* coin : fly->GoldsRect)
    nearest = std::min(nearest, glm::distance(eng::ui::rectOf(*coin)->screenCenter(),
                                              eng::ui::rectOf(*target)->screenCenter()));
  EXPECT_LT(nearest, 30.0f);

  game->seconds(0.2f);
  EXPECT_TRUE(fly->canstart);
  for (eng::GameObject* coin : fly->GoldsRect) {
    EXPECT_EQ(coin->parent(), &fly->gameObject());
    EXPECT_EQ(coin->transform().localScale, glm::vec3(0.0f));
  }
  // And the next flight starts.
  fly->StartTween(source, target);
  EXPECT_FALSE(fly->canstart);
}

}  // namespace
}  // namespace menutest
