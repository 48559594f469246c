#pragma once
// The air's pull on a flying shuttlecock: a deceleration of airDrag x |v| x v (the feathered
// skirt makes it grow with the square of the speed), added to the body before every fixed step.
// A smash slows hard and falls steeply; a slow lob is barely touched. Strokes still set the
// velocity outright, so this changes only the flight between them.
//
// The skirt also turns the shuttlecock cork-first into the air stream. The body's own heading
// belongs to the match rules, so the turn is shown on the "Model" child only: each frame the
// model's nose (local -z) swings toward the direction of flight at turnOverRate (a fraction of
// the remaining angle per second, so about 95% of a turn takes 3 / turnOverRate seconds). A lob
// thus noses over within a few frames of its apex, as the real thing does.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace eng {
class Rigidbody;
class GameObject;
}  // namespace eng

class ShuttleAerodynamics : public eng::Component {
 public:
  float airDrag = 0.10f;       // 1/m (the template sets ShuttleTemplate::kAirDrag)
  float turnOverRate = 18.0f;  // 1/s (the template sets ShuttleTemplate::kTurnOverRate)

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // The world rotation whose nose (-z) points along v; identity-like for a still shuttlecock.
  static glm::quat NoseAlong(const glm::vec3& v);
  // One frame of the turn: from the model's world rotation toward `target`.
  static glm::quat TurnToward(const glm::quat& from, const glm::quat& target, float rate, float dt);

 private:
  eng::Rigidbody* body_ = nullptr;
  eng::GameObject* model_ = nullptr;
  bool following_ = false;  // the model has been turned since the body last moved
};
