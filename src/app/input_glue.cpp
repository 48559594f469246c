#include "app/input_glue.h"

#include <SDL.h>

#include "app/game_app.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

void DispatchInputEvent(GameApp& app, const SDL_Event& ev) {
  auto& events = app.ui().events();
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) events.pointerDown(0, {ev.button.x, ev.button.y});
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) events.pointerUp(0, {ev.button.x, ev.button.y});
      break;
    case SDL_MOUSEMOTION: events.pointerMove(0, {ev.motion.x, ev.motion.y}); break;
    case SDL_TEXTINPUT: events.textInput(ev.text.text); break;
    case SDL_KEYDOWN: events.keyDown(ev.key.keysym.sym); break;
    default: break;
  }
}
