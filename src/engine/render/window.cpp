/*
 * Starts SDL video, opens a window with a GL context and presents frames into it. create() fills
 * the Window step by step and returns null at the first failure; the destructor then undoes just
 * the steps that succeeded. Once the context is current, learnWhatSwapsKeep() records in keeps_
 * how the surface treats its back buffer, and both swap() and backBufferAge() go by that value. GL
 * and EGL queries here act on the current context, so it must be this window's.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#if !defined(__ANDROID__) && !defined(BM_GLES)
#include <epoxy/glx.h>
#define BM_HAVE_GLX 1
#endif

#include <cstdlib>

#include "engine/base/log.h"

namespace eng {
namespace {

// Logs before the move, which may leave the text empty; with a null `error` the log is the only
// report.
bool fail(std::string* error, std::string text) {
  logError(text);
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& o, std::string* error) {
  std::unique_ptr<Window> w(new Window());
  if (!SDL_WasInit(SDL_INIT_VIDEO) && o.offscreen && !std::getenv("SDL_VIDEODRIVER")) {
    // Only the first start of SDL video picks the driver; restore the hint so nothing else sees it.
    const char* old = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied, because setting the hint below can free the string SDL returned.
    const std::string previous = old ? old : "";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Restored before the result is looked at, so a failed start puts the hint back too.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, old ? previous.c_str() : nullptr);
    if (rc != 0) {
      fail(error, std::string("no video driver for an offscreen GL context: ") + SDL_GetError());
      return nullptr;
    }
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(error, std::string("SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  // SDL counts subsystem starts, so the destructor's quit must match this one start, and must not
  // run when the start failed.
  w->sdlVideoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  w->driver_ = driver ? driver : "";

  // The attributes are global to SDL and would carry over from an earlier window; they must be set
  // before the window is created.
  SDL_GL_ResetAttributes();
#ifdef BM_GLES
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  w->gles_ = true;
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden || o.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->window_) {
    fail(error, std::string("window could not be created: ") + SDL_GetError());
    return nullptr;
  }
  if (o.minWidth > 0 && o.minHeight > 0) SDL_SetWindowMinimumSize(w->window_, o.minWidth, o.minHeight);

  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    fail(error, std::string(w->gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context unavailable (" + w->driver_ +
                    "): " + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  const int version = epoxy_gl_version();
  // Taken from the context itself, which overrides the build's guess, and picks the minimum below.
  // epoxy gives 33 for 3.3 and 32 for 3.2, so a 3.2 desktop context is refused, while ES 3.0, as
  // 30, passes.
  w->gles_ = !epoxy_is_desktop_gl();
  if (version < (w->gles_ ? 30 : 33)) {
    fail(error, "the GL driver offers version " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                    ", below the " + (w->gles_ ? "ES 3.0" : "3.3") + " the game needs");
    return nullptr;
  }
  const auto* glv = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* glr = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->glVersion_ = std::string(glv ? glv : "?") + " on " + (glr ? glr : "?");
  w->learnWhatSwapsKeep();
  if (o.vsync) w->setVsync(true);  // not every driver can; the frame clock caps the rate then
  logInfo("window " + std::to_string(o.width) + "x" + std::to_string(o.height) + " on " + w->driver_ + ", GL " +
          w->glVersion_);
  return w;
}

std::unique_ptr<Window> Window::createOffscreen(int width, int height, std::string* error) {
  WindowOptions o;
  o.width = width;
  o.height = height;
  // Zeroed because the default minimum of 640x360 would otherwise be applied to a smaller picture.
  o.minWidth = o.minHeight = 0;
  o.resizable = false;
  o.vsync = false;
  o.offscreen = true;
  return create(o, error);
}

Window::~Window() {
  // A fence can only be deleted with its context current, so this comes before the context goes;
  // then the window, and SDL video last.
  if (context_ && inFlight_) {
    SDL_GL_MakeCurrent(window_, context_);
    glDeleteSync(static_cast<GLsync>(inFlight_));
  }
  if (context_) {
    if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::handleEvent(const SDL_Event& e) {
  // Key repeats are ignored, so holding F11 toggles once; the window id keeps another window's
  // events from acting on this one.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat &&
      SDL_GetWindowFromID(e.key.windowID) == window_) {
    setFullscreen(!fullscreen());
    return true;
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
      SDL_GetWindowFromID(e.window.windowID) == window_)
    closeRequested_ = true;
  if (e.type == SDL_WINDOWEVENT && SDL_GetWindowFromID(e.window.windowID) == window_ &&
      (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
       e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    exposed_ = true;
  return false;
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
  // A pixel buffer's swap does nothing, not even hand the frame to the driver or wait for the one
  // before: without a flush and a wait, a software rasteriser queues frame after frame of
  // commands (hundreds of MB over a match when its threads fall behind). As a window's swap
  // does, this lets one frame be in flight: it waits for the one before to finish.
  if (keeps_ == Keeps::Everything) {
    // Order matters: send this frame, wait for the fence of the one before, then fence this one.
    // The wait is at most 1000000000 ns, one second, after which the frame goes on regardless. On
    // the first swap there is no fence to wait for.
    glFlush();
    if (inFlight_) {
      glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
      glDeleteSync(static_cast<GLsync>(inFlight_));
    }
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  ++presents_;
}

// Asks EGL if an EGL context is current, else GLX on the x11 driver; with neither answering the
// result stays Nothing, which makes backBufferAge() return 0.
void Window::learnWhatSwapsKeep() {
  keeps_ = Keeps::Nothing;
  if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint configId = 0, behaviour = 0;
    eglQuerySurface(display, surface, EGL_CONFIG_ID, &configId);
    // Asking by id can match just one config, the one the surface was made with, whose surface
    // types are then read.
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0, types = 0;
    if (eglChooseConfig(display, wanted, &config, 1, &found) && found == 1)
      eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types);
    // A surface whose config cannot make windows is a pixel buffer, which a swap leaves alone.
    if (found == 1 && !(types & EGL_WINDOW_BIT)) {
      keeps_ = Keeps::Everything;
    } else if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED) {
      keeps_ = Keeps::Everything;
    } else if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age")) {
      keeps_ = Keeps::EglBufferAge;
    }
  }
#ifdef BM_HAVE_GLX
  else if (driver_ == "x11") {
    Display* display = glXGetCurrentDisplay();
    int screen = 0;
    if (display && epoxy_has_glx(display) && glXGetCurrentContext() &&
        glXQueryContext(display, glXGetCurrentContext(), GLX_SCREEN, &screen) == Success &&
        epoxy_has_glx_extension(display, screen, "GLX_EXT_buffer_age"))
      keeps_ = Keeps::GlxBufferAge;
  }
#endif
  logInfo(std::string("what a swap keeps of the back buffer: ") + keepsName());
}

const char* Window::keepsName() const {
  // The names are indexed by the enum's value, so both lists must keep the same order.
  static const char* const names[] = {"nothing", "everything", "EGL buffer age", "GLX buffer age"};
  return names[static_cast<int>(keeps_)];
}

// The age cases ask anew on each call, as the age can change from frame to frame, and they ask
// about the current surface, so this window must be current. A failed EGL query counts as 0.
int Window::backBufferAge() const {
  switch (keeps_) {
    case Keeps::Everything:
      return 1;
    case Keeps::EglBufferAge: {
      EGLint age = 0;
      if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age)) return 0;
      return age;
    }
    case Keeps::GlxBufferAge: {
#ifdef BM_HAVE_GLX
      unsigned int age = 0;
      glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
      return static_cast<int>(age);
#else
      return 0;
#endif
    }
    case Keeps::Nothing:
      break;
  }
  return 0;
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logWarning(std::string("fullscreen switch failed: ") + SDL_GetError());
}

// The swap interval belongs to the current context, hence makeCurrent() first. False means the
// driver refused.
bool Window::setVsync(bool on) {
  makeCurrent();
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

}  // namespace eng
