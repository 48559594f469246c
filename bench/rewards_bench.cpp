// The reward chest and the gold-fly against the main menu's own frames, in one run:
//
//   BM_MenuFrames      the bare main menu of a returning player, the same number of frames as a
//                      chest sequence (components, tweens, layout, one hit test, the UI draw list)
//   BM_ChestSequence   the chest opened from the start screen, its boxes filling and closing, the
//                      middle box picked and opened, Claim, and the gold-fly into the top bar
//
// One iteration is the whole sequence (about 9 s of frames at 1/60 s). Counters: the mean and
// the slowest frame in milliseconds. Argument 0: headless (the UI's own work, as BM_MenuUiFrame of
// bench_menu); 1: drawn at 1280x720 in an offscreen GL window, glFinish included, only where a
// frame changed (as BM_MenuRenderedFrame/0/1/1); 2: the same drawn whole every frame (as
// BM_MenuRenderedFrame/0/1/0, and as a phone draws). The aim: no chest frame more than 20% over
// the menu's.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/io/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "menu/get_box_reward_ui.h"
#include "menu/reward_box_ui.h"
#include "menu/start_game_ui.h"
#include "services/game_timer.h"
#include "services/scene_names.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kToday = "2024-03-01";
// Frames of one chest sequence: open and fill (4.4 s), open the box (3.4 s), Claim and the
// gold-fly (1.2 s).
constexpr int kFill = 264, kOpen = 204, kFly = 72;

fs::path benchData() { return fs::temp_directory_path() / "bm_bench_rewards_returning"; }

// A returning player who has answered the tutorial offer and claimed today's reward.
std::unique_ptr<GameApp> menuApp(int mode, std::string* error) {
  const bool windowed = mode != 0;
  static bool prepared = false;
  if (!prepared) {
    fs::remove_all(benchData());
    GameApp::ResetGameStatics();
    AppOptions o;
    o.headless = true;
    o.dataDir = benchData();
    o.today = kToday;
    GameApp app(o);
    if (!app.Init(error)) return nullptr;
    for (int i = 0; i < 600 && app.engine().activeSceneName() != SceneNames::StartMenu; ++i) app.frame();
    app.frame();
    for (const char* line :
         {"click NameInput", "type Bench", "click CreateRole/Panel/Confirm", "frames 20", "click PlayVieo/Cancel"})
      if (!app.driver().execute(line).value("ok", false)) {
        if (error) *error = std::string("could not prepare the profile at: ") + line;
        return nullptr;
      }
    eng::io::PrefStore::instance()->setString("LastSignDay", kToday);
    prepared = true;
  }
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = !windowed;
  o.dataDir = benchData();
  o.seed = 1;
  o.today = kToday;
  o.size = std::pair{kWidth, kHeight};
  o.script = "-";  // fixed frame time, as a driven run
  auto app = std::make_unique<GameApp>(o);
  if (!app->Init(error)) return nullptr;
  if (windowed) {
    if (app->renderer().headless()) {
      if (error) *error = "the renderer found no GL context";
      return nullptr;
    }
    if (app->renderer().window()) app->renderer().window()->setVsync(false);
    // 1: drawn only where a frame changed, as into a window that keeps its pixels; 2: whole
    // frames, as on a phone whose window pixels are undefined after a swap.
    app->renderer().setPartialFramesEnabled(mode == 1);
  }
  for (int i = 0; i < 600 && app->engine().activeSceneName() != SceneNames::StartMenu; ++i) app->frame();
  for (int i = 0; i < 30; ++i) app->frame();
  return app;
}

struct FrameTimes {
  double total = 0, worst = 0;
  long long frames = 0;
};

// One frame as BM_MenuUiFrame of bench_menu counts it, timed.
void timedFrame(GameApp& app, eng::UiDrawList& list, FrameTimes& t) {
  const auto start = std::chrono::steady_clock::now();
  app.frame();
  if (app.renderer().headless()) {
    benchmark::DoNotOptimize(app.ui().raycast({kWidth * 0.5f, kHeight * 0.5f}));
    app.ui().fillDrawList(list, kWidth, kHeight);
  } else {
    glFinish();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  t.total += ms;
  t.worst = std::max(t.worst, ms);
  ++t.frames;
}

void report(benchmark::State& state, const FrameTimes& t) {
  state.counters["mean_ms"] = t.frames ? t.total / static_cast<double>(t.frames) : 0;
  state.counters["worst_ms"] = t.worst;
}

void BM_MenuFrames(benchmark::State& state) {
  std::string error;
  auto app = menuApp(static_cast<int>(state.range(0)), &error);
  if (!app) return state.SkipWithError(error.c_str());
  eng::UiDrawList list;
  FrameTimes t;
  for (auto _ : state)
    for (int i = 0; i < kFill + kOpen + kFly; ++i) timedFrame(*app, list, t);
  report(state, t);
}
BENCHMARK(BM_MenuFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ChestSequence(benchmark::State& state) {
  std::string error;
  auto app = menuApp(static_cast<int>(state.range(0)), &error);
  if (!app) return state.SkipWithError(error.c_str());
  eng::UiDrawList list;
  FrameTimes t;
  for (auto _ : state) {
    GameTimer::min = -1;  // the chest is due
    timedFrame(*app, list, t);
    StartGameUI::_instance->OnGetBoxBtnClick();
    for (int i = 0; i < kFill; ++i) timedFrame(*app, list, t);
    GetBoxRewardUI* chest = GetBoxRewardUI::_instance;
    if (!chest || std::string(chest->stage()) != "pick") return state.SkipWithError("the boxes did not close");
    chest->rewardboxui[1]->OnClick();
    for (int i = 0; i < kOpen; ++i) timedFrame(*app, list, t);
    if (std::string(chest->stage()) != "opened") return state.SkipWithError("the box did not open");
    chest->OnGetGoldClick();
    for (int i = 0; i < kFly; ++i) timedFrame(*app, list, t);
  }
  report(state, t);
}
BENCHMARK(BM_ChestSequence)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
