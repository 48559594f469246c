// The driver's arguments as a script writer meets them: numbers that cannot be meant are refused
// with an error and the run goes on, typed text arrives exactly as written, and an analytics log
// that cannot be kept stops the start before anything runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver_run.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

long long frameOf(const json& reply) { return reply.value("frame", -1LL); }

TEST(DriverArguments, NumbersBeyondADayOrNotNumbersAreRefusedWithoutAdvancing) {
  // After the menu is up: each line must fail and leave the frame where it was.
  const std::vector<std::string> refused = {
      "wait 1e30",   // overflowed into "no frames at all"
      "wait 86401",  // more than a day
      "wait 1e400",  // no double holds it
      "wait -1",
      "wait nan",
      "wait inf",
      "wait 0x10",
      "wait 1 2",
      "until scene=BattleScene 1e30",  // overflowed into an immediate time-out
      "until scene=BattleScene -1",
      "until scene=BattleScene nan",
      "until scene=BattleScene 90000",
      "until scene=BattleScene 5 more",
      "frames 2147483648",
      "frames 5184001",  // a day is 5184000 frames
      "frames 99999999999999999999",
      "frames -1",
      "frames 1.5",
      "frames 1e3",
  };
  std::string script = "until scene=StartMenu 10\nframes 30\n";
  for (const std::string& line : refused) script += line + "\n";
  script +=
      "# after the refused lines\n"
      "state\n"
      "wait 0.1\n"                      // 6 frames: 0.1 s × 60, not one more for float rounding
      "until scene=BattleScene 0.05\n"  // 3 frames, then a time-out
      "# after the time-out\n"
      "state\n"
      "quit\n";
  e2e::TempDataDir dir;
  auto run = e2e::runDriver(script, e2e::optionsFor(dir));
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);

  const long long start = frameOf(e2e::replyTo(run, "frames 30"));
  ASSERT_GT(start, 0) << e2e::replyTo(run, "frames 30").dump();
  for (const std::string& line : refused) {
    const json& r = e2e::replyTo(run, line);
    SCOPED_TRACE(line);
    EXPECT_EQ(r.value("ok", true), false) << r.dump();
    const std::string error = r.value("error", "");
    EXPECT_FALSE(error.empty()) << r.dump();
    EXPECT_EQ(error.find("timed out"), std::string::npos) << "refused before running: " << r.dump();
  }
  EXPECT_EQ(e2e::replyTo(run, "after the refused lines")["state"].value("frame", -1LL), start)
      << "a refused command advanced";
  EXPECT_EQ(frameOf(e2e::replyTo(run, "wait 0.1")), start + 6) << e2e::replyTo(run, "wait 0.1").dump();
  const json& timeout = e2e::replyTo(run, "until scene=BattleScene 0.05");
  EXPECT_EQ(timeout.value("ok", true), false) << timeout.dump();
  EXPECT_NE(timeout.value("error", "").find("timed out"), std::string::npos) << timeout.dump();
  const json& later = e2e::replyTo(run, "after the time-out");
  EXPECT_EQ(later["state"].value("frame", -1LL), start + 9) << later.dump();
  EXPECT_EQ(run.exitStatus(), 1) << e2e::describe(run);
}

TEST(DriverArguments, TypedTextKeepsItsSpacesAndHashFromACrlfScript) {
  // Everything after "type " is the text, up to the line end; a CRLF script's CR is the line end.
  const std::string name = "  #1 Bob ";
  const std::string script =
      "until scene=StartMenu 10\r\n"
      "frames 30\r\n"
      "click NameInput\r\n"
      "type " +
      name +
      "\r\n"
      "click CreateRole/Panel/Confirm\r\n"
      "frames 60\r\n"
      "state\r\n"
      "quit\r\n";
  e2e::TempDataDir dir;
  auto run = e2e::runDriver(script, e2e::optionsFor(dir));
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& r : run.replies) EXPECT_EQ(r.value("ok", false), true) << r.dump();
  const json& profile = e2e::replyTo(run, "state")["state"]["profile"];
  ASSERT_TRUE(profile.is_object()) << e2e::replyTo(run, "state").dump();
  EXPECT_EQ(profile.value("name", ""), name);
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);
}

TEST(DriverArguments, AnalyticsLogThatCannotBeOpenedFailsTheStart) {
  e2e::TempDataDir dir;
  const std::string bad = (dir.path() / "no-such-folder" / "events.jsonl").string();

  e2e::DriverOptions options = e2e::optionsFor(dir);
  options.extraArgs = {"--analytics-log", bad};
  auto run = e2e::runDriver("until scene=StartMenu 10\nquit\n", options);
  EXPECT_NE(run.exitStatus(), 0) << e2e::describe(run);
  EXPECT_TRUE(run.replies.empty()) << "no command may run: " << e2e::describe(run);
  EXPECT_NE(run.err().find("analytics log"), std::string::npos) << run.err();
  EXPECT_NE(run.err().find(bad), std::string::npos) << run.err();

  // With a window asked for, the start fails on the log before any window is tried: a video
  // driver that cannot exist would otherwise be the error.
  auto windowed = e2e::runGameProcess(
      BM_GAME_EXE, {"--data-dir", dir.path().string(), "--analytics-log", bad, "--script", "-"}, "quit\n", 60s,
      {"XDG_DATA_HOME=" + dir.xdgDataHome().string(), "SDL_VIDEODRIVER=no-such-driver"});
  EXPECT_NE(windowed.exitStatus, 0) << windowed.err;
  EXPECT_NE(windowed.err.find("analytics log"), std::string::npos) << windowed.err;
  EXPECT_EQ(windowed.err.find("window"), std::string::npos) << windowed.err;
  EXPECT_TRUE(windowed.out.empty()) << windowed.out;

  // A log that can be opened is created and the run goes on as usual.
  const auto good = dir.path() / "events.jsonl";
  options.extraArgs = {"--analytics-log", good.string()};
  auto ok = e2e::runDriver("until scene=StartMenu 10\nquit\n", options);
  ASSERT_EQ(ok.replies.size(), ok.commands.size()) << e2e::describe(ok);
  EXPECT_EQ(ok.exitStatus(), 0) << e2e::describe(ok);
  EXPECT_TRUE(std::filesystem::is_regular_file(good));
}

}  // namespace
