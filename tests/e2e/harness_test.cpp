// The harness itself, against /bin/sh standing in for the game: it must fail a test on output
// that is not JSON lines, never deadlock on big input or output, and stop a child that hangs.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "e2e/driver_run.h"

namespace {

using namespace std::chrono_literals;

e2e::DriverRun parsed(const std::string& out) {
  e2e::DriverRun run;
  e2e::parseReplies(out, run);
  return run;
}

TEST(E2eHarness, EveryOutputLineMustBeOneJsonObject) {
  struct Case {
    const char* out;
    size_t replies;
    size_t bad;
  };
  const Case cases[] = {
      {"{\"ok\":true}\n{\"ok\":false,\"error\":\"x\"}\n", 2, 0},
      {"{\"ok\":true}", 1, 0},             // an unterminated last line still counts
      {"[1,2]\n", 0, 1},                   // JSON, but not an object
      {"{\"ok\":true} trailing\n", 0, 1},  // more than one value on the line
      {"\n", 0, 1},                        // a blank line is not a reply either
      {"loading assets...\n{\"ok\":true}\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    e2e::DriverRun run;
    if (c.bad == 0) {
      run = parsed(c.out);
    } else {
      EXPECT_NONFATAL_FAILURE(run = parsed(c.out), "is not one JSON object");
    }
    EXPECT_EQ(run.replies.size(), c.replies);
    EXPECT_EQ(run.badLines.size(), c.bad);
  }
}

TEST(E2eHarness, RepliesArePickedByTheirCommandOrItsNameWhereverTheyStand) {
  e2e::DriverRun run;
  run.commands = e2e::scriptCommands("frames 5\n\n# the menu\n  state\r\n# a remark\n\nstate\nquit\n");
  ASSERT_EQ(run.commands.size(), 4u);
  EXPECT_EQ(run.commands[1].command, "state") << "no leading blanks, no CR";
  EXPECT_EQ(run.commands[1].name, "the menu");
  EXPECT_EQ(run.commands[2].name, "") << "a blank line ends what a comment names";
  e2e::parseReplies("{\"frame\":5}\n{\"n\":1}\n{\"n\":2}\n", run);  // stopped before quit

  EXPECT_EQ(e2e::replyTo(run, "frames 5").value("frame", 0), 5);
  EXPECT_EQ(e2e::replyTo(run, "the menu").value("n", 0), 1);
  EXPECT_EQ(e2e::replyTo(run, "state").value("n", 0), 1);
  EXPECT_EQ(e2e::replyTo(run, "state", 1).value("n", 0), 2);
  EXPECT_NONFATAL_FAILURE(e2e::replyTo(run, "state", 2), "2 command(s) reading or named \"state\", not 3");
  EXPECT_NONFATAL_FAILURE(e2e::replyTo(run, "frames"), "0 command(s)");
  EXPECT_NONFATAL_FAILURE(e2e::replyTo(run, "quit"), "no reply to \"quit\"");
}

TEST(E2eHarness, PassesInputAndCollectsOutputErrorAndExitStatus) {
  // 1 MiB through a child that echoes as it reads: far beyond any pipe buffer both ways.
  std::string input(1 << 20, 'x');
  input.back() = '\n';
  auto r = e2e::runProcess("/bin/sh", {"-c", "cat; echo oops >&2; exit 3"}, input, 60s);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.out, input);
  EXPECT_EQ(r.err, "oops\n");
}

TEST(E2eHarness, ChildEnvironmentGetsOverrides) {
  auto r = e2e::runProcess("/bin/sh", {"-c", "printf %s \"$XDG_DATA_HOME\""}, "", 60s, {"XDG_DATA_HOME=/nowhere/xdg"});
  EXPECT_EQ(r.out, "/nowhere/xdg");
}

TEST(E2eHarness, HungChildIsKilledAndFailsTheTest) {
  e2e::ProcessResult r;
  EXPECT_NONFATAL_FAILURE(r = e2e::runProcess("/bin/sh", {"-c", "exec sleep 60"}, "", 200ms), "was still running");
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.signal, SIGKILL);
  EXPECT_EQ(r.exitStatus, -1);
}

TEST(E2eHarness, TempDataDirIsEmptyAndRemovedAfterAPassingTest) {
  std::filesystem::path root;
  {
    e2e::TempDataDir dir;
    ASSERT_TRUE(std::filesystem::is_directory(dir.path()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_NE(dir.path(), dir.xdgDataHome());
    root = dir.path().parent_path();
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
