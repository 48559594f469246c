#pragma once
// Shared pieces of the rendered-frame benchmarks: a hidden offscreen GL window at the benchmark's
// size without vsync, and the empty frame (a camera that clears, then the swap) that every
// rendered frame is compared against in the same run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"

namespace benchgl {

inline std::unique_ptr<eng::Window> offscreenWindow(benchmark::State& state, int width, int height) {
  eng::WindowOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.hidden = true;
  o.offscreen = true;
  std::string error;
  auto w = eng::Window::create(o, &error);
  if (!w) state.SkipWithError(("no GL window: " + error).c_str());
  return w;
}

// Clear and swap, frame after frame, waiting for the GL to finish each one.
inline void emptyFrames(benchmark::State& state, int width, int height) {
  auto window = offscreenWindow(state, width, height);
  if (!window) return;
  eng::Engine e;
  e.createObject("Camera").addComponent<eng::Camera>();
  eng::Renderer r(e, window.get());
  for (auto _ : state) {
    e.step(1.0f / 60.0f);
    glFinish();
  }
}

// The empty frame on a window someone else opened (the game's own, so that it is timed on the same
// window and display path as the game's frames): clear and present, waiting for the GL each time.
inline void emptyFramesOn(benchmark::State& state, eng::Window& window) {
  window.makeCurrent();
  const glm::ivec2 size = window.drawableSize();
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swap();
    glFinish();
  }
  state.SetLabel(window.videoDriver() + ", a swap keeps " + window.keepsName());
}

}  // namespace benchgl
