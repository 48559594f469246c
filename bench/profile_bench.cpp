// Profile file costs: a load (read, strict parse and checks), a save as the game makes it after
// every purchase or match (table parse, write-over, self-check, atomic replace), with and without
// the flush to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/main_menu_player_info.h"
#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "save/profile_file.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
  fs::path folder;
  std::string table;
  RoleInfoClass profile;
  Scratch() {
    eng::setLogQuiet(true);
    folder = fs::temp_directory_path() / ("bm_bench_profile_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    table = eng::io::loadResourceText(ProfileFile::kTableResource).value_or("");
    profile = ProfileFile::Parse(table, true).value_or(RoleInfoClass{});
    // A player some way into the game.
    profile.name = "Benchmark";
    profile.gold = 12345;
    profile.Trophy = 1500;
    for (Task& t : *profile.playertasklist) t.count = t.completecount / 2;
    (*profile.playerclothlist)[2].bought = true;
    ProfileFile::SavePlayer(folder, profile, table);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

void BM_ProfileLoad(benchmark::State& state) {
  Scratch& s = scratch();
  for (auto _ : state) {
    ProfileLoad got = ProfileFile::LoadPlayer(s.folder, true);
    if (!got.profile) state.SkipWithError("profile did not load");
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

void BM_ProfileSave(benchmark::State& state) {
  Scratch& s = scratch();
  const bool fsync = state.range(0) != 0;
  for (auto _ : state) {
    ++s.profile.gold;
    if (!ProfileFile::SavePlayer(s.folder, s.profile, s.table, {fsync, true})) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_ProfileSave)->ArgName("fsync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The serialisation alone (no file system), to tell CPU cost from I/O.
void BM_ProfileWriteText(benchmark::State& state) {
  Scratch& s = scratch();
  for (auto _ : state) benchmark::DoNotOptimize(ProfileFile::Write(s.profile, s.table));
}
BENCHMARK(BM_ProfileWriteText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
