#pragma once
union SDL_Event;
class GameApp;
// Hands one window event to the input module and the UI's event system.
void DispatchInputEvent(GameApp& app, const SDL_Event& event);
