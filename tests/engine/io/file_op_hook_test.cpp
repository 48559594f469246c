// The file-operation hook: it ends the process just before the operation it was armed for, and
// under power loss leaves only what had been flushed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "engine/io/file_op_hook.h"
#include "engine/io/files.h"
#include "engine/io/io_test_support.h"

namespace fs = std::filesystem;
using eng::io::armFileOpHook;
using eng::io::fileOpCount;
using eng::io::FileOpHookPlan;
using eng::io::writeFileAtomic;
using iotest::readText;
using iotest::TempFolder;
using iotest::writeText;

namespace {
// Runs `body` in a forked child with the hook armed `at` operations after the body starts; the
// child's exit status (kKilledAtFileOpStatus when the hook ended it, 0 when the body finished).
int exitStatusOf(std::uint64_t at, bool powerLoss, const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    eng::setLogQuiet(true);
    armFileOpHook({at, powerLoss, false});
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The operations one call makes, counted in this process.
std::uint64_t opsOf(const std::function<void()>& body) {
  const std::uint64_t before = fileOpCount();
  body();
  return fileOpCount() - before;
}
}  // namespace

// Killed before each operation of a save in turn, the target holds the old bytes until the
// rename and the new ones from then on.
TEST(FileOpHook, EndsTheProcessJustBeforeTheArmedOperation) {
  TempFolder probe;
  writeText(probe / "f", "old");
  const std::uint64_t save = opsOf([&] { ASSERT_TRUE(writeFileAtomic(probe / "f", "new").ok); });
  ASSERT_EQ(save, 9u)
      << "unlink temp, create, write, fsync, unlink backup temp, link, rename backup, rename, fsync folder";

  for (std::uint64_t at = 1; at <= save + 1; ++at) {
    SCOPED_TRACE("killed before operation " + std::to_string(at));
    TempFolder dir;
    writeText(dir / "f", "old");
    const int status = exitStatusOf(at, false, [&] { writeFileAtomic(dir / "f", "new"); });
    EXPECT_EQ(status, at <= save ? eng::io::kKilledAtFileOpStatus : 0);
    EXPECT_EQ(readText(dir / "f"), at <= 8 ? "old" : "new");  // operation 8 is the rename
    if (at > 7) {
      EXPECT_EQ(readText(dir / "f.bak"), "old");
    }
  }
}

// What survives a power cut at each point: the bytes of a file only from its fsync, a name only
// from the fsync of its folder. Each body ends with one more operation for the hook to stop at.
TEST(FileOpHook, PowerLossKeepsOnlyWhatWasFlushed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> body;  // runs in a folder holding "f" = "old"
    std::uint64_t killAt;                       // counted from the body's first operation
    std::vector<std::string> names;             // what the folder holds afterwards
    std::string f;                              // and what "f" holds
  };
  const auto then = [](const fs::path& d) { eng::io::gated::unlink(d / "nothing"); };
  const std::vector<Case> cases = {
      {"a save killed before its folder is flushed",
       [](const fs::path& d) { writeFileAtomic(d / "f", "new"); },
       9,
       {"f"},
       "old"},
      {"a save whose folder was flushed",
       [&](const fs::path& d) {
         writeFileAtomic(d / "f", "new");
         then(d);
       },
       10,
       {"f", "f.bak"},
       "new"},
      {"a save without any fsync",
       [&](const fs::path& d) {
         writeFileAtomic(d / "f", "new", {false, true});
         then(d);
       },
       8,
       {"f"},
       "old"},
      {"bytes written over a file in place, not flushed",
       [&](const fs::path& d) {
         const int fd = eng::io::gated::openForWrite(d / "f", O_WRONLY | O_TRUNC, 0644);
         eng::io::gated::write(fd, "torn", 4, d / "f");
         ::close(fd);
         then(d);
       },
       3,
       {"f"},
       "old"},
      {"a file set aside by link and unlink, folder not flushed",
       [&](const fs::path& d) {
         eng::io::setAside(d / "f");
         then(d);
       },
       3,
       {"f"},
       "old"},
      {"a file kept aside, which flushes its folder",
       [&](const fs::path& d) {
         eng::io::keepAside(d / "f");
         then(d);
       },
       3,
       {"f.old-1"},
       "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    writeText(dir / "f", "old");
    EXPECT_EQ(exitStatusOf(c.killAt, true, [&] { c.body(dir.path()); }), eng::io::kKilledAtFileOpStatus);
    EXPECT_EQ(dir.entries(), c.names);
    EXPECT_EQ(readText(dir / "f"), c.f);
  }
}

TEST(FileOpHook, TheEnvironmentArmsItAndNonsenseIsIgnored) {
  TempFolder dir;
  for (const auto& [value, killed] :
       std::vector<std::pair<const char*, bool>>{{"2", true}, {"0", false}, {"x2", false}, {"-1", false}}) {
    SCOPED_TRACE(value);
    const pid_t pid = ::fork();
    if (pid == 0) {
      eng::setLogQuiet(true);
      ::setenv("BM_KILL_AT_FILE_OP", value, 1);
      eng::io::armFileOpHookFromEnvironment();
      writeFileAtomic(dir / "f", "x");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), killed ? eng::io::kKilledAtFileOpStatus : 0);
  }
}
