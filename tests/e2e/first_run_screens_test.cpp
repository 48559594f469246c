// A first-time player's path through the first screens, in two runs of the real game on one data
// folder: the name entry refuses a blank name and keeps one full of markup and Chinese exactly
// as typed, music switched off in the settings stays off after a restart.

#include <gtest/gtest.h>

#include <string>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

// Within the name field's 16 characters: an entity that must stay literal, markup, quotes, Chinese.
const std::string kName = "Li &amp; <\"\xE9\x9B\xB7\">";  // Li &amp; <"雷">

// The reply to the nth command reading or named `key`, which must have succeeded.
const json& reply(const e2e::DriverRun& run, const std::string& key, std::size_t nth = 0) {
  const json& r = e2e::replyTo(run, key, nth);
  EXPECT_EQ(r.value("ok", false), true) << key << ": " << r.dump();
  return r;
}

// The dump entry at the path that ends with `tail`, or null.
json element(const json& dump, const std::string& tail) {
  for (const json& e : dump.value("ui", json::array())) {
    const std::string path = e.value("path", "");
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return e;
  }
  return nullptr;
}

bool anyPathContains(const json& dump, const std::string& part) {
  for (const json& e : dump.value("ui", json::array()))
    if (e.value("path", "").find(part) != std::string::npos) return true;
  return false;
}

TEST(FirstRunScreens, BlankNameRefusedMarkupNameKeptMusicOffSurvivesRestart) {
  e2e::TempDataDir dir;
  const e2e::DriverOptions options = e2e::optionsFor(dir);

  const std::string first =
      "until scene=StartMenu 10\n"
      "frames 30\n"
      "click CreateRole/Panel/Confirm\n"  // nothing typed
      "click NameInput\n"
      "type \xE3\x80\x80\xE3\x80\x80\n"  // two ideographic spaces: blank all the same
      "click CreateRole/Panel/Confirm\n"
      "dump CreateRole\n"
      "# refused\n"
      "state\n"
      "click NameInput\n"
      "type " +
      kName +
      "\n"
      "click CreateRole/Panel/Confirm\n"
      "frames 60\n"
      "# accepted\n"
      "state\n"
      "dump Top/PlayerInfo\n"
      "# accepted prefs\n"
      "prefs\n"
      "click PlayVieo/Cancel\n"  // the tutorial offer
      "frames 20\n"
      "click SettingBtn\n"
      "frames 20\n"
      "click Setting/Music\n"
      "frames 20\n"
      "# music off\n"
      "state\n"
      "# music off prefs\n"
      "prefs\n"
      "quit\n";
  auto run = e2e::runDriver(first, options);
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);

  // Refused: still on the name entry, no profile, the refusal in the emptied field.
  const json& entry = reply(run, "dump CreateRole");
  EXPECT_EQ(element(entry, "NameInput/Placeholder").value("text", ""), "The name cannot be used..") << entry.dump();
  EXPECT_EQ(element(entry, "NameInput").value("text", "?"), "") << entry.dump();
  EXPECT_TRUE(reply(run, "refused")["state"]["profile"].is_null()) << reply(run, "refused").dump();

  // Accepted: the main menu with the name exactly as typed, and the profile marked as made.
  const json& menu = reply(run, "accepted")["state"];
  EXPECT_EQ(menu.value("scene", ""), "StartMenu");
  ASSERT_TRUE(menu["profile"].is_object()) << menu.dump();
  EXPECT_EQ(menu["profile"].value("name", ""), kName);
  EXPECT_EQ(menu["profile"].value("gold", 0), 150);
  EXPECT_EQ(element(reply(run, "dump Top/PlayerInfo"), "PlayerInfo/NameBack/NameText").value("text", ""), kName)
      << reply(run, "dump Top/PlayerInfo").dump();
  EXPECT_EQ(reply(run, "accepted prefs")["prefs"].value("newgame", 0), 1) << reply(run, "accepted prefs").dump();

  // Music off: silenced at once and stored inverted (1 = off); effects untouched.
  EXPECT_EQ(reply(run, "click SettingBtn").value("hit", ""), "Canvas/BackImage/MainMenu/Top/SettingBtn");
  const json& off = reply(run, "music off")["state"]["audio"];
  EXPECT_EQ(off.value("musicopen", true), false) << off.dump();
  EXPECT_EQ(off.value("musicvolume", -1.0), 0.0) << off.dump();
  EXPECT_EQ(off.value("soundopen", false), true) << off.dump();
  EXPECT_EQ(reply(run, "music off prefs")["prefs"].value("MusicOpen", 0), 1) << reply(run, "music off prefs").dump();
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);

  // A new process on the same data folder: straight to the main menu, music still off.
  const std::string second =
      "until scene=StartMenu 10\n"
      "frames 30\n"
      "click DailyRewardBack/CloseBtn\n"  // the login calendar of a new day
      "frames 20\n"
      "state\n"
      "dump\n"
      "click SettingBtn\n"
      "frames 20\n"
      "dump Setting/Music\n"
      "quit\n";
  auto again = e2e::runDriver(second, options);
  ASSERT_EQ(again.replies.size(), again.commands.size()) << e2e::describe(again);

  const json& back = reply(again, "state")["state"];
  ASSERT_TRUE(back["profile"].is_object()) << back.dump();
  EXPECT_EQ(back["profile"].value("name", ""), kName);
  EXPECT_EQ(back["audio"].value("musicopen", true), false) << back.dump();
  EXPECT_EQ(back["audio"].value("musicvolume", -1.0), 0.0) << back.dump();
  EXPECT_EQ(back["audio"].value("track", json(-1)), json(0)) << "the menu track plays, silently: " << back.dump();

  const json& screens = reply(again, "dump");
  EXPECT_FALSE(anyPathContains(screens, "CreateRole")) << "a returning player skips the name entry";
  EXPECT_EQ(element(screens, "PlayerInfo/NameBack/NameText").value("text", ""), kName);

  const json& toggle = reply(again, "dump Setting/Music");
  EXPECT_FALSE(element(toggle, "Setting/Music/Close/Text").is_null()) << toggle.dump();
  EXPECT_TRUE(element(toggle, "Setting/Music/Open/Text").is_null()) << toggle.dump();
  EXPECT_EQ(again.exitStatus(), 0) << e2e::describe(again);
}

}  // namespace
