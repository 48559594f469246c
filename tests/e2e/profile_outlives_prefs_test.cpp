// A profile outlives its preferences: after a match, prefs.xml is lost or cannot say "newgame" = 1;
// the next start must still open the main menu with the saved profile, mark it as made again, and
// go on saving into it. Before, the name entry opened, and a new role ("Bob") and one match
// replaced the profile and its backup, so no copy of it was left in the folder.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/driver_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kFirst =
    "until scene=StartMenu 10\n"
    "frames 5\n"
    "click NameInput\n"
    "type Ann\n"
    "click CreateRole/Panel/Confirm\n"
    "frames 30\n"
    "click PlayVieo/Cancel\n"  // the tutorial offer
    "frames 20\n"
    "click StartMenu/BattleGameBtn\n"
    "until scene=BattleScene 20\n"
    "autoplay on\n"
    "until game.gamefinash=true 900\n"
    "frames 150\n"
    "state\n"
    "quit\n";

// What a player whose name entry opened again would do: name "Bob", play a match. A returning
// player meets no name entry: those three commands fail harmlessly and the match is Ann's.
const std::string kNext =
    "until scene=StartMenu 10\n"
    "frames 30\n"
    "# at the start\n"
    "state\n"
    "prefs\n"
    "click NameInput\n"
    "type Bob\n"
    "click CreateRole/Panel/Confirm\n"
    "frames 30\n"
    "click PlayVieo/Cancel\n"  // the tutorial offer
    "frames 20\n"
    "click StartMenu/BattleGameBtn\n"
    "until scene=BattleScene 20\n"
    "autoplay on\n"
    "until game.gamefinash=true 900\n"
    "frames 150\n"
    "# after the match\n"
    "state\n"
    "quit\n";

// The names of the files in `folder` that hold Ann's profile with `gold` gold.
std::vector<std::string> copiesOf(const fs::path& folder, int gold) {
  std::vector<std::string> found;
  const std::string name = "name=\"Ann\"", purse = "gold=\"" + std::to_string(gold) + "\"";
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string text = e2e::fileText(e.path());
    if (text.find(name) != std::string::npos && text.find(purse) != std::string::npos)
      found.push_back(e.path().filename().string());
  }
  return found;
}

TEST(ProfileOutlivesPrefs, ALostOrUselessPrefsFileStillOpensTheSavedProfile) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& data);
  };
  const Case cases[] = {
      {"prefs.xml and its backup deleted",
       [](const fs::path& d) {
         fs::remove(d / "prefs.xml");
         fs::remove(d / "prefs.xml.bak");
       }},
      {"\"newgame\" stored as a string",
       [](const fs::path& d) {
         std::ofstream(d / "prefs.xml") << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
                                           "    <string name=\"newgame\">1</string>\n"
                                           "    <int name=\"versionid\" value=\"11231111\" />\n</map>\n";
         fs::remove(d / "prefs.xml.bak");
       }},
      {"prefs.xml emptied, no backup",
       [](const fs::path& d) {
         std::ofstream(d / "prefs.xml", std::ios::trunc);
         fs::remove(d / "prefs.xml.bak");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::TempDataDir dir;
    e2e::DriverOptions options = e2e::optionsFor(dir);
    const e2e::DriverRun first = e2e::runDriver(kFirst, options);
    ASSERT_EQ(first.exitStatus(), 0) << e2e::describe(first);
    const json saved = e2e::replyTo(first, "state")["state"]["profile"];
    const int gold = saved.value("gold", -1);
    ASSERT_GT(gold, 150) << saved.dump();

    c.damage(dir.path());
    const e2e::DriverRun next = e2e::runDriver(kNext, options);
    ASSERT_EQ(next.replies.size(), next.commands.size()) << e2e::describe(next);
    // Straight to the main menu with the saved profile, marked as made again.
    EXPECT_EQ(e2e::replyTo(next, "at the start")["state"]["profile"], saved) << e2e::describe(next);
    EXPECT_EQ(e2e::replyTo(next, "prefs")["prefs"]["newgame"], json(1)) << e2e::replyTo(next, "prefs").dump();
    const json& entry = e2e::replyTo(next, "click NameInput");
    EXPECT_EQ(entry.value("ok", true), false) << "no name entry: " << entry.dump();
    // The match paid into Ann's profile, and the file before it is still in the folder.
    const json after = e2e::replyTo(next, "after the match")["state"]["profile"];
    EXPECT_EQ(after.value("name", ""), "Ann") << after.dump();
    EXPECT_GT(after.value("gold", -1), gold) << after.dump();
    EXPECT_FALSE(copiesOf(dir.path(), gold).empty()) << "no copy of the profile with " << gold << " gold is left";
    EXPECT_NE(next.err().find("marking the profile as made again"), std::string::npos) << next.err();
  }
}

}  // namespace
