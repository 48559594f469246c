#pragma once
// The renderer: once a frame (on the engine's Render phase) it gathers every active camera, light
// and mesh renderer of the engine (active and persistent scenes alike), asks the UI providers for
// their quads, and hands the frame to its backend.
//
//   - With a window, the GL backend draws each camera in order of depth (opaque meshes in scene
//     order, then transparent ones from far to near), then the UI quads in order, and the
//     renderer presents the frame (swaps) at the end of the Render phase unless
//     RendererOptions::presentAfterFrame is off, in which case the app calls Window::swap().
//   - Without a window (headless) the null backend draws nothing and no GL is touched; a
//     screenshot then starts an offscreen GL context on demand at the device screen size.
//
// Destroy the renderer before its engine and its window. Renderer::current() is the newest one.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/frame_data.h"
#include "engine/render/image.h"
#include "engine/render/render_backend.h"

namespace eng {

class Camera;
class Engine;
class Window;

struct RendererOptions {
  bool presentAfterFrame = true;
  glm::vec3 ambientWithoutLights{0.4f};  // what lit surfaces get when the scene has no Light
};

class Renderer {
 public:
  // Fills `list` with screen-pixel quads for a target of width x height pixels.
  using UiProvider = std::function<void(UiDrawList& list, int width, int height)>;

  // `window` null: headless, the null backend. A window whose shaders fail to build also falls
  // back to the null backend (and the log says why).
  explicit Renderer(Engine& engine, Window* window = nullptr, RendererOptions options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* current();

  Engine& engine() const { return engine_; }
  Window* window() const { return window_; }
  bool headless() const { return backend_->isNull(); }
  const RendererOptions& options() const { return options_; }
  // Pixels of the window's drawable area, or the device screen size when headless.
  glm::ivec2 targetSize() const;

  // Providers run in the order they were added, each frame that is drawn (never headless,
  // except for a screenshot). Returns an id for removeUiProvider.
  int addUiProvider(UiProvider provider);
  void removeUiProvider(int id);

  // Draws (and presents) one frame; the Render hook calls it.
  // After the next `frames` frames drawn into the window, frees the GPU copies of the images none
  // of them drew (a scene's start: the scene before's pictures), where the images can give their
  // pixels again. A later call replaces an earlier one still waiting.
  void dropUndrawnTexturesAfter(int frames);
  void renderFrame();

  // Renders the current state of the scene into an image of targetSize(), rows top to bottom.
  std::optional<Image> capture(std::string* error = nullptr);
  // capture() written as a PNG, atomically. In a headless run this needs a GL driver; without
  // one it fails with an error that says so.
  bool screenshot(const std::filesystem::path& path, std::string* error = nullptr);

  // What a frame of `size` pixels would draw, without drawing it.
  FrameData gatherFrame(glm::ivec2 size);

  // Of the backend that drew last (the offscreen one after a headless screenshot).
  RenderStats stats() const;

  // Off, every item is drawn every frame (for comparisons); see static_layer.h.
  void setStaticLayerEnabled(bool on);
  // Off, every frame into the window is drawn whole (for comparisons); see frame_damage.h.
  void setPartialFramesEnabled(bool on);
  // Off, a frame the window already shows is drawn and presented again (for comparisons).
  void setSkipUnchangedFrames(bool on);
  // The 3D passes of the window's frames drawn at this fraction of its size (0.25 .. 1, default 1)
  // and stretched to it, the UI at full size; screenshots are drawn whole.
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Edge smoothing of the 3D passes (render_backend.h), of the window's frames and screenshots.
  void setAntiAliasing(AntiAliasing mode);
  AntiAliasing antiAliasing() const { return antiAliasing_; }
  // Whether the last renderFrame drew and presented (false: the window already showed the frame,
  // or nothing to draw into). A loop paced by the present waits by itself when it is false.
  bool presentedLastFrame() const { return presented_; }

 private:
  RenderBackend* captureBackend(glm::ivec2 size, std::string* error);
  FrameData gatherFrame(glm::ivec2 size, const std::vector<Camera*>& cameras);
  // Draws every active camera whose picture waits for a render (see Camera::targetImage).
  void renderTargets(RenderBackend& backend);
  void fillUi(FrameData& frame);

  Engine& engine_;
  Window* window_;
  RendererOptions options_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<Window> offscreenWindow_;
  std::unique_ptr<RenderBackend> offscreenBackend_;
  std::string offscreenError_;
  RenderBackend* lastUsed_ = nullptr;
  int hookId_ = 0;
  int culled_ = 0;
  bool staticLayer_ = true;
  bool presented_ = false;
  int dropAfter_ = 0, dropFrames_ = 0;  // dropUndrawnTexturesAfter: frames still to draw, and the window
  float renderScale_ = 1.0f;
  AntiAliasing antiAliasing_ = AntiAliasing::Off;
  struct Provider {
    int id;
    UiProvider fn;
  };
  std::vector<Provider> providers_;
  int nextProviderId_ = 1;
  int walkingProviders_ = 0;
};

}  // namespace eng
