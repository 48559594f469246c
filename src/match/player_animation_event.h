#pragma once
// The player's strokes and serve: starts stroke animations from the buttons, and at a stroke's
// hit frame (NormalHitEvent) pays its stamina and hands it to the shuttlecock. Also produces and
// holds the player's serve shuttlecock after the serve countdown.
#include <string_view>

#include "core/enums.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/scene/component.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng
class BadmintonballController;

class PlayerAnimationEvent : public eng::Component, public eng::AnimationEventReceiver {
 public:
  eng::Animator* anim = nullptr;
  static inline PlayerAnimationEvent* _instance = nullptr;
  HitType hittype = HitType::LightHit;               // the stroke being played
  BadmintonballController* badcontroller = nullptr;  // cleared when that shuttlecock goes
  float servalballtimer = 0;                         // seconds until the serve shuttlecock appears
  eng::GameObject* controllerGO = nullptr;           // "UI/PlayerControllerUI"
  eng::GameObject* pausebtnGO = nullptr;             // "UI/PauseBtn"
  eng::Transform* hitpos = nullptr;                  // the racket point

  ~PlayerAnimationEvent() override;
  void Awake() override;
  void Update() override;
  void OnAnimationEvent(std::string_view name) override;

  void PlayHitAnim(HitType ht);
  bool HitAnimationIsPlay() const;
  void NormalHitEvent();

  // Forgets a shuttlecock that is going away.
  void Forget(const BadmintonballController* ball);

 private:
  double serveTimer_ = 0;  // servalballtimer summed in double (MatchRulesCommon::kTimerEpsilon)
};
