// The game as a first-time player meets it, driven through its script driver.

#include <gtest/gtest.h>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

TEST(FirstStart, EmptyDataFolderReachesStartMenuWithStoredVersionAndNoProfile) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver("until scene=StartMenu 10\nprefs\nstate\nquit\n", e2e::optionsFor(dir));

  ASSERT_EQ(run.replies.size(), 4u) << e2e::describe(run);
  for (const json& reply : run.replies) EXPECT_EQ(reply.value("ok", false), true) << reply.dump();

  const json& prefs = run.replies[1];
  ASSERT_TRUE(prefs.contains("prefs")) << prefs.dump();
  EXPECT_EQ(prefs["prefs"].value("versionid", 0), 11231111) << prefs.dump();

  const json& state = run.replies[2];
  ASSERT_TRUE(state.contains("state")) << state.dump();
  EXPECT_EQ(state["state"].value("scene", ""), "StartMenu");
  ASSERT_TRUE(state["state"].contains("profile")) << state.dump();
  EXPECT_TRUE(state["state"]["profile"].is_null()) << state.dump();

  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

TEST(DriverCommands, UnknownCommandFailsTheRunButLaterCommandsStillRun) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver("frobnicate\nstate\nquit\n", e2e::optionsFor(dir));

  ASSERT_EQ(run.replies.size(), 3u) << e2e::describe(run);
  const json& bad = run.replies[0];
  EXPECT_EQ(bad.value("ok", true), false) << bad.dump();
  ASSERT_TRUE(bad.contains("error") && bad["error"].is_string()) << bad.dump();
  EXPECT_FALSE(bad["error"].get<std::string>().empty());

  EXPECT_EQ(run.replies[1].value("ok", false), true) << run.replies[1].dump();
  EXPECT_TRUE(run.replies[1].contains("state")) << run.replies[1].dump();
  EXPECT_EQ(run.replies[2].value("ok", false), true) << run.replies[2].dump();

  EXPECT_EQ(run.exitStatus(), 1) << e2e::describe(run);
}

}  // namespace
