#pragma once
// The application: sets up the engine and its services from the options, registers the scenes,
// starts at the loading scene and runs frames, headless (driven by the driver) or in a window.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_lifecycle.h"
#include "app/driver.h"
#include "app/options.h"

namespace eng {
class AudioSystem;
class Engine;
class Input;
class Renderer;
class TweenSystem;
class Window;
namespace io {
class PrefStore;
}
namespace ui {
class UiSystem;
}
}  // namespace eng

class GameApp {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
  static constexpr int kReleaseUndrawnFrames = 30;

  explicit GameApp(AppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Everything up to the first frame of the loading scene. False (with a reason) when the game
  // cannot start, e.g. the shipped tables are missing.
  bool Init(std::string* error);
  // One frame.
  void frame();
  // The whole run: the driver script, or a headless start-up report, or the window loop.
  int Run();
  // The process ends when this app does (the executable's main): its teardown leaves the sound
  // device for the exit to close (AudioSystem::leaveDeviceToProcessExit). Everything that saves
  // is still flushed before the destructor returns.
  void EndsWithProcess() { endsWithProcess_ = true; }

  eng::Engine& engine() { return *engine_; }
  eng::ui::UiSystem& ui() { return *ui_; }
  eng::Renderer& renderer() { return *renderer_; }
  eng::Input& input() { return *input_; }
  Driver& driver() { return *driver_; }
  AppLifecycle& lifecycle() { return *lifecycle_; }
  const AppOptions& options() const { return options_; }

  // The driver's state object; sections registered by the game modules, null when absent.
  Json state() const;
  // The state with only its top-level field `name` (as state() has it, or none when state() has no
  // such field): what `until` compares each frame, without building every section.
  Json stateField(const std::string& name) const;
  void addStateSection(const std::string& name, std::function<Json()> fn);

  // Puts every process-wide game static back to its start value, as a new process would have.
  static void ResetGameStatics();

 private:
  int RunHeadlessReport();
  int RunWindowed();
  // Window events: input, the UI pointer, resizes and the close button.
  void pumpEvents();
  // Game controllers start once a frame after the loading scene has been drawn (see frame()).
  void startControllers();
  bool drawnAfterLoading_ = false;
  bool controllersStarted_ = false;
  bool menuShown_ = false;
  int repaintIn_ = 0;  // frames until the menu's freed pictures are painted again
  bool windowed() const { return window_ != nullptr; }
  double lastFrameSeconds_ = 0;
  AppOptions options_;
  bool endsWithProcess_ = false;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::TweenSystem> tweens_;
  std::unique_ptr<eng::ui::UiSystem> ui_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::AudioSystem> audio_;
  std::unique_ptr<eng::Input> input_;
  std::unique_ptr<class UiPointerBridge> pointerBridge_;
  std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<eng::io::PrefStore> prefs_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<AppLifecycle> lifecycle_;
  // The lifecycle's actions and the driver's `app` command.
  void installLifecycle();
  void SetWindowIcon();
  std::map<std::string, std::function<Json()>> sections_;
};
