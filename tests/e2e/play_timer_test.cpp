// The play-time timer as the driver reports it: made with the first menu scene, counting the
// chest down and allowing the first interstitial after 50 s of play.

#include <gtest/gtest.h>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

TEST(PlayTimerState, DriverReportsTheChestCountdownAndTheInterstitialLimit) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver(
      "# before the menu\nstate\nuntil scene=StartMenu 10\nframes 1\n# fresh\nstate\nwait 60\n# a minute later\nstate\n"
      "prefs\nquit\n",
      e2e::optionsFor(dir));
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);

  // Before the menu has made it, the timer does not run.
  const json& before = e2e::replyTo(run, "before the menu");
  EXPECT_TRUE(before["state"]["timer"].is_null()) << before.dump();

  const json& fresh = e2e::replyTo(run, "fresh")["state"]["timer"];
  ASSERT_TRUE(fresh.is_object()) << e2e::replyTo(run, "fresh").dump();
  EXPECT_EQ(fresh.value("min", -9), 9);
  EXPECT_GT(fresh.value("second", 0.0), 58.9);
  EXPECT_EQ(fresh.value("cangetreward", true), false);
  EXPECT_EQ(fresh.value("canplayinsert", true), false);

  const json& later = e2e::replyTo(run, "a minute later")["state"]["timer"];
  EXPECT_EQ(later.value("min", -9), 8) << later.dump();  // the first 59 s ran out: the next minute began
  EXPECT_EQ(later.value("canplayinsert", false), true) << later.dump();
  EXPECT_EQ(e2e::replyTo(run, "prefs")["prefs"].value("TimerMin", 0), 8) << e2e::replyTo(run, "prefs").dump();

  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

}  // namespace
