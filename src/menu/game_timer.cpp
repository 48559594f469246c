/*
 * Registers the shared timer instance and keeps its object alive across scene loads.
 */
#include "menu/game_timer.h"

#include "engine/scene/engine.h"

GameTimer* GameTimer::_instance = nullptr;

GameTimer::~GameTimer() {
  if (_instance == this) _instance = nullptr;
}

void GameTimer::Awake() {
  _instance = this;
  engine().dontDestroyOnLoad(&gameObject());
}
