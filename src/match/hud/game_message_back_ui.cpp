/*
 * Turns repeated warning requests into single rising lines, each made by the prefab, filled with
 * its text and given a fixed lifetime.
 */
#include "match/hud/game_message_back_ui.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "match/hud/game_message_ui.h"

GameMessageBackUI* GameMessageBackUI::_instance = nullptr;

GameMessageBackUI::~GameMessageBackUI() {
  if (_instance == this) _instance = nullptr;
}

void GameMessageBackUI::Awake() { _instance = this; }

void GameMessageBackUI::ShowMessage(const std::string& message) {
  if (!cooldown_.ShowMessage(engine().time().deltaTime())) return;
  if (!MessagePrefab) return;
  eng::GameObject& line = MessagePrefab(gameObject());
  if (auto* ui = line.getComponent<GameMessageUI>()) ui->UpdateInfo(message);
  // This timed removal ends the line; GameMessageUI only moves it.
  engine().destroy(&line, StaminaWarning::kLineLifetime);
}
