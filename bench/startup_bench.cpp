// Start-up to the first frame of the menu scene, headless: engine, folders, preferences, the
// loading scene (its one second of game time is 60 stepped frames here), the asynchronous menu
// load and the menu's start-up decisions. Two data folders: a first run and a returning player.
//
// BM_StartupFirstRun and BM_StartupReturningPlayer run inside this process, so from the second
// round on the libraries, fonts and generated pictures are warm; BM_ColdStartHeadlessProcess is the
// real thing, a fresh game process timed from outside, spawn to the reply after its first menu
// frame (with its peak memory and the time it takes to exit after its script ends).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_app.h"
#include "core/main_menu_player_info.h"
#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "menu/start_menu_scene_controller.h"
#include "services/scene_names.h"
#include "bench_util.h"

namespace fs = std::filesystem;

namespace {

// This run's own folder (runs side by side must not share it); the benchmarks use folders in it.
fs::path folder(const char* name) {
  static benchutil::TempDir root("startup");
  return root.path() / name;
}

long long runToMenu(const fs::path& data) {
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = true;
  o.dataDir = data;
  o.seed = 1;
  GameApp app(o);
  std::string error;
  if (!app.Init(&error)) return -1;
  while (app.engine().activeSceneName() != SceneNames::StartMenu) app.frame();
  app.frame();
  return app.engine().frame();
}

void prepareReturning(const fs::path& data) {
  fs::remove_all(data);
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = true;
  o.dataDir = data;
  GameApp app(o);
  std::string error;
  app.Init(&error);
  while (app.engine().activeSceneName() != SceneNames::StartMenu) app.frame();
  MainMenuPlayerInfo::GetPlayerInfo("Bench");
  StartMenuSceneController::_instance->SaveGame();
  eng::io::PrefStore::instance()->setInt("newgame", 1);
}

void BM_StartupFirstRun(benchmark::State& state) {
  eng::setLogQuiet(true);
  const fs::path data = folder("first");
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    state.ResumeTiming();
    frames = runToMenu(data);
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond);

void BM_StartupReturningPlayer(benchmark::State& state) {
  eng::setLogQuiet(true);
  const fs::path data = folder("returning");
  prepareReturning(data);
  long long frames = 0;
  for (auto _ : state) frames = runToMenu(data);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartupReturningPlayer)->Unit(benchmark::kMillisecond);

void BM_ColdStartHeadlessProcess(benchmark::State& state) {
  eng::setLogQuiet(true);
  const fs::path data = folder("returning_process");
  prepareReturning(data);
  std::string game = benchutil::gameBesideBench();
  if (game.empty() || !fs::exists(game)) return state.SkipWithError("the game executable was not found");
  std::string dataArg = data.string();
  char headless[] = "--headless", dataOpt[] = "--data-dir", scriptOpt[] = "--script", dash[] = "-";
  char* argv[] = {game.data(), headless, dataOpt, dataArg.data(), scriptOpt, dash, nullptr};
  benchutil::timeColdStartsToMenu(state, argv);
}
BENCHMARK(BM_ColdStartHeadlessProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
