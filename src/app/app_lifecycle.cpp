/*
 * Turns SDL's window and app events into AppEvents and runs the owner's callbacks for them.
 * FromSdl does the translation and gives nothing for events of no interest; handle acts on the
 * result. The away_ flag joins focus and background events into one leave and one return.
 */
#include "app/app_lifecycle.h"

#include <SDL.h>

namespace {
template <typename F, typename... A>
void call(const F& f, A... a) {
  // An action left empty is skipped, so an owner may set only some.
  if (f) f(a...);
}
}  // namespace

void AppLifecycle::handle(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost:
    case AppEvent::WillEnterBackground:
    case AppEvent::DidEnterBackground:
      // FocusLost followed by WillEnterBackground pauses and saves once.
      if (away_) return;
      away_ = true;
      // Paused before the save, so a profile written now is the one the player comes back to.
      call(actions_.pauseMatch);
      call(actions_.suspendAudio, true);
      call(actions_.save);
      return;
    case AppEvent::FocusGained:
    case AppEvent::WillEnterForeground:
    case AppEvent::DidEnterForeground:
      if (!away_) return;
      away_ = false;
      // Only the sound comes back; the match isn't resumed here.
      call(actions_.suspendAudio, false);
      return;
    case AppEvent::LowMemory:
      call(actions_.dropCaches);
      return;
    case AppEvent::Terminating:
      // Saves even when already away.
      call(actions_.save);
      return;
  }
}

std::optional<AppEvent> AppLifecycle::FromSdl(unsigned type, unsigned char windowEvent) {
  switch (type) {
    case SDL_WINDOWEVENT:
      if (windowEvent == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
      if (windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND:
      return AppEvent::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND:
      return AppEvent::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND:
      return AppEvent::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND:
      return AppEvent::DidEnterForeground;
    case SDL_APP_LOWMEMORY:
      return AppEvent::LowMemory;
    case SDL_APP_TERMINATING:
      return AppEvent::Terminating;
    default:
      return std::nullopt;
  }
}
