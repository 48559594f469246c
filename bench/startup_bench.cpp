// Start-up to the first frame of the menu scene, headless: engine, folders, preferences, the
// loading scene (its one second of game time is 60 stepped frames here), the asynchronous menu
// load and the menu's start-up decisions. Two data folders: a first run and a returning player.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_app.h"
#include "core/main_menu_player_info.h"
#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "menu/start_menu_scene_controller.h"
#include "services/scene_names.h"

namespace fs = std::filesystem;

namespace {

fs::path folder(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string("bm_bench_startup_") + name);
  return p;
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

}  // namespace

BENCHMARK_MAIN();
