// The driver's development load: every match mode opens the match scene as the game would,
// with both roles at home and an opponent, and the match runs on from there.

#include <gtest/gtest.h>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

TEST(WorldLoad, EveryModeOpensTheMatchSceneWithBothRolesAtHome) {
  e2e::TempDataDir dir;
  std::string script;
  const char* modes[] = {"Practice", "Battle", "ChampionShips", "Toturial"};
  for (const char* m : modes)
    script +=
        std::string("load BattleScene ") + m + "\n# " + m + " loaded\nstate\nframes 90\n# " + m + " later\nstate\n";
  script += "load StartMenu\n# menu\nstate\nquit\n";
  auto run = e2e::runDriver(script, e2e::optionsFor(dir));

  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& reply : run.replies) EXPECT_EQ(reply.value("ok", false), true) << reply.dump();
  for (std::size_t i = 0; i < 4; ++i) {
    const json& at = e2e::replyTo(run, std::string(modes[i]) + " loaded")["state"];
    const json& later = e2e::replyTo(run, std::string(modes[i]) + " later")["state"];
    EXPECT_EQ(at.value("scene", ""), "BattleScene") << at.dump();
    ASSERT_TRUE(at["game"].is_object()) << at.dump();
    const json& g = at["game"];
    EXPECT_EQ(g.value("mode", ""), modes[i]);
    EXPECT_EQ(g.value("gamefinash", true), false);
    EXPECT_EQ(g.value("playerscore", -1), 0);
    EXPECT_EQ(g.value("comscore", -1), 0);
    EXPECT_NEAR(g["player"].value("z", 0.0), -6.0, 1e-3) << g.dump();
    EXPECT_NEAR(g["enemy"].value("z", 0.0), 2.0, 1e-3) << g.dump();
    EXPECT_FALSE(g["enemy"].value("name", "").empty()) << g.dump();
    // Still the match a second and a half later, and still running.
    EXPECT_EQ(later.value("scene", ""), "BattleScene");
    EXPECT_EQ(later["game"].value("mode", ""), modes[i]);
    EXPECT_GT(later.value("frame", 0), at.value("frame", 0));
  }
  const json& menu = e2e::replyTo(run, "menu")["state"];
  EXPECT_EQ(menu.value("scene", ""), "StartMenu") << menu.dump();
  EXPECT_TRUE(menu["game"].is_null()) << menu.dump();
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

TEST(WorldLoad, BadScenesModesAndDebugKeyArgumentsFailAndTheRunGoesOn) {
  e2e::TempDataDir dir;
  const char* refused[] = {"load", "load Arena", "load BattleScene Doubles", "load BattleScene Battle extra",
                           "debugkeys maybe"};
  const char* accepted[] = {
      "load BattleScene Battle", "debugkeys on", "key 3", "key 8", "key 9", "frames 30", "state", "quit"};
  std::string script;
  for (const char* line : refused) script += std::string(line) + "\n";
  for (const char* line : accepted) script += std::string(line) + "\n";
  auto run = e2e::runDriver(script, e2e::optionsFor(dir));
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const char* line : refused) {
    const json& r = e2e::replyTo(run, line);
    EXPECT_EQ(r.value("ok", true), false) << r.dump();
    EXPECT_FALSE(r.value("error", "").empty()) << r.dump();
  }
  for (const char* line : accepted) EXPECT_EQ(e2e::replyTo(run, line).value("ok", false), true) << line;
  EXPECT_EQ(e2e::replyTo(run, "state")["state"].value("scene", ""), "BattleScene");
  EXPECT_NE(run.err().find("debug keys: launched"), std::string::npos) << e2e::describe(run);
  EXPECT_EQ(run.exitStatus(), 1) << e2e::describe(run);
}

// A match scene loaded over a match scene is a whole match: the bot plays it to its end, and the
// outcome panel's Next (a call from the HUD back to the referee) starts the next one.
TEST(WorldLoad, AMatchSceneLoadedOverItselfPlaysToItsEndAndOn) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver(
      "until scene=StartMenu 20\nload BattleScene Battle\nframes 30\nload BattleScene Battle\nautoplay on\n"
      "until game.gamefinash=true 400\nautoplay off\nwait 2.5\nclick RewardMenuBack/NextMatch\nframes 2\nstate\nquit\n",
      e2e::optionsFor(dir));
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& reply : run.replies) EXPECT_EQ(reply.value("ok", false), true) << reply.dump();
  const json& g = e2e::replyTo(run, "state")["state"]["game"];
  ASSERT_TRUE(g.is_object()) << e2e::replyTo(run, "state").dump();
  EXPECT_EQ(g.value("gamefinash", true), false) << g.dump();
  EXPECT_EQ(g.value("playerbigscore", -1), 0) << g.dump();
  EXPECT_EQ(g.value("combigscore", -1), 0) << g.dump();
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

}  // namespace
