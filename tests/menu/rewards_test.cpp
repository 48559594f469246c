// The menu's rewards as a player meets them: the tutorial offer on a first start, the login
// calendar on a new day, and the reward chest with its three boxes. Every payment is on disk the
// moment it is made.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "menu/confirm_tutorials.h"
#include "menu/daily_reward_ui.h"
#include "menu/get_box_reward_ui.h"
#include "menu/menu_fixture.h"
#include "menu/reward_box_ui.h"
#include "menu/start_game_ui.h"
#include "engine/ui/button.h"
#include "save/profile_file.h"
#include "services/game_timer.h"
#include "services/mask_ui.h"

namespace {

using menutest::MenuGame;

constexpr const char* kOffer = "Canvas/BackImage/MainMenu/PlayVideoForGold";
constexpr const char* kDaily = "Canvas/BackImage/MainMenu/DailyReward";
constexpr const char* kDays = "Canvas/BackImage/MainMenu/DailyReward/DailyRewardBack/Day";
constexpr const char* kChest = "Canvas/BackImage/MainMenu/GetBoxRewardBack";
constexpr const char* kChestCard = "Canvas/BackImage/MainMenu/GetBoxRewardBack/GetBoxReward/";
constexpr const char* kStart = "Canvas/BackImage/MainMenu/StartMenu/";

// The gold of the profile as its file holds it now.
int goldOnDisk(const std::filesystem::path& data) {
  std::ifstream in(data / "RoleInfo.xml");
  std::stringstream ss;
  ss << in.rdbuf();
  const auto p = ProfileFile::Parse(ss.str(), true);
  return p ? p->gold : -1;
}

bool interactable(MenuGame& g, const std::string& path) {
  eng::GameObject* o = g.find(path);
  return o && o->getComponent<eng::ui::Button>()->interactable;
}

class Rewards : public ::testing::Test {
 protected:
  void SetUp() override { menutest::createProfile(folder.path(), "Ann", 100); }
  // A start of the game on the profile, with the preferences set first.
  MenuGame& start(const std::map<std::string, int>& ints, const std::string& lastSignDay, menutest::Options o = {}) {
    {
      eng::io::PrefStore p(folder.path());
      for (const auto& [k, v] : ints) p.setInt(k, v);
      if (!lastSignDay.empty()) p.setString("LastSignDay", lastSignDay);
    }
    if (!o.today) o.today = "2024-03-02";
    o.keepStartDialogs = true;
    game = std::make_unique<MenuGame>(folder.path(), o);
    EXPECT_TRUE(game->reachMenu());
    game->seconds(0.6f);  // dialogs opened at the start are in
    return *game;
  }
  bool interactable(const std::string& path) { return ::interactable(*game, path); }

  iotest::TempFolder folder;
  std::unique_ptr<MenuGame> game;
};

TEST_F(Rewards, AFirstStartOffersTheTutorialOnceAndNotTheCalendar) {
  for (const char* answer : {"Cancel", "back key"}) {
    SCOPED_TRACE(answer);
    MenuGame& g = start({{"Tutorials", 0}}, "");  // never claimed: a new day as well
    EXPECT_TRUE(g.active(kOffer));
    EXPECT_FALSE(g.active(kDaily));
    EXPECT_TRUE(MaskUI::masking);
    EXPECT_EQ(g.text(std::string(kOffer) + "/PlayVieo/Question").text, "Play Tutorial\xEF\xBC\x9F");
    EXPECT_EQ(g.text(std::string(kOffer) + "/PlayVieo/Play/Text").text, "Play");
    const int clicks = g.sounds(1);
    if (std::string(answer) == "Cancel")
      g.click(std::string(kOffer) + "/PlayVieo/Cancel");
    else
      g.backKey();
    EXPECT_EQ(g.prefs().getInt("Tutorials"), 1);
    EXPECT_EQ(g.sounds(1), clicks + 1);
    EXPECT_FALSE(MaskUI::masking);
    g.seconds(0.5f);
    EXPECT_FALSE(g.active(kOffer));
    EXPECT_FALSE(g.active(kDaily));  // the calendar waits for the next start
    game.reset();

    MenuGame& later = start({}, "");
    EXPECT_FALSE(later.active(kOffer));
    EXPECT_TRUE(later.active(kDaily));
    game.reset();
    eng::io::PrefStore(folder.path()).setInt("Tutorials", 0);
  }
}

TEST_F(Rewards, ClaimingTodaysDayPaysItsGoldIntoTheFileBeforeTheNextFrame) {
  // Days 1 and 2 claimed on the two days before: day 3 (45 gold) is today's.
  MenuGame& g = start({{"Tutorials", 1}, {"Day0", 1}, {"Day1", 1}}, "2024-03-01", {.today = "2024-03-02"});
  ASSERT_TRUE(g.active(kDaily));
  EXPECT_TRUE(g.active(std::string(kStart) + "DailyLogin/cansign"));
  EXPECT_EQ(DailyRewardUI::todayindex, 2);
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(interactable(kDays + std::to_string(d)), d == 3) << d;
  EXPECT_TRUE(g.active(kDays + std::string("5/Text")));  // a day to come shows its caption
  EXPECT_EQ(g.text(kDays + std::string("5/Text")).text, "Day5");

  ASSERT_TRUE(g.ui().clickPath(kDays + std::string("3")).ok);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, 145);
  EXPECT_EQ(goldOnDisk(folder.path()), 145);  // no frame has run since the claim
  EXPECT_EQ(g.prefs().getInt("Day2"), 1);
  EXPECT_EQ(g.prefs().getString("LastSignDay"), "2024-03-02");
  EXPECT_FALSE(g.active(std::string(kStart) + "DailyLogin/cansign"));
  g.seconds(1.5f);
  EXPECT_FALSE(g.active(kDaily));
  EXPECT_FALSE(MaskUI::masking);

  // Opened again the same day: days 1 to 3 claimed, nothing claimable; the back key closes it.
  g.click(std::string(kStart) + "DailyLogin");
  g.seconds(0.5f);
  for (int d = 1; d <= 7; ++d) EXPECT_FALSE(interactable(kDays + std::to_string(d))) << d;
  EXPECT_TRUE(g.active(kDays + std::string("3/State")));
  EXPECT_EQ(g.text(kDays + std::string("3/State")).text, "Claimed");
  g.backKey();
  EXPECT_FALSE(MaskUI::masking);
  g.seconds(0.5f);
  EXPECT_FALSE(g.active(kDaily));
  EXPECT_EQ(goldOnDisk(folder.path()), 145);
}

TEST_F(Rewards, AMissedDayRestartsTheWeekAtDayOne) {
  MenuGame& g = start({{"Tutorials", 1}, {"Day0", 1}, {"Day1", 1}, {"Day2", 1}}, "2024-02-27", {.today = "2024-03-01"});
  ASSERT_TRUE(g.active(kDaily));
  EXPECT_EQ(DailyRewardUI::todayindex, 0);
  for (int d = 0; d < 7; ++d) EXPECT_EQ(g.prefs().getInt("Day" + std::to_string(d)), 0) << d;
  ASSERT_TRUE(g.ui().clickPath(kDays + std::string("1")).ok);
  EXPECT_EQ(goldOnDisk(folder.path()), 125);
}

// Opens the chest from the start screen and waits until its boxes can be picked.
void openChest(MenuGame& g) {
  GameTimer::min = -1;
  g.frames(2);  // the timer finds the countdown run out
  ASSERT_TRUE(GameTimer::cangetreward);
  EXPECT_TRUE(g.active(std::string(kStart) + "RewardBox/CanGetReward"));
  EXPECT_EQ(g.text(std::string(kStart) + "RewardBox/TimeGo/Timer").text, "00:00:00");
  g.click(std::string(kStart) + "RewardBox");
  ASSERT_TRUE(g.active(kChest));
  // The countdown restarts as the chest opens: 10:00, which the click's frame turns into 9:60.
  EXPECT_FALSE(GameTimer::cangetreward);
  EXPECT_EQ(GameTimer::min, 9);
  EXPECT_FLOAT_EQ(GameTimer::second, 60.0f);
  EXPECT_STREQ(GetBoxRewardUI::_instance->stage(), "filling");
  g.seconds(0.9f);
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(interactable(g, kChestCard + std::string("Box") + std::to_string(b)));
  g.seconds(3.0f);
  ASSERT_STREQ(GetBoxRewardUI::_instance->stage(), "pick");
}

class ChestBox : public Rewards, public ::testing::WithParamInterface<int> {};

TEST_P(ChestBox, PaysExactlyItsOwnGoldOnClaimAndSavesIt) {
  const int box = GetParam();
  MenuGame& g = start({{"Tutorials", 1}}, "2024-03-02");
  ASSERT_FALSE(g.active(kDaily));
  openChest(g);
  const RewardBoxUI* picked = GetBoxRewardUI::_instance->rewardboxui[static_cast<std::size_t>(box - 1)];
  for (const RewardBoxUI* b : GetBoxRewardUI::_instance->rewardboxui) {
    EXPECT_TRUE(b->Gold == 50 || b->Gold == 100 || b->Gold == 150) << b->Gold;
    EXPECT_EQ(b->GoldValueText->text, "X" + std::to_string(b->Gold));
  }
  const int gold = picked->Gold;
  const int effects = g.sounds(6);
  g.click(kChestCard + std::string("Box") + std::to_string(box));
  EXPECT_STREQ(GetBoxRewardUI::_instance->stage(), "opening");
  // The middle box opens where it stands; the others first travel to the middle (0.7 s).
  g.seconds(box == 2 ? 3.2f : 3.9f);
  ASSERT_STREQ(GetBoxRewardUI::_instance->stage(), "opened");
  EXPECT_EQ(g.sounds(6), effects + 1);
  EXPECT_EQ(GetBoxRewardUI::_instance->gold, gold);
  g.seconds(0.2f);
  ASSERT_TRUE(g.ui().clickPath(kChestCard + std::string("Claim")).ok);
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, 100 + gold);
  EXPECT_EQ(goldOnDisk(folder.path()), 100 + gold);  // a game closed now keeps it
  EXPECT_FALSE(g.active(kChest));
  EXPECT_FALSE(MaskUI::masking);
  // Opened again later, the boxes show their places' values and pay nothing twice.
  EXPECT_EQ(picked->GoldValueText->text, std::to_string(50 * box));
}

INSTANTIATE_TEST_SUITE_P(Boxes, ChestBox, ::testing::Values(1, 2, 3),
                         [](const auto& c) { return "Box" + std::to_string(c.param); });

TEST_F(Rewards, DoubleThroughAWatchedVideoPaysTwiceAndAnUnwatchedOneNothing) {
  for (const Platforms platform : {Platforms::ANDROID, Platforms::EDITOR}) {
    const bool watched = platform == Platforms::EDITOR;  // the desktop counts every video as watched
    SCOPED_TRACE(watched ? "watched" : "not watched");
    const std::filesystem::path log = folder.path() / (watched ? "a1.jsonl" : "a0.jsonl");
    MenuGame& g = start({{"Tutorials", 1}}, "2024-03-02", {.platform = platform, .analyticsLog = log});
    const int before = MainMenuPlayerInfo::playerinfo->gold;
    openChest(g);
    g.click(kChestCard + std::string("Box2"));
    g.seconds(3.4f);
    ASSERT_STREQ(GetBoxRewardUI::_instance->stage(), "opened");
    const int gold = GetBoxRewardUI::_instance->gold;
    ASSERT_TRUE(g.ui().clickPath(kChestCard + std::string("Double")).ok);
    const int want = before + (watched ? 2 * gold : 0);
    EXPECT_EQ(MainMenuPlayerInfo::playerinfo->gold, want);
    EXPECT_EQ(goldOnDisk(folder.path()), want);
    EXPECT_FALSE(g.active(kChest));
    EXPECT_FALSE(GameTimer::cangetreward);
    game.reset();
    // The events of the Double button, in their order, after the chest's own.
    std::ifstream in(log);
    std::string line, names;
    while (std::getline(in, line))
      for (const char* n : {"online_video_success", "online_video\"", "online_free", "shipin", "\"online\""})
        if (line.find(n) != std::string::npos) {
          names += std::string(n) + " ";
          break;
        }
    EXPECT_EQ(names, "\"online\" online_video\" shipin online_video_success ");
  }
}

TEST_F(Rewards, TheChestButtonOnlyClicksWhileTheChestIsNotReady) {
  MenuGame& g = start({{"Tutorials", 1}}, "2024-03-02");
  ASSERT_FALSE(GameTimer::cangetreward);
  EXPECT_TRUE(g.active(std::string(kStart) + "RewardBox/TimeGo"));
  EXPECT_FALSE(g.active(std::string(kStart) + "RewardBox/CanGetReward"));
  const int clicks = g.sounds(1);
  g.click(std::string(kStart) + "RewardBox");
  EXPECT_EQ(g.sounds(1), clicks + 1);
  EXPECT_FALSE(g.active(kChest));
  EXPECT_FALSE(MaskUI::masking);
}

TEST(ChestCountdown, ReadsMinutesAndTruncatedSecondsWithLeadingZeros) {
  EXPECT_EQ(StartGameUI::CountdownText(false, 3, 7.9f), "00:03:07");
  EXPECT_EQ(StartGameUI::CountdownText(false, 9, 59.99f), "00:09:59");
  EXPECT_EQ(StartGameUI::CountdownText(false, 10, 0.0f), "00:10:00");
  EXPECT_EQ(StartGameUI::CountdownText(false, 0, 60.0f), "00:00:60");
  EXPECT_EQ(StartGameUI::CountdownText(true, 4, 30.0f), "00:00:00");
}

}  // namespace
