#pragma once
// The game's window and its OpenGL context. Desktop builds ask for OpenGL 3.3 core, Android (or
// any build with BM_GLES defined) for OpenGL ES 3.0; libepoxy loads the functions either way.
//
// The app owns the one SDL_PollEvent loop and hands every event to handleEvent() (and to input).
// An offscreen window is a hidden one used for screenshots in headless runs: when SDL's video
// subsystem is not running yet and SDL_VIDEODRIVER is unset, it starts SDL on the "offscreen"
// driver, which gives an EGL context with no display server.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace eng {

#if defined(__ANDROID__) && !defined(BM_GLES)
#define BM_GLES 1
#endif

struct WindowOptions {
  std::string title;  // the app names its window
  int width = 1280;   // window size in screen coordinates
  int height = 720;
  int minWidth = 640;
  int minHeight = 360;
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen; F11 toggles
  bool vsync = true;
  bool hidden = false;
  bool offscreen = false;  // hidden, and on the offscreen video driver when SDL video is not up yet
};

class Window {
 public:
  // Null on failure, with the reason in `error` (and the log).
  static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error = nullptr);
  static std::unique_ptr<Window> createOffscreen(int width, int height, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // F11 toggles fullscreen; a close request is remembered. Returns true when the event was the
  // window's own business (F11); every event may still go to the input module.
  bool handleEvent(const SDL_Event& event);
  void swap();
  void makeCurrent();

  glm::ivec2 drawableSize() const;  // pixels
  glm::ivec2 size() const;          // screen coordinates
  bool fullscreen() const;
  void setFullscreen(bool on);
  bool setVsync(bool on);
  bool closeRequested() const { return closeRequested_; }
  // True once after the system said part of the window must be drawn again (uncovered, shown).
  bool takeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
  }
  bool gles() const { return gles_; }
  const std::string& videoDriver() const { return driver_; }
  const std::string& glVersion() const { return glVersion_; }

  // Frames presented so far.
  uint64_t presents() const { return presents_; }
  // How many presents ago the back buffer's pixels were drawn, as far as the surface says: 1 when
  // it still holds the frame presented last (an offscreen surface, whose swap changes nothing),
  // n when the driver reports a buffer age of n, 0 when its pixels are undefined after a swap.
  int backBufferAge() const;
  // What a swap keeps of the back buffer, in words ("nothing", "everything", "EGL buffer age",
  // "GLX buffer age"), for logs and benchmark labels.
  const char* keepsName() const;
  // Who drew into the window last (a backend names itself), so a backend knows whether the
  // pixels there are its own.
  const void* lastDrawer() const { return lastDrawer_; }
  void setLastDrawer(const void* who) { lastDrawer_ = who; }

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool sdlVideoStarted_ = false;
  bool gles_ = false;
  bool closeRequested_ = false;
  bool exposed_ = false;
  void* inFlight_ = nullptr;  // the fence of the frame last presented into a pixel buffer (a GLsync)
  std::string driver_;
  std::string glVersion_;
  uint64_t presents_ = 0;
  const void* lastDrawer_ = nullptr;
  enum class Keeps { Nothing, Everything, EglBufferAge, GlxBufferAge };
  Keeps keeps_ = Keeps::Nothing;
  void learnWhatSwapsKeep();
};

}  // namespace eng
