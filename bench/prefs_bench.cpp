// The cost of one preference change: a setter rewrites prefs.xml whole (serialise, temporary
// file, backup link, rename) before it returns, with and without the flush to disk; a Soon change
// (soon 1) only serialises and queues, the background writer doing the rest. "keys" is the
// store's size: 15 is the game's own store, the larger one a store grown by keys the game keeps
// for others (Android's or a later version's), near a quarter of the file cap.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/log.h"
#include "engine/io/background_writer.h"
#include "engine/io/files.h"
#include "engine/io/pref_store.h"

namespace {

namespace fs = std::filesystem;

class Scratch {
 public:
  explicit Scratch(const char* name) {
    eng::setLogQuiet(true);
    folder_ = fs::temp_directory_path() / ("bm_bench_prefs_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

using Values = std::map<std::string, eng::io::PrefStore::Value>;

// The game's keys (save/pref_keys.h) with values of a player some days in, then filler keys of
// each of the game's types until the store holds `keys` entries.
Values storeOf(int keys) {
  Values v = {{"versionid", 11231111}, {"newgame", 1},        {"MusicOpen", 0},
              {"SoundOpen", 1},        {"Tutorials", 1},      {"LastSignDay", std::string("2024-03-01")},
              {"TimerMin", 9},         {"TimerSecond", 59.5f}};
  for (int d = 0; d < 7; ++d) v["Day" + std::to_string(d)] = d < 3 ? 1 : 0;
  for (int k = static_cast<int>(v.size()); k < keys; ++k) {
    const std::string key = "kept." + std::to_string(k);
    if (k % 3 == 0) {
      v[key] = std::string(40, static_cast<char>('a' + k % 26));
    } else if (k % 3 == 1) {
      v[key] = static_cast<float>(k) * 0.25f;
    } else {
      v[key] = k * 7919;
    }
  }
  return v;
}

void writeStore(const fs::path& folder, int keys) {
  eng::io::writeFileAtomic(folder / "prefs.xml", eng::io::PrefStore::serialize(storeOf(keys)), {false, false});
}

void BM_PrefChange(benchmark::State& state) {
  const bool fsync = state.range(0) != 0;
  const int keys = static_cast<int>(state.range(1));
  // soon 1: what the frame pays for a change the background writer makes (the play timer's).
  const auto when = state.range(2) != 0 ? eng::io::PrefStore::Write::Soon : eng::io::PrefStore::Write::Now;
  Scratch scratch("change");
  writeStore(scratch.folder(), keys);
  eng::io::PrefStore s(scratch.folder(), {fsync, true});
  if (static_cast<int>(s.values().size()) != keys) state.SkipWithError("the store did not load whole");
  int minutes = 0;
  for (auto _ : state) {
    // A changed value each time: setting the value a key already holds writes nothing.
    if (!s.setInt("TimerMin", ++minutes, when)) state.SkipWithError("write failed");
    eng::io::BackgroundWriter::releaseAll();  // as the engine does at the end of a frame
    if (when == eng::io::PrefStore::Write::Soon) {
      // Not the frame's cost: the writer's, before the next change (a game changes these keys a
      // few times a minute, not thousands of times a second).
      state.PauseTiming();
      s.waitForWrites();
      state.ResumeTiming();
    }
  }
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(s.path()));
}
BENCHMARK(BM_PrefChange)
    ->ArgNames({"fsync", "keys", "soon"})
    ->Args({0, 15, 0})
    ->Args({1, 15, 0})
    ->Args({0, 5000, 0})
    ->Args({1, 5000, 0})
    ->Unit(benchmark::kMicrosecond);
// A fixed count: each change waits (untimed) for the writer's flush before the next.
BENCHMARK(BM_PrefChange)
    ->ArgNames({"fsync", "keys", "soon"})
    ->Args({1, 15, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// Serialisation alone, to tell CPU cost from I/O.
void BM_PrefSerialize(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const Values v = storeOf(keys);
  for (auto _ : state) benchmark::DoNotOptimize(eng::io::PrefStore::serialize(v));
}
BENCHMARK(BM_PrefSerialize)->ArgName("keys")->Arg(15)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Start-up's read of the file: load, parse and checks.
void BM_PrefLoad(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  Scratch scratch("load");
  writeStore(scratch.folder(), keys);
  for (auto _ : state) {
    eng::io::PrefStore s(scratch.folder());
    if (static_cast<int>(s.values().size()) != keys) state.SkipWithError("the store did not load whole");
  }
}
BENCHMARK(BM_PrefLoad)->ArgName("keys")->Arg(15)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
