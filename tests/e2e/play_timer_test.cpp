// The play-time timer as the driver reports it: made with the first menu scene, counting the
// chest down and allowing the first interstitial after 50 s of play.

#include <gtest/gtest.h>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

TEST(PlayTimerState, DriverReportsTheChestCountdownAndTheInterstitialLimit) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver("state\nuntil scene=StartMenu 10\nframes 1\nstate\nwait 60\nstate\nprefs\nquit\n",
                            e2e::optionsFor(dir));
  ASSERT_EQ(run.replies.size(), 8u) << e2e::describe(run);

  // Before the menu has made it, the timer does not run.
  EXPECT_TRUE(run.replies[0]["state"]["timer"].is_null()) << run.replies[0].dump();

  const json& fresh = run.replies[3]["state"]["timer"];
  ASSERT_TRUE(fresh.is_object()) << run.replies[3].dump();
  EXPECT_EQ(fresh.value("min", -9), 9);
  EXPECT_GT(fresh.value("second", 0.0), 58.9);
  EXPECT_EQ(fresh.value("cangetreward", true), false);
  EXPECT_EQ(fresh.value("canplayinsert", true), false);

  const json& later = run.replies[5]["state"]["timer"];
  EXPECT_EQ(later.value("min", -9), 8) << later.dump();  // the first 59 s ran out: the next minute began
  EXPECT_EQ(later.value("canplayinsert", false), true) << later.dump();
  EXPECT_EQ(run.replies[6]["prefs"].value("TimerMin", 0), 8) << run.replies[6].dump();

  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

}  // namespace
