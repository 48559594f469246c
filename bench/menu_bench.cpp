// The menu as a player has it, against the cheapest frames and start-ups the platform allows,
// all in one run so the ratios compare like with like:
//
//   BM_EmptyGlFrame      clear + present on the game's own 1280x720 window (the same window and
//                        display path as the menu's frames; glFinish, so the rasteriser's work counts)
//   BM_MenuUiFrame       the real menu scene's frame with no GL: components, tweens, layout, one
//                        pointer hit test and the UI draw list (/0 the main menu, /1 with the
//                        settings dialog open over it)
//   BM_MenuRenderedFrame the same menu drawn at 1280x720: the 3D stage and the canvas. The headline
//                        is the whole frame, as on a window whose pixels are undefined after a swap
//                        (an X11 window here); frames drawn only where they changed come second,
//                        labelled with what the window's swap keeps
//   BM_ColdStartBareWindow  a fresh process: SDL video, a window, a GL 3.3 context, one presented frame
//   BM_ColdStartGame        a fresh game process to its first interactive menu frame (returning
//                        player; the loading scene's one-second bar runs on the driver's fixed
//                        frame time, so what is measured is the work, not the designed wait)
//   BM_SessionPeakRss    a fresh game process through the menu, a match of play and the menu
//                        again: its peak resident memory beside the bare window's
//
// Every window is the one the game opens: an X11 window when DISPLAY is set, the offscreen
// driver with SDL_VIDEODRIVER=offscreen. Targets: a menu frame within 2x the empty frame,
// start-up within 1.5x the bare window, a session within 120 MB.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "bench_util.h"
#include "gl_bench.h"
#include "menu/shop_menu_ui.h"
#include "menu/task_menu_ui.h"
#include "menu/top_ui.h"
#include "menu/ui_controller.h"
#include "services/scene_names.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
std::string g_self;
std::string g_game;  // the game executable beside the bench folder

// One folder of this run's own, so that runs side by side do not share or remove it.
fs::path benchData() {
  static benchutil::TempDir dir("menu");
  return dir.path();
}

// ---------------------------------------------------------------- the menu in-process

// A returning player's main menu, with the settings dialog open over it when `dialog` (its
// tweens finished), headless or in an offscreen window.
enum Open { kOpenNothing, kOpenSettings, kOpenShop, kOpenTasks, kOpenAttributes };

std::unique_ptr<GameApp> menuApp(bool windowed, int open, std::string* error, int height = kHeight) {
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = !windowed;
  o.dataDir = benchData();
  o.seed = 1;
  o.today = "2024-03-01";
  o.size = std::pair{height * 16 / 9, height};
  o.script = "-";  // fixed frame time, as a driven run
  auto app = std::make_unique<GameApp>(o);
  if (!app->Init(error)) return nullptr;
  if (windowed && app->renderer().window()) app->renderer().window()->setVsync(false);
  for (int i = 0; i < 600 && app->engine().activeSceneName() != SceneNames::StartMenu; ++i) app->frame();
  for (int i = 0; i < 30; ++i) app->frame();
  if (!TopUI::_instance || !TopUI::_instance->setting) {
    if (error) *error = "the menu has no top bar";
    return nullptr;
  }
  switch (open) {
    case kOpenSettings:
      TopUI::_instance->OnSettingBtnClick();
      break;
    case kOpenShop:
      UIController::_instance->ShowShopMenu();
      break;
    case kOpenTasks:
      UIController::_instance->ShowTaskMenu();
      break;
    case kOpenAttributes:
      UIController::_instance->ShowAttributeMenu();
      break;
    default:
      break;
  }
  for (int i = 0; i < 40; ++i) app->frame();
  return app;
}

// Makes benchData() hold a returning player's profile, once per run.
bool prepareReturning(std::string* error) {
  static bool done = false;
  if (done) return true;
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = true;
  o.dataDir = benchData();
  GameApp app(o);
  if (!app.Init(error)) return false;
  for (int i = 0; i < 600 && app.engine().activeSceneName() != SceneNames::StartMenu; ++i) app.frame();
  app.frame();
  // The new player answers the tutorial offer, and today's login reward counts as claimed: the
  // menu is measured as a returning player finds it on a day already visited.
  for (const char* line :
       {"click NameInput", "type Bench", "click CreateRole/Panel/Confirm", "frames 20", "click PlayVieo/Cancel"})
    if (!app.driver().execute(line).value("ok", false)) {
      if (error) *error = std::string("could not create the profile at: ") + line;
      return false;
    }
  eng::io::PrefStore::instance()->setString("LastSignDay", "2024-03-01");
  done = true;
  return true;
}

void BM_EmptyGlFrame(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  auto app = menuApp(true, kOpenNothing, &error, static_cast<int>(state.range(0)));
  if (!app) return state.SkipWithError(error.c_str());
  if (app->renderer().headless() || !app->renderer().window())
    return state.SkipWithError("the renderer found no GL context");
  benchgl::emptyFramesOn(state, *app->renderer().window());
}
// Argument: the window's height (16:9).
BENCHMARK(BM_EmptyGlFrame)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_MenuUiFrame(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  auto app = menuApp(false, static_cast<int>(state.range(0)), &error);
  if (!app) return state.SkipWithError(error.c_str());
  eng::UiDrawList list;
  long long frame = 0;
  for (auto _ : state) {
    // A gold refresh every second keeps a count-up and the counter's pop running, as in play.
    if (++frame % 60 == 0) TopUI::_instance->UpdateInfo(false);
    app->frame();
    benchmark::DoNotOptimize(app->ui().raycast({kWidth * 0.5f, kHeight * 0.5f}));
    app->ui().fillDrawList(list, kWidth, kHeight);
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
// Argument 0: the main menu as a returning player finds it; 1: with the settings dialog open;
// 2, 3, 4: with the shop, the task panel or attribute training open.
BENCHMARK(BM_MenuUiFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Rebuilding a list from the profile: the shop's role models (the longest list) and the task
// cards, each with the frame that destroys the old items left out of the timing.
void BM_MenuListRebuild(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  const bool shop = state.range(0) == 0;
  auto app = menuApp(false, shop ? kOpenShop : kOpenTasks, &error);
  if (!app) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (shop)
      ShopMenuUI::_instance->RebuildList(GoodType::RoleModel);
    else
      TaskMenuUI::_instance->UpdateInfo();
    state.PauseTiming();
    app->frame();
    state.ResumeTiming();
  }
}
// Argument 0: the shop's list; 1: the task cards.
BENCHMARK(BM_MenuListRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MenuRenderedFrame(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  auto app = menuApp(true, static_cast<int>(state.range(0)), &error, static_cast<int>(state.range(3)));
  if (!app) return state.SkipWithError(error.c_str());
  if (app->renderer().headless()) return state.SkipWithError("the renderer found no GL context");
  app->renderer().setStaticLayerEnabled(state.range(1) != 0);
  app->renderer().setPartialFramesEnabled(state.range(2) != 0);
  app->renderer().setSkipUnchangedFrames(state.range(2) != 0);  // the headline draws every frame
  for (int i = 0; i < 3; ++i) app->frame();
  const eng::RenderStats before = app->renderer().stats();
  long long frame = 0;
  for (auto _ : state) {
    if (++frame % 60 == 0) TopUI::_instance->UpdateInfo(false);
    app->frame();
    glFinish();
  }
  const eng::RenderStats s = app->renderer().stats();
  state.counters["draws"] = s.drawCalls;
  state.counters["tris"] = s.triangles;
  state.counters["layerReuses/frame"] = static_cast<double>(s.staticLayerReuses - before.staticLayerReuses) /
                                        static_cast<double>(s.frames - before.frames);
  state.counters["partial/frame"] =
      static_cast<double>(s.partialFrames - before.partialFrames) / static_cast<double>(s.frames - before.frames);
  state.counters["unchanged/frame"] =
      static_cast<double>(s.unchangedFrames - before.unchangedFrames) / static_cast<double>(state.iterations());
  state.counters["peakRSS_MB"] = benchutil::peakRssMb();
  state.counters["renderScale"] = app->renderer().renderScale();
  if (eng::Window* w = app->renderer().window()) state.SetLabel(w->videoDriver() + ", a swap keeps " + w->keepsName());
}
// Arguments: what is open (0 nothing, 1 the settings dialog, 2 the shop, 3 the task panel, 4
// attribute training); the static layer on (1, as the game draws) or off (0, every item drawn
// every frame); frames drawn whole (0, the headline: a window whose pixels are undefined after a
// swap) or only where they changed (1, the second figure: as the game draws into a window that
// keeps its pixels, frames the window already shows left undrawn); the window's height (16:9).
BENCHMARK(BM_MenuRenderedFrame)
    ->Args({0, 1, 0, 720})
    ->Args({1, 1, 0, 720})
    ->Args({2, 1, 0, 720})
    ->Args({3, 1, 0, 720})
    ->Args({4, 1, 0, 720})
    ->Args({0, 0, 0, 720})
    ->Args({0, 1, 1, 720})
    ->Args({1, 1, 1, 720})
    ->Args({2, 1, 1, 720})
    ->Args({3, 1, 1, 720})
    ->Args({4, 1, 1, 720})
    ->Args({0, 1, 0, 1080})
    ->Args({0, 1, 1, 1080})
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- cold starts in fresh processes

// The bare child: one presented frame, then "ready" on standard output, then exit.
int bareChild() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow("cold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!c) return 1;
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  glFinish();
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

void BM_ColdStartBareWindow(benchmark::State& state) {
  char arg1[] = "--bare-window-child";
  char* argv[] = {g_self.data(), arg1, nullptr};
  double rss = 0;
  for (auto _ : state) {
    const benchutil::ChildRun r = benchutil::runChild(argv, "", 1);
    if (!r.ok) return state.SkipWithError("the bare child found no GL window");
    state.SetIterationTime(r.readySeconds);
    rss = r.peakRssMb;
  }
  state.counters["peakRSS_MB"] = rss;
}
BENCHMARK(BM_ColdStartBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ColdStartGame(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  if (g_game.empty() || !fs::exists(g_game)) return state.SkipWithError("the game executable was not found");
  std::string dataArg = benchData().string();
  char dataOpt[] = "--data-dir", scriptOpt[] = "--script", dash[] = "-", sizeOpt[] = "--size", size[] = "1280x720";
  char* argv[] = {g_game.data(), dataOpt, dataArg.data(), sizeOpt, size, scriptOpt, dash, nullptr};
  benchutil::timeColdStartsToMenu(state, argv);
}
BENCHMARK(BM_ColdStartGame)->Unit(benchmark::kMillisecond)->UseManualTime();

// A whole session as a player has it, in a fresh process: the menu, about a minute of a match
// with the bot playing, back to the menu. Timed whole; the figure that counts is its peak memory.
void BM_SessionPeakRss(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  if (g_game.empty() || !fs::exists(g_game)) return state.SkipWithError("the game executable was not found");
  std::string dataArg = benchData().string();
  char dataOpt[] = "--data-dir", scriptOpt[] = "--script", dash[] = "-", sizeOpt[] = "--size", size[] = "1280x720";
  char* argv[] = {g_game.data(), dataOpt, dataArg.data(), sizeOpt, size, scriptOpt, dash, nullptr};
  const std::string script =
      "until scene=StartMenu 10\nframes 60\nload BattleScene Battle\nautoplay on\nframes 3600\n"
      "load StartMenu\nuntil scene=StartMenu 10\nframes 120\nquit\n";
  double rss = 0;
  for (auto _ : state) {
    const benchutil::ChildRun r = benchutil::runChild(argv, script, 0);
    if (!r.ok) return state.SkipWithError("the session did not finish");
    state.SetIterationTime(r.totalSeconds);
    rss = r.peakRssMb;
  }
  state.counters["peakRSS_MB"] = rss;
}
BENCHMARK(BM_SessionPeakRss)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare-window-child") == 0) return bareChild();
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) g_self.assign(buf, static_cast<std::size_t>(n));
  g_game = benchutil::gameBesideBench();
  eng::setLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
