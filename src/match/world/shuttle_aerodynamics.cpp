#include "match/world/shuttle_aerodynamics.h"

#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

void ShuttleAerodynamics::Awake() { body_ = gameObject().getComponent<eng::Rigidbody>(); }

void ShuttleAerodynamics::FixedUpdate() {
  if (!body_ || body_->isKinematic) return;
  const glm::vec3 v = body_->velocity();
  body_->AddForce(-airDrag * glm::length(v) * v, eng::ForceMode::Acceleration);
}
