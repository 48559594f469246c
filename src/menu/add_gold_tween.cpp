/*
 * Plays a burst of coins that fly to a target. StartTween() places the coins at the source and
 * spreads them sideways, land() sends them on, and putAway() hides them again. canstart stays
 * false from start to finish, so a call during a flight is ignored.
 */
#include "menu/add_gold_tween.h"

#include "core/delay_extend.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

AddGoldTween::~AddGoldTween() {
  // Another instance may have taken over the pointer since, and it must keep it.
  if (addgoldtween == this) addgoldtween = nullptr;
}

void AddGoldTween::Awake() {
  addgoldtween = this;
  for (eng::GameObject* coin : GoldsRect)
    if (coin) coin->transform().localScale = glm::vec3(0.0f);
}

void AddGoldTween::StartTween(eng::GameObject* InitTrans, eng::GameObject* TargetTransform) {
  if (!canstart || !InitTrans || !TargetTransform) return;
  canstart = false;
  const glm::vec3 from = InitTrans->transform().position();
  moves_.clear();
  for (std::size_t k = 0; k < GoldsRect.size(); ++k) {
    eng::GameObject* coin = GoldsRect[k];
    if (!coin) continue;
    coin->transform().localScale = glm::vec3(1.0f);
    coin->transform().setPosition(from);
    if (eng::ui::RectTransform* r = eng::ui::rectOf(*coin)) {
      // k also counts empty slots, so a missing coin leaves a gap in the row.
      const glm::vec2 to = r->anchoredPosition() + glm::vec2(kBurstStart + kBurstStep * static_cast<float>(k), 0.0f);
      moves_.push_back(eng::Tween::anchoredMove(*coin, to, kBurstSeconds));
    }
  }
  // Both delays start now, so kFlightSeconds has to cover the burst plus the longest landing, or
  // putAway() cuts the flight short.
  DelayExtend::NewDelay(this, kBurstSeconds, [this, TargetTransform] { land(TargetTransform); });
  DelayExtend::NewDelay(this, kFlightSeconds, [this] { putAway(); });
}

void AddGoldTween::land(eng::GameObject* target) {
  if (!target) return;
  // The target's own point in world space: the coins' anchors differ from the counter's, so its
  // anchored position would mean another place for them.
  const glm::vec3 goal = target->transform().position();
  for (eng::GameObject* coin : GoldsRect) {
    if (!coin) continue;
    coin->setParent(target->parent(), true);
    moves_.push_back(
        eng::Tween::move(*coin, goal, looks_.range(kLandMinSeconds, kLandMaxSeconds)));
  }
}

void AddGoldTween::putAway() {
  // Killed first, so no leftover tween moves a coin after it is put away.
  for (const eng::Tween& t : moves_) t.kill();
  moves_.clear();
  for (eng::GameObject* coin : GoldsRect) {
    if (!coin) continue;
    coin->setParent(&gameObject(), true);
    coin->transform().localScale = glm::vec3(0.0f);
  }
  canstart = true;
}
