// A first-time player's battle, end to end: name a role, press Battle, watch the VS preview, let
// the bot play a whole match, find the payout in the saved profile, press Next, finish a second
// match and go back to the menu.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

// The player's gold, XP and trophies as the saved profile file holds them.
struct Saved {
  int gold = -1, xp = -1, trophy = -1;
};
Saved savedProfile(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "RoleInfo.xml");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string xml = ss.str();
  std::smatch player;
  Saved s;
  if (!std::regex_search(xml, player, std::regex("<Player [^>]*>"))) return s;
  const std::string tag = player.str();
  auto attr = [&](const char* name) {
    std::smatch m;
    return std::regex_search(tag, m, std::regex(std::string(" ") + name + "=\"(-?[0-9]+)\"")) ? std::stoi(m[1]) : -1;
  };
  s.gold = attr("gold");
  s.xp = attr("xp");
  s.trophy = attr("Trophy");
  return s;
}

TEST(BattleFromMenu, ABattleAndTheNextOnePayIntoTheSavedProfileAndLeadBackToTheMenu) {
  e2e::TempDataDir dir;
  const std::string script =
      "until scene=StartMenu 10\n"
      "frames 5\n"
      "click NameInput\n"
      "type Ann\n"
      "click CreateRole/Panel/Confirm\n"
      "frames 30\n"
      "click PlayVieo/Cancel\n"  // a new player is offered the tutorial first
      "frames 20\n"
      "click StartMenu/BattleGameBtn\n"
      "frames 40\n"
      "dump VsMenu\n"                 // the preview shows both roles
      "until scene=BattleScene 10\n"  // the match starts by itself
      "# in the first match\n"
      "state\n"
      "autoplay on\n"
      "until game.gamefinash=true 900\n"
      "frames 150\n"  // the panel opens after 1.3 s and 0.5 s
      "# after the first match\n"
      "state\n"
      "click RewardMenuBack/NextMatch\n"
      "until game.gamefinash=false 10\n"
      "until game.gamefinash=true 900\n"
      "frames 150\n"
      "# after the second match\n"
      "state\n"
      "click RewardMenuBack/OK\n"
      "until scene=StartMenu 10\n"
      "frames 5\n"
      "# the calendar of a new day\n"
      "state\n"
      "frames 20\n"
      "click DailyRewardBack/CloseBtn\n"
      "frames 20\n"
      "# back in the menu\n"
      "state\n"
      "quit\n";
  auto options = e2e::optionsFor(dir);
  options.timeout = std::chrono::seconds(280);
  auto run = e2e::runDriver(script, options);
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& r : run.replies) ASSERT_TRUE(r.value("ok", false)) << r.dump() << "\n" << e2e::describe(run);

  // The preview: the player's name on one panel, the opponent's on the other.
  const std::string preview = e2e::replyTo(run, "dump VsMenu").dump();
  EXPECT_NE(preview.find("\"Ann\""), std::string::npos) << preview;
  const json& first = e2e::replyTo(run, "in the first match")["state"];
  EXPECT_EQ(first["game"]["mode"], "Battle");
  const std::string opponent = first["game"]["enemy"]["name"];
  EXPECT_NE(preview.find("\"" + opponent + "\""), std::string::npos) << preview;

  // After each match: the outcome is final, follows the rules, and is in the file on disk.
  int lastGold = 150;
  for (const char* after : {"after the first match", "after the second match"}) {
    SCOPED_TRACE(after);
    const json& s = e2e::replyTo(run, after)["state"];
    const json& g = s["game"];
    const int pb = g["playerbigscore"], cb = g["combigscore"];
    EXPECT_TRUE((pb == 2 && cb < 2) || (cb == 2 && pb < 2)) << g.dump();
    const int gold = s["profile"]["gold"];
    EXPECT_GE(gold, lastGold + 10) << "a match pays at least 10 gold";
    lastGold = gold;
    if (std::string(after) == "after the second match") {
      const Saved saved = savedProfile(dir.path());
      EXPECT_EQ(saved.gold, gold);
      EXPECT_EQ(saved.xp, s["profile"]["xp"].get<int>());
      EXPECT_EQ(saved.trophy, s["profile"]["Trophy"].get<int>());
    }
  }

  // Back in the menu, with nothing modal left over from the match.
  // The menu scene opens the login calendar for a day not yet claimed; closed, nothing holds
  // the modal flag any more.
  EXPECT_EQ(e2e::replyTo(run, "the calendar of a new day")["state"]["daily"]["open"], true);
  const json& menu = e2e::replyTo(run, "back in the menu")["state"];
  EXPECT_EQ(menu["scene"], "StartMenu");
  EXPECT_EQ(menu["masking"], false);
  EXPECT_TRUE(menu["game"].is_null());
  EXPECT_EQ(menu["profile"]["gold"], lastGold);
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

}  // namespace
