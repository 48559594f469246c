/*
 * Holds one warning line's text and lifts the line at a steady speed from wherever its rect
 * stands.
 */
#include "match/hud/game_message_ui.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/rules/overlay_rules.h"

void GameMessageUI::Awake() {
  // A text that is already set is kept; otherwise this object's own is used.
  if (!text) text = gameObject().getComponent<eng::ui::Text>();
}

void GameMessageUI::UpdateInfo(const std::string& message) {
  if (text) text->text = message;
}

void GameMessageUI::Update() {
  // Canvas units per scaled second, straight up.
  const float dy = engine().time().deltaTime() * StaminaWarning::kRiseSpeed;
  if (auto* rt = eng::ui::rectOf(gameObject())) rt->setAnchoredPosition(rt->anchoredPosition() + glm::vec2(0, dy));
}
