// The match world's costs:
//
//   BM_WorldFixedStep    one 0.02 s step of the court, two roles (skeletons, animators with a
//                        walk and strokes) and three shuttlecocks in flight: physics plus
//                        animation, no GL. Target: under 50 microseconds.
//   BM_EmptyGlFrame      clear and present on the game's own 1280x720 window, the same window and
//                        display path as the match's frames (glFinish, so the rasteriser's work
//                        counts).
//   BM_MatchFrame        the real match scene ("BattleScene", battle mode, the built-in bot
//                        playing rallies) drawn at 1280x720 with its HUD. Target: within 2.5x the
//                        empty frame. The headline is the whole frame (a window whose pixels are
//                        undefined after a swap, as an X11 window here); frames drawn only where
//                        they changed come second, labelled with what the window's swap keeps.
//                        Counters: draw calls, the scene's triangles, the share of partial frames.
//                        Each is measured with the 3D's edges unsmoothed, with MSAA 4x and with
//                        the edge filter (the `aa` argument), so one run gives all three.
//
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"
#include "bench_util.h"
#include "gl_bench.h"
#include "match/world/court_builder.h"
#include "match/world/court_layout.h"
#include "match/world/role_builder.h"
#include "match/world/shuttlecock_template.h"
#include "services/scene_names.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// ---------------------------------------------------------------- the world step, no GL

struct Flight {
  eng::Rigidbody* body;
  glm::vec3 from, force;
};

void BM_WorldFixedStep(benchmark::State& state) {
  using namespace CourtLayout;
  eng::Engine e;
  BuildCourt(e);
  eng::GameObject& player = BuildRole(e, {"Player", "Player", {kRoleLineX, 0, kPlayerHomeZ}, 0});
  eng::GameObject& enemy = BuildRole(e, {"Enemy", "Enemy", {kRoleLineX, 0, kEnemyHomeZ}, 180});
  auto* walk = player.getComponent<eng::Animator>();
  auto* strokes = enemy.getComponent<eng::Animator>();
  // A clear, a drive and a return, relaunched as each comes down.
  std::vector<Flight> flights;
  const Flight defs[] = {{nullptr, {kRoleLineX, 1.2f, -6.0f}, {0, 560, 330}},
                         {nullptr, {kRoleLineX, 1.4f, -5.0f}, {0, 300, 420}},
                         {nullptr, {kRoleLineX, 1.6f, 2.0f}, {0, 480, -320}}};
  for (const Flight& d : defs) {
    eng::GameObject& b = ShuttleTemplate::Build(e, BallType::Trueball);
    b.transform().setPosition(d.from);
    flights.push_back({b.getComponent<eng::Rigidbody>(), d.from, d.force});
  }
  e.step(0.0f);  // bodies enter the world
  for (const Flight& f : flights) f.body->AddForce(f.force);
  walk->SetFloat("Horizontal", 1.0f);
  long long step = 0;
  for (auto _ : state) {
    if (++step % 40 == 0) strokes->SetTrigger(step % 80 == 0 ? "up" : "down");
    for (const Flight& f : flights)
      if (f.body->transform().position().y < 0.3f) {
        f.body->transform().setPosition(f.from);
        f.body->setVelocity(glm::vec3(0.0f));
        f.body->AddForce(f.force);
      }
    e.step(0.02f);  // exactly one fixed step, then the frame's updates and animators
  }
}
BENCHMARK(BM_WorldFixedStep)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- rendered frames

// The match in play on the game's own window, its data in a folder of this run's own.
std::unique_ptr<GameApp> matchApp(benchmark::State& state, const fs::path& data) {
  GameApp::ResetGameStatics();
  AppOptions o;
  o.dataDir = data;
  o.seed = 1;
  o.today = "2024-03-01";
  o.size = std::pair{kWidth, kHeight};
  o.script = "-";  // the driver's fixed frame time
  auto app = std::make_unique<GameApp>(o);
  std::string error;
  if (!app->Init(&error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  if (app->renderer().headless() || !app->renderer().window()) {
    state.SkipWithError("the renderer found no GL context");
    return nullptr;
  }
  app->renderer().window()->setVsync(false);
  for (const char* line : {"load BattleScene Battle", "autoplay on", "frames 240"})
    if (!app->driver().execute(line).value("ok", false)) {
      state.SkipWithError((std::string("failed: ") + line).c_str());
      return nullptr;
    }
  return app;
}

void BM_EmptyGlFrame(benchmark::State& state) {
  benchutil::TempDir data("world_empty");
  auto app = matchApp(state, data.path());
  if (!app) return;
  benchgl::emptyFramesOn(state, *app->renderer().window());
  app->engine().shutdownScenes();
}
BENCHMARK(BM_EmptyGlFrame)->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state) {
  benchutil::TempDir data("world");
  auto owned = matchApp(state, data.path());
  if (!owned) return;
  GameApp& app = *owned;
  app.renderer().setStaticLayerEnabled(state.range(0) != 0);
  app.renderer().setPartialFramesEnabled(state.range(0) == 2);
  app.renderer().setSkipUnchangedFrames(state.range(0) == 2);  // the headline draws every frame
  const auto aa = static_cast<eng::AntiAliasing>(state.range(1));
  app.renderer().setAntiAliasing(aa);
  // The first drawn frames compile the driver's shader variants: not what a frame costs.
  for (int i = 0; i < 30; ++i) {
    app.frame();
    glFinish();
  }
  const eng::RenderStats before = app.renderer().stats();
  for (auto _ : state) {
    app.frame();
    glFinish();
  }
  const eng::RenderStats s = app.renderer().stats();
  const auto frames = static_cast<double>(s.frames - before.frames);
  state.counters["unchanged/frame"] =
      static_cast<double>(s.unchangedFrames - before.unchangedFrames) / static_cast<double>(state.iterations());
  state.counters["texUploads/frame"] = static_cast<double>(s.textureUploads - before.textureUploads) / frames;
  state.counters["meshUploads/frame"] = static_cast<double>(s.meshUploads - before.meshUploads) / frames;
  state.counters["layerReuses/frame"] = static_cast<double>(s.staticLayerReuses - before.staticLayerReuses) / frames;
  state.counters["partial/frame"] = static_cast<double>(s.partialFrames - before.partialFrames) / frames;
  state.counters["fromLayerPicture/frame"] =
      static_cast<double>(s.layerPictureFrames - before.layerPictureFrames) / frames;
  state.counters["draws"] = s.drawCalls;
  state.counters["tris"] = s.triangles;
  state.counters["peakRSS_MB"] = benchutil::peakRssMb();
  state.counters["renderScale"] = app.renderer().renderScale();
  if (eng::Window* w = app.renderer().window())
    state.SetLabel(w->videoDriver() + ", a swap keeps " + w->keepsName() + ", anti-aliasing " +
                   eng::antiAliasingName(aa));
  app.engine().shutdownScenes();
}
// First argument 1, the headline: whole frames from the static layer, as on a window whose pixels
// are undefined after a swap; 0: every item drawn every frame; 2, the second figure: as the game
// draws into a window that keeps its pixels (the static layer, frames drawn only where they
// changed). Second argument, the edge smoothing: 0 off, 1 MSAA 4x, 2 the edge filter (each
// against the same run's off).
BENCHMARK(BM_MatchFrame)
    ->ArgNames({"layer", "aa"})
    ->ArgsProduct({{1, 0, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  eng::setLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
