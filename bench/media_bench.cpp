// Start-up cost of the generated media: the synthesised clips (rendered on the audio worker with a
// device, never headless) and the menu's sprites (drawn when a scene is built).
#include <benchmark/benchmark.h>

#include "art/catalogue.h"
#include "art/icons.h"
#include "art/match_sounds.h"
#include "art/themes.h"
#include "engine/art/sprites.h"
#include "engine/audio/synth_effects.h"

namespace {

// Times the making of sound clips and sprites on the CPU, with no audio device or window opened
// here. The sound benchmarks synthesise their clips anew in each iteration and hand the sample
// pointers to DoNotOptimize, so the compiler can't drop the work. The sprite benchmarks work
// through a shared cache: one empties it before each pass to time drawing, the other fills it
// first to time a lookup.
void BM_SynthAllEffects(benchmark::State& state) {
  namespace s = eng::synth;
  for (auto _ : state) {
    const eng::AudioClipPtr clips[] = {s::click("a"),
                                       s::coin("b"),
                                       s::pop("c"),
                                       s::descendingPair("d"),
                                       s::whoosh("e"),
                                       s::bell("f"),
                                       s::sparkle("g"),
                                       s::fanfare("h"),
                                       s::risingChime("i"),
                                       GameArt::racketHit("j", 0),
                                       GameArt::racketHit("k", 1),
                                       GameArt::smash("l")};
    for (const auto& c : clips) benchmark::DoNotOptimize(c->samples().data());
  }
}
BENCHMARK(BM_SynthAllEffects)->Unit(benchmark::kMillisecond);

void BM_SynthMenuTrack(benchmark::State& state) {
  // The temporary clip lives to the end of the full expression, so the pointer is still valid
  // inside DoNotOptimize, and releasing the clip is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(GameArt::lobbyTheme("m")->samples().data());
}
BENCHMARK(BM_SynthMenuTrack)->Unit(benchmark::kMillisecond);

void BM_SynthMatchTrack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GameArt::courtTheme("m")->samples().data());
}
BENCHMARK(BM_SynthMatchTrack)->Unit(benchmark::kMillisecond);

// The menu set drawn from an empty cache; the argument is the number of threads (1 = serial).
void BM_ArtMenuSet(benchmark::State& state) {
  std::vector<eng::art::SpriteRequest> requests;
  for (const auto& e : GameArt::menuCatalogue()) requests.push_back(e.request);
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, passes after the first would find their sprites cached and time lookups
    // instead of drawing.
    eng::art::clearSpriteCache();
    state.ResumeTiming();
    benchmark::DoNotOptimize(eng::art::drawAll(requests, static_cast<int>(state.range(0))).data());
  }
  state.counters["sprites"] = static_cast<double>(requests.size());
}
// Wall time, because CPU time by default covers just the benchmark's own thread and would miss
// drawing done on others.
BENCHMARK(BM_ArtMenuSet)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArtCachedLookup(benchmark::State& state) {
  const eng::art::IconStyle s = GameArt::iconStyle(GameArt::Icon::Trophy);
  // Called once before the loop so that a first drawing stays out of the timing.
  eng::art::icon(s);
  for (auto _ : state) benchmark::DoNotOptimize(eng::art::icon(s).get());
}
BENCHMARK(BM_ArtCachedLookup);

}  // namespace

BENCHMARK_MAIN();
