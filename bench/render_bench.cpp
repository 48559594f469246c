// Frame costs at 1280x720 and the cold-start baseline a later start-up benchmark compares with.
// Frames end with glFinish so the time covers the rasteriser's work, not just the command stream.
// Vsync is off throughout.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "gl_bench.h"
#include "render_scene.h"

extern char** environ;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::unique_ptr<eng::Window> benchWindow(benchmark::State& state) {
  return benchgl::offscreenWindow(state, kWidth, kHeight);
}

void runFrames(benchmark::State& state, eng::Engine& e, eng::Renderer& r) {
  for (auto _ : state) {
    e.step(1.0f / 60.0f);
    glFinish();
  }
  const eng::RenderStats s = r.stats();
  state.counters["draws"] = s.drawCalls;
  state.counters["tris"] = s.triangles;
  state.counters["culled"] = s.culled;
}

void BM_EmptyFrame(benchmark::State& state) {
  auto window = benchWindow(state);
  if (!window) return;
  eng::Engine e;
  rendertest::addSideCamera(e, {10, 2, 0});
  eng::Renderer r(e, window.get());
  runFrames(state, e, r);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// A few hundred lit boxes on a ground plane and a UI panel of 200 quads.
void BM_SceneFrame(benchmark::State& state) {
  auto window = benchWindow(state);
  if (!window) return;
  eng::Engine e;
  rendertest::buildArena(e, static_cast<int>(state.range(0)));
  eng::Renderer r(e, window.get());
  r.addUiProvider([](eng::UiDrawList& l, int w, int h) { rendertest::fillPanel(l, w, h, 200); });
  runFrames(state, e, r);
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The gather alone (scene walk, culling, sorting), which headless screenshots and every drawn
// frame pay on the CPU.
void BM_GatherFrame(benchmark::State& state) {
  eng::Engine e;
  rendertest::buildArena(e, static_cast<int>(state.range(0)));
  eng::Renderer r(e);
  for (auto _ : state) benchmark::DoNotOptimize(r.gatherFrame({kWidth, kHeight}));
}
BENCHMARK(BM_GatherFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

// Bare SDL + GL: start video, open a 1280x720 window with a 3.3 core context, clear, present,
// tear everything down. In-process, so driver libraries stay loaded after the first round.
bool bareFirstFrame() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow("cold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
  const bool ok = c != nullptr;
  if (ok) {
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    glFinish();
    SDL_GL_DeleteContext(c);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

void BM_ColdStartInProcess(benchmark::State& state) {
  for (auto _ : state)
    if (!bareFirstFrame()) {
      state.SkipWithError(SDL_GetError());
      return;
    }
}
BENCHMARK(BM_ColdStartInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same in a fresh process (exec of this program), which is what a player waits for: loading
// SDL, Mesa and the driver, the window, one presented frame, exit.
std::string g_self;
void BM_ColdStartProcess(benchmark::State& state) {
  for (auto _ : state) {
    pid_t pid = 0;
    char arg0[] = "bench_render";
    char arg1[] = "--cold-start-child";
    char* argv[] = {arg0, arg1, nullptr};
    if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start a child process");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the child found no GL context");
      return;
    }
  }
}
BENCHMARK(BM_ColdStartProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--cold-start-child") == 0) return bareFirstFrame() ? 0 : 1;
  g_self = "/proc/self/exe";
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) g_self.assign(buf, static_cast<std::size_t>(n));
  eng::setLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
