#pragma once
// The computer opponent's controller: serves, returns home, chases the shuttlecock and chooses a
// stroke by rank. Its strokes are animation events (NormalHitEvent) that hand the stroke to the
// shuttlecock. The decisions are EnemyRules'.
#include <string_view>

#include "core/enums.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/scene/component.h"
#include "match/rules/match_rules_common.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
class BadmintonballController;

class EnemyAI : public eng::Component, public eng::AnimationEventReceiver {
 public:
  EnemyState enemyState = EnemyState::FindBallAndHit;
  eng::Animator* anim = nullptr;
  BadmintonballController* targetball = nullptr;  // cleared when that shuttlecock goes
  float movespeed = 3;                            // home-return speed factor (the speed skill sets 6)
  Countdown donothingtimer{2};                    // seconds from a serve assignment to the serve shuttlecock
  Countdown waitservetimer{3};                    // seconds from the serve shuttlecock to the serve swing
  // The opponent may still choose a stroke for the incoming shuttlecock.
  static inline bool canhit = true;
  bool serveball = true;  // a serve is pending
  static inline EnemyAI* enemy = nullptr;
  HitType hittype = HitType::LightHit;
  Cooldown readiness{0.3f};  // nocd (ready) and cdtimer (its cooldown)
  bool canjumphit = false;
  int successhitcount = 0;           // returns since the last forced miss
  eng::Transform* hitpos = nullptr;  // the racket point

  ~EnemyAI() override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnAnimationEvent(std::string_view name) override;

  bool nocd() const { return readiness.nocd(); }
  void ChangeState(EnemyState state);
  void NormalHitEvent();
  void SuperHitPauseEvent() {}
  void SkillBallAnimEvent() {}
  void MoveAndHit();

  // Stops the chase of a shuttlecock that is going away.
  void Forget(const BadmintonballController* ball);

 private:
  void MoveAlongZ(float dz);
};
