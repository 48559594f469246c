// A profile the game cannot read is not a damaged one: the real game leaves it untouched where it
// is, says so on the screen it opens, and a new role keeps it under a new name. A folder in the
// profile's place makes every save fail: the game says so at every start.

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/driver_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kNameAnn =
    "until scene=StartMenu 10\nframes 5\nclick NameInput\ntype Ann\nclick CreateRole/Panel/Confirm\nframes 30\nquit\n";

// Mode 000 holds only for a user other than root: as root, every run of the game is made as
// "nobody", in a data folder handed to it.
TEST(UnreadableProfile, AModeZeroProfileIsLeftUntouchedNamedOnScreenAndKeptByTheNewRole) {
  e2e::TempDataDir dir;
  e2e::DriverOptions options = e2e::optionsFor(dir);
  const fs::path root = dir.path().parent_path();
  if (::geteuid() == 0) {
    options.runAs = {65534, 65534};
    // The build folder may lie where nobody cannot go (a checkout under a 0700 folder), so the game
    // runs from a link beside a copy of its assets in the test's own folder.
    const fs::path exe = root / "badminton";
    std::error_code ec;
    fs::create_hard_link(BM_GAME_EXE, exe, ec);
    if (ec) fs::copy_file(BM_GAME_EXE, exe);
    fs::copy(fs::path(BM_E2E_DIR) / "../../assets", root / "assets", fs::copy_options::recursive);
    options.exe = exe.string();
    for (const fs::path& p : {root, dir.path(), dir.xdgDataHome()}) ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
  }
  const e2e::DriverRun first = e2e::runDriver(kNameAnn, options);
  if (first.exitStatus() == 126) GTEST_SKIP() << "cannot run the game as nobody here";
  ASSERT_EQ(first.exitStatus(), 0) << e2e::describe(first);
  const fs::path profile = dir.path() / "RoleInfo.xml";
  const std::string bytes = e2e::fileText(profile);
  ASSERT_NE(bytes.find("name=\"Ann\""), std::string::npos);
  fs::permissions(profile, fs::perms::none);

  const std::string script =
      "until scene=StartMenu 10\n"
      "frames 30\n"
      "# at the start\n"
      "state\n"
      "dump CreateRole/Notice\n"
      "click NameInput\n"
      "type Bob\n"
      "click CreateRole/Panel/Confirm\n"
      "frames 30\n"
      "# after naming\n"
      "state\n"
      "quit\n";
  const e2e::DriverRun next = e2e::runDriver(script, options);
  ASSERT_EQ(next.replies.size(), next.commands.size()) << e2e::describe(next);
  EXPECT_TRUE(e2e::replyTo(next, "at the start")["state"]["profile"].is_null())
      << "the unreadable profile cannot be played";
  const json& dumped = e2e::replyTo(next, "dump CreateRole/Notice");
  const std::string notice = e2e::textAt(dumped, "CreateRole/Notice/Text");
  EXPECT_NE(notice.find("could not be read"), std::string::npos) << dumped.dump();
  EXPECT_NE(notice.find(profile.string()), std::string::npos) << notice;
  EXPECT_NE(next.err().find("cannot be read"), std::string::npos) << next.err();

  // The new role plays; the old profile is kept whole, under a new name, never as "damaged".
  EXPECT_EQ(e2e::replyTo(next, "after naming")["state"]["profile"].value("name", ""), "Bob") << e2e::describe(next);
  EXPECT_EQ(e2e::fileText(dir.path() / "RoleInfo.xml.old-1"), bytes);
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".broken"), std::string::npos) << e.path();
  EXPECT_EQ(next.exitStatus(), 0) << e2e::describe(next);
}

TEST(UnreadableProfile, AFolderInTheProfilesPlaceIsSaidOnScreenAtEveryStart) {
  e2e::TempDataDir dir;
  const e2e::DriverOptions options = e2e::optionsFor(dir);
  // Two saves, so that a backup is there to play on from.
  const e2e::DriverRun first = e2e::runDriver(
      "until scene=StartMenu 10\nframes 5\nclick NameInput\ntype Ann\nclick CreateRole/Panel/Confirm\nframes 30\n"
      "click PlayVieo/Cancel\nframes 20\n"
      "click StartMenu/BattleGameBtn\nuntil scene=BattleScene 20\nautoplay on\nuntil game.gamefinash=true 900\nframes "
      "150\nquit\n",
      options);
  ASSERT_EQ(first.exitStatus(), 0) << e2e::describe(first);
  const fs::path profile = dir.path() / "RoleInfo.xml";
  fs::remove(profile);
  fs::create_directory(profile);

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    const e2e::DriverRun run =
        e2e::runDriver("until scene=StartMenu 10\nframes 30\nstate\ndump MainMenu/Notice\nquit\n", options);
    ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
    EXPECT_EQ(e2e::replyTo(run, "state")["state"]["profile"].value("name", ""), "Ann") << "played on from the backup";
    const json& dumped = e2e::replyTo(run, "dump MainMenu/Notice");
    const std::string notice = e2e::textAt(dumped, "MainMenu/Notice/Text");
    EXPECT_NE(notice.find("Progress cannot be saved"), std::string::npos) << dumped.dump();
    EXPECT_NE(notice.find(profile.string()), std::string::npos) << notice;
    EXPECT_TRUE(fs::is_directory(profile));
  }
}

}  // namespace
