// Crash points of the real game flow. The game's file-operation hook (BM_KILL_AT_FILE_OP=N) ends
// the process just before its N-th change to a file; for every N of a flow, the next start must
// reach the menu with the profile of the last save that had finished (with BM_KILL_POWER_LOSS=1,
// the last one whose folder had been flushed), and never a new role or a damaged file.
//
// Two flows: a first run (name a role, two matches) and a returning player (two more matches).
// A reference run with BM_FILE_OP_TRACE=1 numbers the operations, so the test knows where each
// profile save became final; the profile each save holds is the one the driver showed after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/driver_run.h"
#include "e2e/slow_build.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kKilledStatus = 86;  // eng::io::kKilledAtFileOpStatus

const std::string kFirstRun =
    "until scene=StartMenu 10\n"
    "frames 5\n"
    "click NameInput\n"
    "type Ann\n"
    "click CreateRole/Panel/Confirm\n"
    "frames 30\n"
    "state\n"  // saved: the new role
    "click PlayVieo/Cancel\n"  // the tutorial offer
    "frames 20\n"
    "click StartMenu/BattleGameBtn\n"
    "until scene=BattleScene 20\n"
    "autoplay on\n"
    "until game.gamefinash=true 900\n"
    "frames 150\n"
    "state\n"  // saved: the first match's payout
    "click RewardMenuBack/NextMatch\n"
    "until game.gamefinash=false 10\n"
    "until game.gamefinash=true 900\n"
    "frames 150\n"
    "state\n"  // saved: the second match's payout
    "click RewardMenuBack/OK\n"
    "until scene=StartMenu 10\n"
    "quit\n";

const std::string kReturning =
    "until scene=StartMenu 10\n"
    "frames 5\n"
    "state\n"  // as loaded
    "frames 20\n"
    "click DailyRewardBack/CloseBtn\n"  // the login calendar of a new day
    "frames 20\n"
    "click StartMenu/BattleGameBtn\n"
    "until scene=BattleScene 20\n"
    "autoplay on\n"
    "until game.gamefinash=true 900\n"
    "frames 150\n"
    "state\n"
    "click RewardMenuBack/NextMatch\n"
    "until game.gamefinash=false 10\n"
    "until game.gamefinash=true 900\n"
    "frames 150\n"
    "state\n"
    "click RewardMenuBack/OK\n"
    "until scene=StartMenu 10\n"
    "quit\n";

const std::string kCheck = "until scene=StartMenu 10\nframes 30\nstate\nquit\n";

// One operation of a trace: "file op N: KIND PATH[ -> PATH]".
struct Op {
  long n = 0;
  std::string kind, path, to;
};

std::vector<Op> opsIn(const std::string& err) {
  std::vector<Op> ops;
  static const std::regex line(R"(file op ([0-9]+): ([a-z-]+) (\S+)(?: -> (\S+))?)");
  std::istringstream in(err);
  std::string l;
  while (std::getline(in, l)) {
    std::smatch m;
    if (std::regex_search(l, m, line)) ops.push_back({std::stol(m[1]), m[2], m[3], m[4]});
  }
  return ops;
}

// Where each profile save became final: the rename of its temporary over RoleInfo.xml, and the
// flush of the folder after it (which makes it survive a power cut).
struct Commit {
  long renamed = 0, flushed = 0;
};

std::vector<Commit> profileCommits(const std::vector<Op>& ops) {
  std::vector<Commit> commits;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind != "rename" || fs::path(ops[i].to).filename() != "RoleInfo.xml") continue;
    Commit c{ops[i].n, 0};
    for (std::size_t j = i + 1; j < ops.size() && !c.flushed; ++j)
      if (ops[j].kind == "fsync-folder") c.flushed = ops[j].n;
    commits.push_back(c);
  }
  return commits;
}

// The profile the driver's `state` replies show, in script order.
std::vector<json> shownProfiles(const e2e::DriverRun& run) {
  std::vector<json> out;
  for (const json& r : run.replies)
    if (r.contains("state")) out.push_back(r["state"]["profile"]);
  return out;
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from))
    fs::copy(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
}

// Under the sanitizers a run of the game costs ten times as much, and a run killed late plays
// whole matches first: there the test takes every operation around the flow's first profile save,
// the last two of each later one (the rename and the folder flush that make it final), and the
// finished flow. BM_CRASH_ALL=1 takes every operation there too; BM_CRASH_ALL=0 samples anywhere.
using e2e::kSanitized;

using e2e::kEmulated;

bool everyPoint() {
  if (const char* all = std::getenv("BM_CRASH_ALL")) return std::strcmp(all, "0") != 0;
  return !kSanitized && !kEmulated;
}

// The crash points a run covers among operations 1..total, and total + 1 (a flow that finishes).
std::vector<long> crashPoints(long total, const std::vector<Commit>& commits) {
  std::vector<long> points;
  const bool all = everyPoint();
  for (long n = 1; n <= total + 1; ++n) {
    bool take = all || n <= 3 || n > total;
    for (std::size_t i = 0; i < commits.size() && !take; ++i) {
      const Commit& c = commits[i];
      take = i == 0 ? n >= c.renamed - 9 && n <= c.flushed + 1 : n >= c.renamed && n <= c.flushed;
    }
    if (take) points.push_back(n);
  }
  return points;
}

int jobs() {
  if (const char* j = std::getenv("BM_CRASH_JOBS")) return std::max(1, std::atoi(j));
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2u, 1u, 4u));
}

class CrashPoints : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  // Runs a flow in `data` (which must not exist yet for a first run), the hook armed with `env`.
  static e2e::DriverRun run(const std::string& script, const fs::path& root, const fs::path& data,
                            std::vector<std::string> env) {
    e2e::DriverOptions o;
    o.dataDir = data;
    o.xdgDataHome = root / "xdg";
    o.extraEnv = std::move(env);
    o.timeout = std::chrono::seconds(120);
    return e2e::runDriver(script, o);
  }
};

TEST_P(CrashPoints, EveryKillRecoversTheLastFinishedSave) {
  // Plain variables, not a structured binding: the lambdas below capture them.
  const bool firstRun = std::get<0>(GetParam());
  const bool powerLoss = std::get<1>(GetParam());
  const std::string& script = firstRun ? kFirstRun : kReturning;
  e2e::TempDataDir base;
  const fs::path root = base.path().parent_path();

  // The folder a returning player starts from: a whole first run.
  const fs::path seed = root / "seed";
  if (!firstRun) {
    const e2e::DriverRun made = run(kFirstRun, root, seed, {});
    ASSERT_EQ(made.exitStatus(), 0) << e2e::describe(made);
  }
  // Prepares the data folder of one run. A first run starts without a data folder, so that its
  // creation is a crash point too, also under power loss: the game flushes the folder that holds
  // the data folder once it has made it.
  auto prepare = [&](const fs::path& data) {
    if (!firstRun) copyFolder(seed, data);
  };

  // The reference run: every operation numbered, the profile after each save.
  const fs::path refData = root / "reference";
  prepare(refData);
  const e2e::DriverRun ref = run(script, root, refData, {"BM_FILE_OP_TRACE=1"});
  ASSERT_EQ(ref.exitStatus(), 0) << e2e::describe(ref);
  const std::vector<Op> ops = opsIn(ref.err());
  const std::vector<Commit> commits = profileCommits(ops);
  std::vector<json> saved = shownProfiles(ref);  // saved[i]: the profile after commit i (0: before any)
  if (firstRun) saved.insert(saved.begin(), json(nullptr));
  ASSERT_FALSE(ops.empty()) << e2e::describe(ref);
  ASSERT_EQ(commits.size() + 1, saved.size())
      << "each profile save of the flow should be followed by a `state` in the script\n"
      << ref.err();
  for (std::size_t i = 1; i < saved.size(); ++i) ASSERT_EQ(saved[i].value("name", ""), "Ann") << saved[i].dump();

  const long total = ops.back().n;
  const std::vector<long> points = crashPoints(total, commits);
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::vector<std::string> failures;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < points.size();) {
      const long n = points[i];
      const fs::path data = root / ("n" + std::to_string(n));
      prepare(data);
      std::vector<std::string> env = {"BM_KILL_AT_FILE_OP=" + std::to_string(n)};
      if (powerLoss) env.push_back("BM_KILL_POWER_LOSS=1");
      const e2e::DriverRun killed = run(script, root, data, env);
      std::string why;
      const int want = n <= total ? kKilledStatus : 0;
      if (killed.exitStatus() != want)
        why = "the flow ended with status " + std::to_string(killed.exitStatus()) + ", not " + std::to_string(want);

      // The saves that had become final before operation n.
      std::size_t k = 0;
      for (const Commit& c : commits)
        if ((powerLoss ? c.flushed : c.renamed) < n) ++k;
      if (why.empty()) {
        const e2e::DriverRun after = run(kCheck, root, data, {});
        const std::vector<json> shown = shownProfiles(after);
        if (after.exitStatus() != 0 || shown.size() != 1)
          why = "the next start failed: " + e2e::describe(after);
        else if (shown[0] != saved[k])
          why = "the next start shows " + shown[0].dump() + "\n  expected the save made before it " + saved[k].dump();
      }
      for (const std::string& name : entries(data))
        if (why.empty() && (name.find(".broken-") != std::string::npos || name.find(".old-") != std::string::npos))
          why = "the folder holds " + name + ", as if a file had been damaged";
      std::error_code ec;
      if (why.empty()) fs::remove_all(data, ec);
      std::lock_guard<std::mutex> lock(mutex);
      if (!why.empty()) failures.push_back("killed before operation " + std::to_string(n) + ": " + why);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs(); ++j) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  std::sort(failures.begin(), failures.end());
  std::string all;
  for (const auto& f : failures) all += f + "\n";
  std::printf("crash points: %zu of %ld operations (and the finished flow)\n", points.size(), total);
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << points.size()
                                << " crash points failed (operations as numbered below):\n"
                                << all << "\nreference trace:\n"
                                << ref.err();
}

INSTANTIATE_TEST_SUITE_P(Flows, CrashPoints, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& p) {
                           return std::string(std::get<0>(p.param) ? "FirstRun" : "ReturningPlayer") +
                                  (std::get<1>(p.param) ? "PowerLoss" : "Kill");
                         });

}  // namespace
