// Start-up's decision from what the data folder holds, and what a new role or a save does to the
// files an earlier profile left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "engine/io/io_test_support.h"
#include "save/profile_test_support.h"
#include "save/start_decision.h"

using profiletest::freshProfile;
using profiletest::shippedTable;
using profiletest::TempFolder;

namespace fs = std::filesystem;
using eng::io::LoadSource;

namespace {

RoleInfoClass named(const std::string& name, int gold) {
  RoleInfoClass p = freshProfile();
  p.name = name;
  p.gold = gold;
  return p;
}

std::string read(const fs::path& p) { return iotest::readText(p); }

// A profile saved twice, so that the file and its backup hold Ann with 220 and 150 gold.
void saveAnn(const fs::path& folder) {
  ASSERT_TRUE(ProfileFile::SavePlayer(folder, named("Ann", 150), shippedTable()));
  ASSERT_TRUE(ProfileFile::SavePlayer(folder, named("Ann", 220), shippedTable()));
}

struct Want {
  bool returning;
  LoadSource source;
  int gold;  // of the profile, when returning
  bool markAsMade;
  std::size_t setAside;
  std::vector<std::string> unreadable;  // file names
  bool blocked;
};

std::string describe(const StartDecision& d) {
  std::string s = std::string(d.returning ? "returning" : "new role") + ", source " +
                  std::to_string(static_cast<int>(d.source)) + ", gold " +
                  (d.profile ? std::to_string(d.profile->gold) : "-") + ", mark " + (d.markAsMade ? "yes" : "no") +
                  ", set aside " + std::to_string(d.setAside.size()) + ", unreadable";
  for (const auto& p : d.unreadable) s += " " + p.filename().string();
  return s + (d.blocked ? ", blocked" : "");
}

std::string mismatch(const StartDecision& d, const Want& w) {
  std::vector<std::string> names;
  for (const auto& p : d.unreadable) names.push_back(p.filename().string());
  const bool same = d.returning == w.returning && d.source == w.source && (d.profile != nullptr) == w.returning &&
                    (!d.profile || d.profile->gold == w.gold) && d.markAsMade == w.markAsMade &&
                    d.setAside.size() == w.setAside && names == w.unreadable && d.blocked.has_value() == w.blocked;
  return same ? "" : describe(d);
}
}  // namespace

// The profile decides, not the preferences: whatever "newgame" says, a profile that loads (from
// the file or its backup) is a returning player, and only then is "newgame" marked again.
TEST(StartDecisionTable, WhatTheFolderHoldsDecidesTheScreen) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> setup;
    int newgame;
    Want want;
  };
  const auto corrupt = [](const fs::path& p) { iotest::writeText(p, "<RoleInfo><Pla"); };
  const auto folderAt = [](const fs::path& p) {
    fs::remove(p);
    fs::create_directory(p);
  };
  const std::vector<Case> cases = {
      {"an empty folder", [](const fs::path&) {}, 0, {false, LoadSource::None, 0, false, 0, {}, false}},
      {"a profile and its preferences", saveAnn, 1, {true, LoadSource::Main, 220, false, 0, {}, false}},
      {"a profile whose preferences are lost", saveAnn, 0, {true, LoadSource::Main, 220, true, 0, {}, false}},
      {"only the backup left",
       [&](const fs::path& d) {
         saveAnn(d);
         fs::remove(d / "RoleInfo.xml");
       },
       0,
       {true, LoadSource::Backup, 150, true, 0, {}, false}},
      {"a damaged profile and a good backup",
       [&](const fs::path& d) {
         saveAnn(d);
         corrupt(d / "RoleInfo.xml");
       },
       1,
       {true, LoadSource::Backup, 150, false, 1, {}, false}},
      {"a damaged profile alone",
       [&](const fs::path& d) { corrupt(d / "RoleInfo.xml"); },
       1,
       {false, LoadSource::None, 0, false, 1, {}, false}},
      {"a folder in the profile's place and a good backup",
       [&](const fs::path& d) {
         saveAnn(d);
         folderAt(d / "RoleInfo.xml");
       },
       1,
       {true, LoadSource::Backup, 150, false, 0, {"RoleInfo.xml"}, true}},
      {"a folder in the profile's place alone",
       [&](const fs::path& d) { folderAt(d / "RoleInfo.xml"); },
       0,
       {false, LoadSource::None, 0, false, 0, {"RoleInfo.xml"}, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    c.setup(dir.path());
    EXPECT_EQ(mismatch(StartDecision::Decide(dir.path(), true, c.newgame), c.want), "");
  }
}

// A profile of mode 000 (read as "nobody", for whom the mode holds) is not set aside as damaged nor
// loaded: it is named as unreadable and left in place, bytes and mode as they were, until the first
// save, which keeps it under a new name: a new role's save when it stood alone, the next save of
// the player whose backup loaded instead.
TEST(StartDecisionTable, AProfileThatCannotBeReadIsLeftInPlaceThenKeptAsideByTheNextSave) {
  for (bool withBackup : {false, true}) {
    SCOPED_TRACE(withBackup ? "with a good backup" : "alone");
    iotest::TempFolder dir;
    const fs::path main = dir / "RoleInfo.xml";
    if (withBackup) {
      ASSERT_TRUE(ProfileFile::SavePlayer(dir.path(), named("Ann", 150), shippedTable()));
    }
    ASSERT_TRUE(ProfileFile::SavePlayer(dir.path(), named("Ann", 220), shippedTable()));
    const std::string bytes = read(main);
    fs::permissions(main, fs::perms::none);
    iotest::giveToNobody(dir.path());
    const iotest::ChildResult r = iotest::runInChild([&]() -> std::string {
      if (std::string why = iotest::becomeNobody(); !why.empty()) return why;
      if (::access(main.c_str(), R_OK) == 0) return "skip: mode 000 is readable here";
      // A data upgrade at start-up (prefs.xml lost) must not move it either.
      if (ProfileFile::ReWriteToLocal(dir.path(), shippedTable(), {}) != ProfileUpgrade::Unreadable)
        return "the upgrade wrote";
      if (fs::exists(dir / "RoleInfo.xml.old-1")) return "the upgrade moved it";
      const StartDecision d = StartDecision::Decide(dir.path(), true, 1);
      const Want want = withBackup ? Want{true, LoadSource::Backup, 150, false, 0, {"RoleInfo.xml"}, false}
                                   : Want{false, LoadSource::None, 0, false, 0, {"RoleInfo.xml"}, false};
      if (std::string m = mismatch(d, want); !m.empty()) return m;
      if (!fs::exists(main) || fs::exists(dir / "RoleInfo.xml.broken-1")) return "the profile was moved";
      if (!withBackup && !ProfileFile::MakeRoomForNewRole(dir.path())) return "no room made";
      const RoleInfoClass next = withBackup ? named("Ann", 160) : named("Bob", 150);
      if (!ProfileFile::SavePlayer(dir.path(), next, shippedTable())) return "not saved";
      const ProfileLoad back = ProfileFile::LoadPlayer(dir.path(), true);
      return back.profile && back.profile->name == next.name && back.profile->gold == next.gold
                 ? ""
                 : "the save does not load";
    });
    if (r.kind == iotest::ChildResult::Skipped) GTEST_SKIP() << r.message;
    ASSERT_EQ(r.kind, iotest::ChildResult::Passed) << r.message;
    EXPECT_EQ(read(dir / "RoleInfo.xml.old-1"), bytes);
    EXPECT_EQ(fs::status(dir / "RoleInfo.xml.old-1").permissions(), fs::perms::none) << "kept as it was";
  }
}

// A new role never writes over, nor pushes out of the backup, what an earlier profile left: its
// profile, backup and tournament are kept under new names through the new role's saves.
TEST(StartDecisionNewRole, AnEarlierProfileSurvivesTheNewRolesSaves) {
  TempFolder dir;
  saveAnn(dir.path());
  iotest::writeText(dir.path() / "ChampionShips.xml", "Ann's tournament");
  const std::string main = read(dir.path() / "RoleInfo.xml"), bak = read(dir.path() / "RoleInfo.xml.bak");
  ASSERT_NE(main, bak);

  ASSERT_TRUE(ProfileFile::MakeRoomForNewRole(dir.path()));
  for (int gold : {150, 160, 173}) ASSERT_TRUE(ProfileFile::SavePlayer(dir.path(), named("Bob", gold), shippedTable()));
  EXPECT_EQ(read(dir.path() / "RoleInfo.xml.old-1"), main);
  EXPECT_EQ(read(dir.path() / "RoleInfo.xml.bak.old-1"), bak);
  EXPECT_EQ(read(dir.path() / "ChampionShips.xml.old-1"), "Ann's tournament");
  EXPECT_FALSE(fs::exists(dir.path() / "ChampionShips.xml"));
  EXPECT_EQ(ProfileFile::LoadPlayer(dir.path(), true).profile->gold, 173);

  // A second new role keeps Bob's files too, under the next free names.
  ASSERT_TRUE(ProfileFile::MakeRoomForNewRole(dir.path()));
  EXPECT_TRUE(fs::exists(dir.path() / "RoleInfo.xml.old-2"));
  EXPECT_EQ(read(dir.path() / "RoleInfo.xml.old-1"), main);
}

// A folder in the profile's place is never moved or written into: every save fails, and says why.
TEST(StartDecisionNewRole, AFolderInTheProfilesPlaceFailsEverySave) {
  TempFolder dir;
  fs::create_directory(dir.path() / "RoleInfo.xml");
  iotest::writeText(dir.path() / "RoleInfo.xml" / "mine.txt", "a player's own file");
  iotest::LogCapture log;
  EXPECT_TRUE(ProfileFile::MakeRoomForNewRole(dir.path()));
  EXPECT_FALSE(ProfileFile::SavePlayer(dir.path(), named("Bob", 150), shippedTable()));
  EXPECT_TRUE(log.has(eng::LogLevel::Error, "is a folder")) << log.all();
  EXPECT_EQ(read(dir.path() / "RoleInfo.xml" / "mine.txt"), "a player's own file");
  EXPECT_EQ(iotest::entriesOf(dir.path()), std::vector<std::string>{"RoleInfo.xml"});
}
