/*
 * Start wires the direct children that bear the expected name and have a Button, counting those
 * alone; a press clicks, then plays the effect if one is set.
 */
#include "menu/canvas_button_controller.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "match/world/celebration_effect.h"
#include "services/sound_effect_controller.h"

void CanvasButtonController::Start() {
  for (const auto& child : gameObject().children()) {
    if (child->name() != kButtonName) continue;
    if (auto* b = child->getComponent<eng::ui::Button>()) {
      b->onClick.addListener([this] { PlayTestEffect(); });
      ++wired_;
    }
  }
}

void CanvasButtonController::PlayTestEffect() {
  SoundEffectController::Play(1);
  if (effect) effect->Play(effectCentre);
}
