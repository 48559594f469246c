#pragma once
// The player's role walks forward and back along the court from the move buttons and the
// "Horizontal" axis (keyboard or pad); a stroke animation stops it, tiredness slows it.
#include "engine/scene/component.h"

namespace eng {
class Animator;
}

class PlayerMove : public eng::Component {
 public:
  static inline float movespeed = 3;  // base forward speed, metres per second (speed skill: 6)
  float horizontal = 0;               // this frame's move input, -1..1
  float truespeed = 0;                // forward speed this frame
  float backspeed = 0;                // backward speed this frame
  eng::Animator* anim = nullptr;

  static inline PlayerMove* _instance = nullptr;

  ~PlayerMove() override;
  void Awake() override;
  void Update() override;
};
