// The match without GL: a whole autoplay match (the bot on the player's side, the computer on the
// other), reported as simulated seconds per CPU second, and the CPU cost of one frame of a match
// in play. Both run the match scene's components, physics, animators and tweens at 60 frames per
// second of unscaled time. The first two run without the HUD (its hooks record nothing), the
// third with it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "match/components/match_fixture.h"
#include "match/match_autoplay.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/reward_menu_ui.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMatchFrameCap = 60 * 1500;

void BM_AutoplayMatch(benchmark::State& state) {
  eng::setLogQuiet(true);
  double simulated = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<MatchFixture>(GameModel::Battle, 1001, seed, static_cast<RoleRank>(seed % 4));
    ++seed;
    MatchAutoplay::enabled = true;
    state.ResumeTiming();
    int frames = 0;
    while (!GameController::gamefinash && frames < kMatchFrameCap) {
      f->step();
      ++frames;
    }
    simulated += frames * kFrame;
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  // Seconds of play per second of CPU: the times real time a headless match runs at.
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["match_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AutoplayMatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One frame of a match in play; a finished match is followed by the next (the outcome panel's
// Next), so every frame measured is a frame of play.
void BM_MatchFrame(benchmark::State& state) {
  eng::setLogQuiet(true);
  MatchFixture f(GameModel::Battle, 1003, 42, RoleRank::Rank2);
  MatchAutoplay::enabled = true;
  for (auto _ : state) {
    f.step();
    if (GameController::gamefinash) {
      state.PauseTiming();
      f.gc().replaychance = true;
      f.gc().ToNewGame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same with the match HUD and its overlays built and running (score board, meters' bars,
// banners, dialogs and their tweens, the UI layout), the profile saved to a throw-away folder.
void BM_MatchFrameWithHud(benchmark::State& state) {
  eng::setLogQuiet(true);
  char tmpl[] = "/tmp/bench_match_XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) {
    state.SkipWithError("no temporary folder");
    return;
  }
  eng::io::setDataFolder(dir);
  {
    eng::io::PrefStore prefs(dir);
    eng::io::PrefStore::setInstance(&prefs);
    MatchFixture f(GameModel::Battle, 1003, 42, RoleRank::Rank2, /*withHud=*/true);
    MatchAutoplay::enabled = true;
    // A finished match's outcome panel is answered with its Next button a second after it opens,
    // as a player would; those frames are measured too.
    int matches = 0;
    float panelOpen = 0;
    for (auto _ : state) {
      f.step();
      const RewardMenuUI* panel =
          GameSceneUIController::_instance ? GameSceneUIController::_instance->rewardmenu : nullptr;
      if (panel && panel->gameObject().activeInHierarchy()) {
        panelOpen += kFrame;
        if (panelOpen > 1.0f)
          if (const eng::GameObject* next = panel->gameObject().find("RewardMenuBack/NextMatch")) {
            ++matches;
            panelOpen = 0;
            f.ui.clickPath(next->path());
          }
      }
    }
    state.counters["matches"] = matches;
    state.counters["timescale"] = f.engine.time().timeScale();
    eng::io::PrefStore::setInstance(nullptr);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MatchFrameWithHud)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
