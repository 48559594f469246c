// The soak through the real game: one process, the menu's Battle, then 200 autoplay matches in a
// row, each answered on its outcome panel with Next, as a player would tap through them. After
// every match the driver's state must show a finished match that obeys the rules, and at the end
// the profile file must hold what the game holds.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

constexpr int kMatches = 200;

TEST(DriverSoak, TwoHundredMatchesThroughTheOutcomePanelsNext) {
  e2e::TempDataDir dir;
  e2e::DriverOptions options = e2e::optionsFor(dir);
  options.timeout = std::chrono::minutes(40);
  options.seed = 3;
  std::string script =
      "until scene=StartMenu 10\nframes 30\nclick NameInput\ntype Soak\nclick CreateRole/Panel/Confirm\nframes 60\n"
      "click StartMenu/BattleGameBtn\nuntil scene=BattleScene 20\nautoplay on\n";
  for (int i = 0; i < kMatches; ++i)
    script += "until game.gamefinash=true 900\nwait 3\nstate\nclick RewardMenuBack/NextMatch\nframes 5\n";
  script += "quit\n";
  const e2e::DriverRun run = e2e::runDriver(script, options);
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (std::size_t i = 0; i < run.replies.size(); ++i)
    ASSERT_TRUE(run.replies[i].value("ok", false)) << run.commands[i].command << ": " << run.replies[i].dump();

  int won = 0;
  json last;
  for (int m = 0; m < kMatches; ++m) {
    const json& state = e2e::replyTo(run, "state", static_cast<std::size_t>(m))["state"];
    const json& g = state["game"];
    ASSERT_TRUE(g.is_object()) << "match " << m << ": " << state.dump();
    EXPECT_TRUE(g.value("gamefinash", false)) << "match " << m;
    const int p = g.value("playerbigscore", -1), c = g.value("combigscore", -1);
    EXPECT_TRUE((p == 2 && c >= 0 && c <= 1) || (c == 2 && p >= 0 && p <= 1)) << "match " << m << ": " << g.dump();
    EXPECT_EQ(g.value("playerscore", -1) + g.value("comscore", -1), 0)
        << "match " << m << ": the last point ends a game";
    won += p == 2;
    last = state;
  }
  // The profile file holds the last payout.
  std::ifstream in(dir.path() / "RoleInfo.xml");
  std::stringstream ss;
  ss << in.rdbuf();
  std::smatch gold;
  const std::string xml = ss.str();
  ASSERT_TRUE(std::regex_search(xml, gold, std::regex("<Player [^>]* gold=\"([0-9]+)\"")));
  EXPECT_EQ(std::stoi(gold[1].str()), last["profile"].value("gold", -1));
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
  std::printf("%d matches, %d won by the bot, gold %d, peak resident memory %.1f MB\n", kMatches, won,
              last["profile"].value("gold", -1), static_cast<double>(run.process.peakRssKb) / 1024.0);
}

}  // namespace
