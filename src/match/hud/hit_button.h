#pragma once
// An on-screen stroke button: a press starts that stroke's animation, at most once per 0.3 s.
#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "match/rules/match_rules_common.h"

class HitButton : public eng::Component, public eng::ui::PointerDownHandler {
 public:
  HitType hittype = HitType::LightHit;

  bool nocd() const { return cooldown_.nocd(); }
  float cdtimer() const { return cooldown_.cdtimer(); }

  void Update() override;
  void OnPointerDown(const eng::ui::PointerEventData& e) override;
  // The same action without a pointer (keys, pad, the bot).
  void Press();

 private:
  Cooldown cooldown_{0.3f};
};
