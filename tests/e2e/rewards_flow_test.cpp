// The rewards as a player meets them through the real game: the tutorial offer on a first start
// and the tutorial played to its end, the login calendar on a new day, and the reward chest after
// ten minutes of play. Each payment is in the profile file as soon as the click that made it has
// been answered: the game writes nothing when it quits, so the file then holds what a process
// killed at that moment would leave.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

int goldInFile(const std::filesystem::path& dataDir) {
  const std::string xml = e2e::fileText(dataDir / "RoleInfo.xml");
  std::smatch m;
  if (!std::regex_search(xml, m, std::regex("<Player [^>]*? gold=\"(-?[0-9]+)\""))) return -1;
  return std::stoi(m[1]);
}

void allOk(const e2e::DriverRun& run) {
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& r : run.replies) ASSERT_TRUE(r.value("ok", false)) << r.dump() << "\n" << e2e::describe(run);
}

const char* kName =
    "until scene=StartMenu 10\n"
    "frames 5\n"
    "click NameInput\n"
    "type Ann\n"
    "click CreateRole/Panel/Confirm\n"
    "frames 20\n";

TEST(RewardsFlow, AFirstStartOffersTheTutorialOnceAndPlayRunsItToTheEnd) {
  e2e::TempDataDir dir;
  const std::string script = std::string(kName) +
                             "# offered\n"
                             "state\n"
                             "click PlayVieo/Play\n"
                             "until scene=BattleScene 10\n"
                             "frames 5\n"
                             "# no control yet\n"
                             "dump PlayerControllerUI\n"
                             "autoplay on\n"
                             "until tutorial.step=2 20\n"
                             "# step 2\n"
                             "dump PlayerControllerUI\n"
                             "until tutorial.completed=true 60\n"
                             "frames 30\n"
                             "# completed\n"
                             "state\n"
                             "dump CompletedTutorial\n"
                             "click CompletedTutorial/Back/OK\n"
                             "until scene=StartMenu 10\n"
                             "frames 5\n"
                             "# back in the menu\n"
                             "state\n"
                             "quit\n";
  auto options = e2e::optionsFor(dir);
  options.today = "2024-03-01";  // never claimed: a new day for the calendar as well
  const auto run = e2e::runDriver(script, options);
  allOk(run);
  const json& offered = e2e::replyTo(run, "offered")["state"];
  EXPECT_EQ(offered["tutorial"]["offer"], true);
  EXPECT_EQ(offered["daily"]["open"], false);
  EXPECT_EQ(offered["masking"], true);

  const std::string none = e2e::replyTo(run, "no control yet").dump();
  for (const char* control : {"MoveBack", "MoveForward", "LightHitBtn", "HardHitBtn", "JumpHitBtn"})
    EXPECT_EQ(none.find(control), std::string::npos) << control << " in " << none;
  const std::string two = e2e::replyTo(run, "step 2").dump();
  for (const char* control : {"MoveBack", "MoveForward", "LightHitBtn"})
    EXPECT_NE(two.find(control), std::string::npos) << control << " not in " << two;
  EXPECT_EQ(two.find("HardHitBtn"), std::string::npos) << two;

  const json& done = e2e::replyTo(run, "completed")["state"];
  EXPECT_EQ(done["tutorial"]["step"], 5);
  EXPECT_EQ(done["tutorial"]["completed"], true);
  EXPECT_EQ(done["timescale"], 0.0);
  EXPECT_EQ(e2e::textAt(e2e::replyTo(run, "dump CompletedTutorial"), "Back/Message"),
            "You have completed all the tutorials");

  const json& menu = e2e::replyTo(run, "back in the menu")["state"];
  EXPECT_EQ(menu["timescale"], 1.0);
  EXPECT_EQ(menu["tutorial"]["answered"], true);
  EXPECT_EQ(menu["tutorial"]["offer"], false);

  // A later start: no offer, and the calendar of the unclaimed day instead.
  const auto later = e2e::runDriver("until scene=StartMenu 10\nframes 30\nstate\nquit\n", options);
  allOk(later);
  const json& s = e2e::replyTo(later, "state")["state"];
  EXPECT_EQ(s["tutorial"]["offer"], false);
  EXPECT_EQ(s["daily"]["open"], true);
}

TEST(RewardsFlow, ANewDayBringsTheCalendarAndItsGoldIsOnDiskRightAfterTheClaim) {
  e2e::TempDataDir dir;
  auto options = e2e::optionsFor(dir);
  options.today = "2024-02-28";
  allOk(e2e::runDriver(std::string(kName) + "click PlayVieo/Cancel\nframes 20\nquit\n", options));

  const std::string claim =
      "until scene=StartMenu 10\n"
      "frames 30\n"
      "# calendar\n"
      "state\n"
      "click DailyRewardBack/Day1\n"
      "quit\n";
  options.today = "2024-02-29";
  const auto first = e2e::runDriver(claim, options);
  allOk(first);
  const json& daily = e2e::replyTo(first, "calendar")["state"]["daily"];
  EXPECT_EQ(daily["open"], true);
  EXPECT_EQ(daily["todayindex"], 0);
  EXPECT_EQ(goldInFile(dir.path()), 150 + 25);

  // The next day (across the end of February in a leap year) continues the week at day 2.
  options.today = "2024-03-01";
  const auto second = e2e::runDriver(
      "until scene=StartMenu 10\nframes 30\n# calendar\nstate\nclick DailyRewardBack/Day2\nframes 2\nstate\nquit\n",
      options);
  allOk(second);
  EXPECT_EQ(e2e::replyTo(second, "calendar")["state"]["daily"]["todayindex"], 1);
  EXPECT_EQ(goldInFile(dir.path()), 150 + 25 + 35);
  const json& after = e2e::replyTo(second, "state", 1)["state"]["daily"];
  EXPECT_EQ(after["claimedtoday"], true);
  EXPECT_EQ(after["days"], json::parse("[1,1,0,0,0,0,0]"));
}

TEST(RewardsFlow, TheChestOpensAfterTenMinutesOfPlayAndItsPickedBoxIsPaidIntoTheFile) {
  e2e::TempDataDir dir;
  const std::string script = std::string(kName) +
                             "click PlayVieo/Cancel\n"
                             "until timer.cangetreward=true 620\n"
                             "frames 2\n"
                             "# ready\n"
                             "state\n"
                             "dump StartMenu/RewardBox\n"
                             "click StartMenu/RewardBox\n"
                             "wait 4.5\n"
                             "# boxes\n"
                             "state\n"
                             "click GetBoxReward/Box2\n"
                             "wait 3.5\n"
                             "# opened\n"
                             "state\n"
                             "click GetBoxReward/Claim\n"
                             "frames 2\n"
                             "key MouseMiddle\n"
                             "frames 2\n"
                             "quit\n";
  auto options = e2e::optionsFor(dir);
  options.timeout = std::chrono::seconds(240);
  const auto run = e2e::runDriver(script, options);
  allOk(run);
  const json& ready = e2e::replyTo(run, "ready")["state"];
  // From a fresh install the chest needs 9 min 59 s and one frame of play.
  EXPECT_GE(ready["frame"].get<long long>(), 599 * 60);
  // The chest-ready glow stands where the countdown was.
  const std::string chest = e2e::replyTo(run, "dump StartMenu/RewardBox").dump();
  EXPECT_NE(chest.find("RewardBox/CanGetReward"), std::string::npos) << chest;
  EXPECT_EQ(chest.find("TimeGo/Timer"), std::string::npos) << chest;
  EXPECT_EQ(e2e::replyTo(run, "boxes")["state"]["chest"]["stage"], "pick");
  EXPECT_EQ(e2e::replyTo(run, "boxes")["state"]["timer"]["cangetreward"], false);
  const json& opened = e2e::replyTo(run, "opened")["state"]["chest"];
  EXPECT_EQ(opened["stage"], "opened");
  const int gold = opened["gold"].get<int>();
  EXPECT_EQ(gold, opened["boxes"][1].get<int>());
  EXPECT_TRUE(gold == 50 || gold == 100 || gold == 150) << gold;
  EXPECT_EQ(goldInFile(dir.path()), 150 + gold);
  // The middle mouse button's development screenshot lands in the data folder (on a machine
  // without a GL driver the attempt is reported instead).
  const bool shot = std::filesystem::exists(dir.path() / "screencapture.png");
  EXPECT_TRUE(shot || run.err().find("screencapture.png failed") != std::string::npos) << run.err();
}

}  // namespace
