// The menu as a player has it, against the cheapest frames and start-ups the platform allows,
// all in one run so the ratios compare like with like:
//
//   BM_EmptyGlFrame      clear + swap of a 1280x720 window (glFinish, so the rasteriser's work counts)
//   BM_MenuUiFrame       the real menu scene's frame with no GL: components, tweens, layout, one
//                        pointer hit test and the UI draw list (/0 the main menu, /1 with the
//                        settings dialog open over it)
//   BM_MenuRenderedFrame the same menu drawn at 1280x720: the 3D stage and the canvas (the
//                        offscreen window keeps its pixels between presents, so the game draws
//                        only where a frame changed; see the arguments below)
//   BM_ColdStartBareWindow  a fresh process: SDL video, a window, a GL 3.3 context, one presented frame
//   BM_ColdStartGame        a fresh game process to its first interactive menu frame (returning
//                        player; the loading scene's one-second bar runs on the driver's fixed
//                        frame time, so what is measured is the work, not the designed wait)
//
// Targets: a menu frame within 3x the empty frame, start-up within 2x the bare window.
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

fs::path benchData() { return fs::temp_directory_path() / "bm_bench_menu_returning"; }

// ---------------------------------------------------------------- the menu in-process

// A returning player's main menu, with the settings dialog open over it when `dialog` (its
// tweens finished), headless or in an offscreen window.
enum Open { kOpenNothing, kOpenSettings, kOpenShop, kOpenTasks, kOpenAttributes };

std::unique_ptr<GameApp> menuApp(bool windowed, int open, std::string* error) {
  GameApp::ResetGameStatics();
  AppOptions o;
  o.headless = !windowed;
  o.dataDir = benchData();
  o.seed = 1;
  o.today = "2024-03-01";
  o.size = std::pair{kWidth, kHeight};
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
  fs::remove_all(benchData());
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

void BM_EmptyGlFrame(benchmark::State& state) { benchgl::emptyFrames(state, kWidth, kHeight); }
BENCHMARK(BM_EmptyGlFrame)->Unit(benchmark::kMillisecond);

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
  auto app = menuApp(true, static_cast<int>(state.range(0)), &error);
  if (!app) return state.SkipWithError(error.c_str());
  if (app->renderer().headless()) return state.SkipWithError("the renderer found no GL context");
  app->renderer().setStaticLayerEnabled(state.range(1) != 0);
  app->renderer().setPartialFramesEnabled(state.range(2) != 0);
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
}
// Arguments: what is open (0 nothing, 1 the settings dialog, 2 the shop, 3 the task panel, 4
// attribute training); the static layer on (1, as the game
// draws) or off (0, every item drawn every frame); frames drawn only where they changed (1, as
// the game draws into a window that keeps its pixels) or whole (0, as on a window whose pixels
// are undefined after a swap).
BENCHMARK(BM_MenuRenderedFrame)
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Args({2, 1, 1})
    ->Args({3, 1, 1})
    ->Args({4, 1, 1})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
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

// Spawns argv with `input` on its standard input and times until its standard output has shown
// `readyLines` lines; the rest of its run (shutting down) is not timed. False on failure.
bool timeUntilReady(char* const argv[], const std::string& input, int readyLines, double* seconds) {
  int in[2], out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return false;
  }
  if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    close(in[1]);
  }
  int lines = 0;
  char buf[4096];
  while (lines < readyLines) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
  }
  const auto ready = std::chrono::steady_clock::now();
  close(in[1]);  // the game's script ends here: it quits
  while (read(out[0], buf, sizeof buf) > 0) {
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  *seconds = std::chrono::duration<double>(ready - start).count();
  return lines >= readyLines && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ColdStartBareWindow(benchmark::State& state) {
  char arg0[] = "bench_menu", arg1[] = "--bare-window-child";
  char* argv[] = {g_self.data(), arg1, nullptr};
  (void)arg0;
  for (auto _ : state) {
    double s = 0;
    if (!timeUntilReady(argv, "", 1, &s)) return state.SkipWithError("the bare child found no GL window");
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_ColdStartBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ColdStartGame(benchmark::State& state) {
  std::string error;
  if (!prepareReturning(&error)) return state.SkipWithError(error.c_str());
  if (g_game.empty() || !fs::exists(g_game)) return state.SkipWithError("the game executable was not found");
  std::string dataArg = benchData().string();
  char dataOpt[] = "--data-dir", scriptOpt[] = "--script", dash[] = "-", sizeOpt[] = "--size", size[] = "1280x720";
  char* argv[] = {g_game.data(), dataOpt, dataArg.data(), sizeOpt, size, scriptOpt, dash, nullptr};
  // The first reply comes once the menu scene is up, the second after its first frame is drawn.
  const std::string script = "until scene=StartMenu 10\nframes 1\n";
  for (auto _ : state) {
    double s = 0;
    if (!timeUntilReady(argv, script, 2, &s)) return state.SkipWithError("the game did not reach the menu");
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_ColdStartGame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare-window-child") == 0) return bareChild();
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    g_self.assign(buf, static_cast<std::size_t>(n));
    g_game = (fs::path(g_self).parent_path().parent_path() / "badminton").string();
  }
  eng::setLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
