// Kills during a tournament. The game's file-operation hook (BM_KILL_AT_FILE_OP=N) ends the process
// just before its N-th change to a file (with BM_KILL_POWER_LOSS=1 it first undoes what a power cut
// would lose). After every such kill during a draw, a group round or the round that ends the
// tournament, the next start must bring back a tournament that matches the profile: the one before
// the step or the one after it, never none while the profile says one runs, and never a file set
// aside as damaged.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "e2e/driver_run.h"
#include "e2e/slow_build.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kKilledStatus = 86;  // eng::io::kKilledAtFileOpStatus

const std::string kNewRole =
    "until scene=StartMenu 10\nframes 5\nclick NameInput\ntype Ann\nclick CreateRole/Panel/Confirm\nframes 30\nclick PlayVieo/Cancel\nframes 20\nquit\n";
const std::string kDraw =
    "until scene=StartMenu 10\nframes 25\nclick DailyRewardBack/CloseBtn\nframes 20\nclick StartMenu/ChampionshipsGameBtn\nframes 40\n"
    "click GameDifficultySelect/Back/StartBtn\nframes 40\nquit\n";
// One group match, given up at once, back to the tournament screen.
const std::string kGiveUp =
    "until scene=StartMenu 10\nframes 25\nclick DailyRewardBack/CloseBtn\nframes 20\nclick StartMenu/ChampionshipsGameBtn\nframes 30\nclick Group/Continue\n"
    "until scene=BattleScene 15\nframes 400\nkey Escape\nframes 30\nclick PauseUIBack/Exit\nframes 150\n"
    "click RewardMenuBack/OK\nuntil scene=StartMenu 10\nframes 60\nquit\n";
const std::string kCheck = "until scene=StartMenu 10\nframes 30\nstate\nquit\n";

enum class Step { Draw, GroupRound, LastRound };

struct Case {
  Step step;
  bool powerLoss;
};

e2e::DriverRun run(const std::string& script, const fs::path& root, const fs::path& data,
                   std::vector<std::string> env = {}) {
  e2e::DriverOptions o;
  o.dataDir = data;
  o.xdgDataHome = root / "xdg";
  o.extraEnv = std::move(env);
  o.extraArgs = {"--lang", "en"};
  o.timeout = std::chrono::seconds(120);
  return e2e::runDriver(script, o);
}

void copyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from))
    if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
}

// The numbers of the operations a traced run made, and which of them put a new tournament file or
// profile in place.
struct Trace {
  long total = 0;
  std::vector<long> renames;
};
Trace traceOf(const std::string& err) {
  Trace t;
  static const std::regex line(R"(file op ([0-9]+): ([a-z-]+) (\S+)(?: -> (\S+))?)");
  std::istringstream in(err);
  std::string l;
  while (std::getline(in, l)) {
    std::smatch m;
    if (!std::regex_search(l, m, line)) continue;
    t.total = std::stol(m[1]);
    const std::string to = fs::path(m[4].str()).filename().string();
    if (m[2] == "rename" && (to == "ChampionShips.xml" || to == "RoleInfo.xml")) t.renames.push_back(t.total);
  }
  return t;
}

using e2e::kSanitized;
// A cross build's game runs under its emulator, about ten times slower: it takes the same
// reduced set as the sanitizers.
constexpr bool kReduced = kSanitized || e2e::kEmulated;

class ChampionshipCrash : public testing::TestWithParam<Case> {};

TEST_P(ChampionshipCrash, EveryKillBringsBackATournamentThatMatchesTheProfile) {
  const Case c = GetParam();
  // Under the sanitizers or an emulator a run costs ten times as much: the plain kills right
  // before and after each save becomes final are taken there, and the power cuts (the
  // file-operation hook's own logic, the same in every build) are left to the plain build.
  if (kReduced && c.powerLoss) GTEST_SKIP() << "power cuts run in the plain build";
  e2e::TempDataDir base;
  const fs::path root = base.path().parent_path();
  // The folder each run starts from: a role (for the draw), a tournament in round 1 (for a group
  // round) or in round 3 (for the last one).
  const fs::path seed = root / "seed";
  ASSERT_EQ(run(kNewRole, root, seed).exitStatus(), 0);
  if (c.step != Step::Draw) {
    ASSERT_EQ(run(kDraw, root, seed).exitStatus(), 0);
  }
  if (c.step == Step::LastRound) {
    for (int i = 0; i < 2; ++i) ASSERT_EQ(run(kGiveUp, root, seed).exitStatus(), 0);
  }
  const std::string& script = c.step == Step::Draw ? kDraw : kGiveUp;
  const int roundBefore = c.step == Step::Draw ? 0 : c.step == Step::GroupRound ? 1 : 3;

  const fs::path ref = root / "reference";
  copyFolder(seed, ref);
  const e2e::DriverRun traced = run(script, root, ref, {"BM_FILE_OP_TRACE=1"});
  ASSERT_EQ(traced.exitStatus(), 0) << e2e::describe(traced);
  const Trace t = traceOf(traced.err());
  ASSERT_GT(t.total, 0) << traced.err();

  std::vector<long> points;
  for (long n = 1; n <= t.total + 1; ++n) {
    bool take = !kReduced || n > t.total;
    for (long r : t.renames) take = take || n == r || n == r + 1;
    if (take) points.push_back(n);
  }
  std::vector<std::string> failures;
  for (long n : points) {
    const fs::path data = root / ("n" + std::to_string(n));
    copyFolder(seed, data);
    std::vector<std::string> env{"BM_KILL_AT_FILE_OP=" + std::to_string(n)};
    if (c.powerLoss) env.push_back("BM_KILL_POWER_LOSS=1");
    const e2e::DriverRun killed = run(script, root, data, env);
    std::string why;
    if (killed.exitStatus() != (n <= t.total ? kKilledStatus : 0))
      why = "the step ended with status " + std::to_string(killed.exitStatus());
    json state;
    if (why.empty()) {
      const e2e::DriverRun after = run(kCheck, root, data);
      if (after.exitStatus() != 0 || after.replies.size() < 3)
        why = "the next start failed: " + e2e::describe(after);
      else
        state = after.replies[2]["state"];
    }
    if (why.empty()) {
      const json& profile = state["profile"];
      const json& champ = state["championship"];
      if (!profile.is_object() || profile.value("name", "") != "Ann") {
        why = "the profile is gone: " + state.dump();
      } else if (profile.value("championShipsClassisnull", true) != champ.is_null()) {
        why = "the profile and the tournament disagree: " + state.dump();
      } else if (champ.is_object()) {
        const int round = champ.value("groupround", 0);
        const bool before = round == std::max(roundBefore, 1) && champ.value("state", "") == "Ing";
        const bool after =
            c.step == Step::LastRound ? round == 3 && champ.value("state", "") == "Lose" : round == roundBefore + 1;
        if (!before && !after) why = "neither the tournament before the step nor after it: " + champ.dump();
      } else if (c.step == Step::GroupRound) {
        why = "the tournament was lost in a group round";
      }
    }
    for (const auto& e : fs::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      if (why.empty() && (name.find(".broken-") != std::string::npos || name.find(".old-") != std::string::npos))
        why = "the folder holds " + name + ", as if a file had been damaged";
    }
    if (why.empty())
      fs::remove_all(data);
    else
      failures.push_back("killed before operation " + std::to_string(n) + ": " + why);
  }
  std::string all;
  for (const auto& f : failures) all += f + "\n";
  std::printf("crash points: %zu of %ld operations (and the finished step)\n", points.size(), t.total);
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << points.size() << " crash points failed:\n"
                                << all << "\nreference trace:\n"
                                << traced.err();
}

INSTANTIATE_TEST_SUITE_P(Steps, ChampionshipCrash,
                         testing::Values(Case{Step::Draw, false}, Case{Step::Draw, true}, Case{Step::GroupRound, false},
                                         Case{Step::GroupRound, true}, Case{Step::LastRound, false},
                                         Case{Step::LastRound, true}),
                         [](const testing::TestParamInfo<Case>& i) {
                           const char* step = i.param.step == Step::Draw         ? "Draw"
                                              : i.param.step == Step::GroupRound ? "GroupRound"
                                                                                 : "LastRound";
                           return std::string(step) + (i.param.powerLoss ? "PowerLoss" : "Kill");
                         });

}  // namespace
