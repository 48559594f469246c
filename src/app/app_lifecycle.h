#pragma once
// What the game does as the system moves it between foreground and background. A phone sends a
// game to the background without asking (a call, the home button) and may end it there without
// another word, so everything worth keeping is written on the way out:
//
//   focus lost / will or did enter background: a running match opens its pause dialog (as its
//       pause button would, with the same rules), sound is suspended, and the profile and the
//       tournament are saved, once per trip to the background;
//   focus gained / will or did enter foreground: sound resumes; a paused match stays paused
//       until the player continues it;
//   low memory: caches that can be rebuilt are dropped;
//   terminating: saves again (the app may get no later chance).
//
// The class holds the order and the once-per-trip rule; the app installs what each step does.
#include <functional>
#include <optional>
#include <string_view>

enum class AppEvent {
  FocusLost,
  FocusGained,
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  LowMemory,
  Terminating,
};

class AppLifecycle {
 public:
  struct Actions {
    std::function<void()> pauseMatch;
    std::function<void(bool suspended)> suspendAudio;
    std::function<void()> save;
    std::function<void()> dropCaches;
  };

  explicit AppLifecycle(Actions actions) : actions_(std::move(actions)) {}

  void handle(AppEvent event);
  // Out of focus or in the background, from the first such event to the first return.
  bool away() const { return away_; }

  // The SDL event type (SDL_APP_* or a focus window event) as an AppEvent; none for the others.
  static std::optional<AppEvent> FromSdl(unsigned type, unsigned char windowEvent);

 private:
  Actions actions_;
  bool away_ = false;
};
