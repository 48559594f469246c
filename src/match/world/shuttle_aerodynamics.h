#pragma once
// The air's pull on a flying shuttlecock: a deceleration of airDrag x |v| x v (the feathered
// skirt makes it grow with the square of the speed), added to the body before every fixed step.
// A smash slows hard and falls steeply; a slow lob is barely touched. Strokes still set the
// velocity outright, so this changes only the flight between them.
#include "engine/scene/component.h"

namespace eng {
class Rigidbody;
}

class ShuttleAerodynamics : public eng::Component {
 public:
  float airDrag = 0.05f;  // 1/m

  void Awake() override;
  void FixedUpdate() override;

 private:
  eng::Rigidbody* body_ = nullptr;
};
