/*
 * Checks which folder resolveDataFolder picks from an override, XDG_DATA_HOME or HOME, and that
 * new folders are flushed into their parents. A test points the environment and the working folder
 * into a TempFolder, resolves, then compares the path and looks at the disk. Both settings belong
 * to the whole process, so the EnvGuard is declared after the TempFolder: it is destroyed first
 * and moves the process out of the folder before that is removed.
 */
#include "engine/io/paths.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/io/io_test_support.h"

namespace fs = std::filesystem;
using eng::io::resolveDataFolder;
using iotest::TempFolder;

namespace {
// Sets environment variables and the working folder for one test, putting them back afterwards.
class EnvGuard {
 public:
  EnvGuard() : cwd_(fs::current_path()) {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so that restoring unsets it
      // again. The text is copied because a later setenv may invalidate getenv's pointer.
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) set(name, value);
    fs::current_path(cwd_);
  }
  static void set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  fs::path cwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

TEST(IoDataFolder, XdgRulesNeverLeadToTheRoot) {
  struct Case {
    const char* what;
    std::optional<std::string> xdg;  // "@" stands for the test's temp folder
    std::string want;                // relative to the test's temp folder
  };
  // The last two rows are absolute paths, so a check for a leading slash alone would let them
  // through; "/tmp/.." is the root only once its dots are resolved.
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", "@/xdg", "xdg/someapp"},
      {"unset XDG_DATA_HOME", std::nullopt, "home/.local/share/someapp"},
      {"empty XDG_DATA_HOME", "", "home/.local/share/someapp"},
      {"relative XDG_DATA_HOME", "share", "home/.local/share/someapp"},
      {"XDG_DATA_HOME at the root", "/", "home/.local/share/someapp"},
      {"XDG_DATA_HOME resolving to the root", "/tmp/..", "home/.local/share/someapp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    EnvGuard env;
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "cwd");
    fs::current_path(dir / "cwd");
    EnvGuard::set("HOME", (dir / "home").string());
    std::optional<std::string> xdg = c.xdg;
    if (xdg && !xdg->empty() && (*xdg)[0] == '@') xdg = dir.path().string() + xdg->substr(1);
    EnvGuard::set("XDG_DATA_HOME", xdg);

    eng::io::setAppName("someapp");
    const fs::path got = resolveDataFolder(std::nullopt);
    EXPECT_EQ(got, dir / c.want);
    EXPECT_TRUE(fs::is_directory(got));
    EXPECT_TRUE(fs::is_empty(dir / "cwd")) << "a relative setting created folders where the game was started";
  }
}

TEST(IoDataFolder, OverrideIsMadeAbsoluteAndCreated) {
  TempFolder dir;
  EnvGuard env;
  fs::current_path(dir.path());
  EXPECT_EQ(resolveDataFolder(fs::path("saves/run1")), dir / "saves/run1");
  EXPECT_TRUE(fs::is_directory(dir / "saves/run1"));
  // As a path, "other/" has an empty last element and differs from "other", so this expects the
  // trailing slash to be dropped.
  EXPECT_EQ(resolveDataFolder(dir / "other/"), dir / "other");
  EXPECT_TRUE(fs::is_directory(dir / "other"));
}

// A power cut right after the first run must not take back the data folder: each folder made is
// flushed into its parent, whichever way the folder was chosen.
TEST(IoDataFolder, EachNewFolderIsFlushedIntoItsParent) {
  TempFolder dir;
  EnvGuard env;
  {
    iotest::SyncRecorder syncs;
    ASSERT_EQ(resolveDataFolder(dir / "saves/run1/data"), dir / "saves/run1/data");
    EXPECT_TRUE(syncs.flushedWith(dir.path(), "saves"));
    EXPECT_TRUE(syncs.flushedWith(dir / "saves", "run1"));
    EXPECT_TRUE(syncs.flushedWith(dir / "saves/run1", "data"));
  }
  fs::create_directories(dir / "home");
  EnvGuard::set("HOME", (dir / "home").string());
  for (const std::optional<std::string>& xdg :
       {std::optional<std::string>(), std::optional<std::string>((dir / "xdg").string())}) {
    SCOPED_TRACE(xdg.value_or("XDG_DATA_HOME unset"));
    EnvGuard::set("XDG_DATA_HOME", xdg);
    iotest::SyncRecorder syncs;
    eng::io::setAppName("someapp");
    const fs::path got = resolveDataFolder(std::nullopt);
    // This has to stop the test on a mismatch: the loop below ends only on meeting `existing`, and
    // the parent of the root is the root itself.
    ASSERT_EQ(got, xdg ? dir / "xdg/someapp" : dir / "home/.local/share/someapp");
    const fs::path existing = xdg ? dir.path() : dir / "home";
    // With XDG_DATA_HOME unset this checks someapp in share, share in .local and .local in home;
    // with it set, someapp in xdg and xdg in the temp folder.
    for (fs::path p = got; p != existing; p = p.parent_path())
      EXPECT_TRUE(syncs.flushedWith(p.parent_path(), p.filename().string())) << p;
  }
}
