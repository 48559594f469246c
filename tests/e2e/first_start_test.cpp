// The game as a first-time player meets it, driven through its script driver.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

TEST(FirstStart, EmptyDataFolderReachesStartMenuWithStoredVersionAndNoProfile) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver("until scene=StartMenu 10\nprefs\nstate\nquit\n", e2e::optionsFor(dir));

  // Replies are paired with commands by index, so the lookups below mean nothing unless the counts
  // agree.
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& reply : run.replies) EXPECT_EQ(reply.value("ok", false), true) << reply.dump();

  const json& prefs = e2e::replyTo(run, "prefs");
  ASSERT_TRUE(prefs.contains("prefs")) << prefs.dump();
  EXPECT_EQ(prefs["prefs"].value("versionid", 0), 11231111) << prefs.dump();

  const json& state = e2e::replyTo(run, "state");
  ASSERT_TRUE(state.contains("state")) << state.dump();
  EXPECT_EQ(state["state"].value("scene", ""), "StartMenu");
  // The key is checked first because operator[] on a const object requires it to exist; the
  // profile must be present and null, not absent.
  ASSERT_TRUE(state["state"].contains("profile")) << state.dump();
  EXPECT_TRUE(state["state"]["profile"].is_null()) << state.dump();

  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

TEST(DriverCommands, UnknownCommandFailsTheRunButLaterCommandsStillRun) {
  e2e::TempDataDir dir;
  auto run = e2e::runDriver("frobnicate\nstate\nquit\n", e2e::optionsFor(dir));

  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  const json& bad = e2e::replyTo(run, "frobnicate");
  // The default is the opposite of the expected value, so a reply lacking "ok" fails as well.
  EXPECT_EQ(bad.value("ok", true), false) << bad.dump();
  ASSERT_TRUE(bad.contains("error") && bad["error"].is_string()) << bad.dump();
  EXPECT_FALSE(bad["error"].get<std::string>().empty());

  const json& state = e2e::replyTo(run, "state");
  EXPECT_EQ(state.value("ok", false), true) << state.dump();
  EXPECT_TRUE(state.contains("state")) << state.dump();
  EXPECT_EQ(e2e::replyTo(run, "quit").value("ok", false), true) << e2e::replyTo(run, "quit").dump();

  // The bad command shows up in the exit status even though the later commands, quit included,
  // succeeded.
  EXPECT_EQ(run.exitStatus(), 1) << e2e::describe(run);
}

TEST(FirstStart, ADamagedShippedTableStopsTheStartNamingTheFile) {
  namespace fs = std::filesystem;
  e2e::TempDataDir dir;
  // The game takes the assets beside itself first: a link to it beside a copy with a damaged table.
  e2e::TempDataDir install;
  const fs::path exe = install.path() / "badminton";
  std::error_code ec;
  // A hard link cannot cross file systems, so a copy is the fallback.
  fs::create_hard_link(BM_GAME_EXE, exe, ec);
  if (ec) fs::copy_file(BM_GAME_EXE, exe);
  fs::copy(fs::path(BM_E2E_DIR) / "../../assets", install.path() / "assets", fs::copy_options::recursive);
  const fs::path table = install.path() / "assets/Xml/RoleInfo.xml";
  // Appending after the root element breaks the XML rule of a single document element while
  // leaving the original content intact.
  std::ofstream(table, std::ios::app) << "<RoleInfo/>\n";  // a second document element

  e2e::DriverOptions options = e2e::optionsFor(dir);
  options.exe = exe.string();
  auto run = e2e::runDriver("state\nquit\n", options);
  EXPECT_EQ(run.exitStatus(), 1) << e2e::describe(run);
  // The start stops before any script command is answered, so no reply is expected here instead of
  // one per command.
  EXPECT_TRUE(run.replies.empty()) << e2e::describe(run);
  EXPECT_NE(run.err().find("cannot start: the shipped table " + table.string() + " is damaged"), std::string::npos)
      << run.err();
  // TempDataDir created this folder empty, so any entry would come from the game.
  EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing is written before the check";
}

}  // namespace
