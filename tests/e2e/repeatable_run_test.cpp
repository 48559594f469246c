// A seeded run repeats exactly: the same script with the same seed and date, in two fresh
// processes on two empty data folders, prints the same replies frame for frame and leaves the same
// files behind. A different seed plays a different match. And the run matches a recorded golden
// hash, which every build (optimised, sanitizer, debug) must reproduce.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/driver_run.h"

namespace {

// A first run into a match: name entry, Battle through the preview, twenty seconds of play by the
// bot, a pause and its resume, then more play; the state is sampled along the way.
const char* kScript =
    "until scene=StartMenu 20\n"
    "frames 30\n"
    "click NameInput\n"
    "type Repeat 重复\n"
    "click Confirm\n"
    "frames 60\n"
    "click PlayVieo/Cancel\n"  // the tutorial offer
    "frames 20\n"
    "click BattleGameBtn\n"
    "until scene=BattleScene 20\n"
    "autoplay on\n"
    "wait 20\n"
    "state\n"
    "key Escape\n"
    "frames 30\n"
    "state\n"
    "key Escape\n"
    "wait 25\n"
    "# after the resume\n"
    "state\n"
    "prefs\n"
    "quit\n";

struct Outcome {
  e2e::DriverRun run;
  std::string profile;
  std::string prefs;
};

Outcome play(unsigned long long seed) {
  e2e::TempDataDir dir;
  e2e::DriverOptions options = e2e::optionsFor(dir);
  options.seed = seed;
  Outcome o{e2e::runDriver(kScript, options), {}, {}};
  o.profile = e2e::fileText(dir.path() / "RoleInfo.xml");
  o.prefs = e2e::fileText(dir.path() / "prefs.xml");
  return o;
}

TEST(RepeatableRun, TheSameSeedRepeatsEveryReplyAndEveryFile) {
  const Outcome a = play(11);
  const Outcome b = play(11);
  ASSERT_EQ(a.run.exitStatus(), 0) << e2e::describe(a.run);
  ASSERT_EQ(b.run.exitStatus(), 0) << e2e::describe(b.run);
  ASSERT_EQ(a.run.replies.size(), b.run.replies.size());
  for (std::size_t i = 0; i < a.run.replies.size(); ++i)
    EXPECT_EQ(a.run.replies[i].dump(), b.run.replies[i].dump()) << "reply " << i;
  // The match really ran: the bot and the opponent have played points by now.
  const nlohmann::json& game = e2e::replyTo(a.run, "after the resume")["state"]["game"];
  ASSERT_TRUE(game.is_object()) << e2e::replyTo(a.run, "after the resume").dump();
  EXPECT_GT(game.value("playerscore", 0) + game.value("comscore", 0) +
                21 * (game.value("playerbigscore", 0) + game.value("combigscore", 0)),
            0)
      << game.dump();
  EXPECT_FALSE(a.profile.empty());
  EXPECT_EQ(a.profile, b.profile);
  EXPECT_FALSE(a.prefs.empty());
  EXPECT_EQ(a.prefs, b.prefs);
}

TEST(RepeatableRun, AnotherSeedPlaysAnotherMatch) {
  const Outcome a = play(11);
  const Outcome c = play(12);
  ASSERT_EQ(a.run.exitStatus(), 0) << e2e::describe(a.run);
  ASSERT_EQ(c.run.exitStatus(), 0) << e2e::describe(c.run);
  ASSERT_EQ(a.run.replies.size(), c.run.replies.size());
  // The opponent drawn for the match, or the course of the match, differ.
  EXPECT_NE(e2e::replyTo(a.run, "after the resume")["state"]["game"].dump(),
            e2e::replyTo(c.run, "after the resume")["state"]["game"].dump());
}

// FNV-1a over everything the run printed and left behind.
std::uint64_t Fingerprint(const Outcome& o) {
  std::uint64_t h = 1469598103934665603ull;
  auto eat = [&](const std::string& s) {
    for (const unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xFFu) * 1099511628211ull;  // field separator
  };
  for (const nlohmann::json& r : o.run.replies) eat(r.dump());
  eat(o.profile);
  eat(o.prefs);
  return h;
}

// The recorded hash lives in tests/e2e/golden/first_battle.hash. A change that alters how a
// seeded match plays (rules, physics, the bot, the tables) changes it on purpose: look at what
// changed, then record the new value with BM_UPDATE_GOLDEN=1.
TEST(RepeatableRun, TheSeededRunMatchesTheRecordedGolden) {
  const Outcome a = play(11);
  ASSERT_EQ(a.run.exitStatus(), 0) << e2e::describe(a.run);
  char got[17];
  std::snprintf(got, sizeof got, "%016llx", static_cast<unsigned long long>(Fingerprint(a)));
  const std::filesystem::path file = std::filesystem::path(BM_E2E_DIR) / "golden" / "first_battle.hash";
  if (const char* update = std::getenv("BM_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << got << "\n";
    GTEST_SKIP() << "recorded " << got << " in " << file;
  }
  std::string want = e2e::fileText(file);
  while (!want.empty() && (want.back() == '\n' || want.back() == ' ')) want.pop_back();
  ASSERT_FALSE(want.empty()) << "no golden hash in " << file;
  EXPECT_EQ(std::string(got), want)
      << "the seeded run played differently from the recorded one; if that is intended, "
         "record it: BM_UPDATE_GOLDEN=1 ctest -R RepeatableRun.TheSeededRunMatchesTheRecordedGolden";
}

}  // namespace
