#pragma once
// A spare copy of the drop skill's freeze and recovery of the time scale, with its own flag and
// step. Nothing in the match starts it; the scene may.
#include "engine/scene/component.h"
#include "match/rules/time_freeze.h"

class TimeController : public eng::Component {
 public:
  static inline bool timepause = false;           // recovering
  float addspeed = TimeFreeze::kDefaultAddSpeed;  // time scale per frame (scene-settable)

  static void StartTimePause();

  ~TimeController() override;
  void Awake() override;
  void Update() override;

 private:
  static inline TimeController* instance_ = nullptr;
  TimeFreeze freeze_;
};
