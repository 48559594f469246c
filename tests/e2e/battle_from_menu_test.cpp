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
      "until scene=StartMenu 10\n"                  // 0
      "frames 5\n"                                  // 1
      "click NameInput\n"                           // 2
      "type Ann\n"                                  // 3
      "click CreateRole/Panel/Confirm\n"            // 4
      "frames 30\n"                                 // 5
      "click StartMenu/BattleGameBtn\n"             // 6
      "frames 40\n"                                 // 7
      "dump VsMenu\n"                               // 8  the preview shows both roles
      "until scene=BattleScene 10\n"                // 9  the match starts by itself
      "state\n"                                     // 10
      "autoplay on\n"                               // 11
      "until game.gamefinash=true 900\n"            // 12
      "frames 150\n"                                // 13 the panel opens after 1.3 s and 0.5 s
      "state\n"                                     // 14
      "click RewardMenuBack/NextMatch\n"            // 15
      "until game.gamefinash=false 10\n"            // 16
      "until game.gamefinash=true 900\n"            // 17
      "frames 150\n"                                // 18
      "state\n"                                     // 19
      "click RewardMenuBack/OK\n"                   // 20
      "until scene=StartMenu 10\n"                  // 21
      "frames 5\n"                                  // 22
      "state\n"                                     // 23
      "quit\n";
  auto options = e2e::optionsFor(dir);
  options.timeout = std::chrono::seconds(280);
  auto run = e2e::runDriver(script, options);
  ASSERT_EQ(run.replies.size(), 25u) << e2e::describe(run);
  for (const json& r : run.replies) ASSERT_TRUE(r.value("ok", false)) << r.dump() << "\n" << e2e::describe(run);

  // The preview: the player's name on one panel, the opponent's on the other.
  const std::string preview = run.replies[8].dump();
  EXPECT_NE(preview.find("\"Ann\""), std::string::npos) << preview;
  const json& first = run.replies[10]["state"];
  EXPECT_EQ(first["game"]["mode"], "Battle");
  const std::string opponent = first["game"]["enemy"]["name"];
  EXPECT_NE(preview.find("\"" + opponent + "\""), std::string::npos) << preview;

  // After each match: the outcome is final, follows the rules, and is in the file on disk.
  int lastGold = 150;
  for (int at : {14, 19}) {
    SCOPED_TRACE(at);
    const json& s = run.replies[static_cast<std::size_t>(at)]["state"];
    const json& g = s["game"];
    const int pb = g["playerbigscore"], cb = g["combigscore"];
    EXPECT_TRUE((pb == 2 && cb < 2) || (cb == 2 && pb < 2)) << g.dump();
    const int gold = s["profile"]["gold"];
    EXPECT_GE(gold, lastGold + 10) << "a match pays at least 10 gold";
    lastGold = gold;
    if (at == 19) {
      const Saved saved = savedProfile(dir.path());
      EXPECT_EQ(saved.gold, gold);
      EXPECT_EQ(saved.xp, s["profile"]["xp"].get<int>());
      EXPECT_EQ(saved.trophy, s["profile"]["Trophy"].get<int>());
    }
  }

  // Back in the menu, with nothing modal left over from the match.
  const json& menu = run.replies[23]["state"];
  EXPECT_EQ(menu["scene"], "StartMenu");
  EXPECT_EQ(menu["masking"], false);
  EXPECT_TRUE(menu["game"].is_null());
  EXPECT_EQ(menu["profile"]["gold"], lastGold);
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

}  // namespace
