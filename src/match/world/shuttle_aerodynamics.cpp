#include "match/world/shuttle_aerodynamics.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

void ShuttleAerodynamics::Awake() {
  body_ = gameObject().getComponent<eng::Rigidbody>();
  model_ = gameObject().find("Model");
}

void ShuttleAerodynamics::FixedUpdate() {
  if (!body_ || body_->isKinematic) return;
  const glm::vec3 v = body_->velocity();
  body_->AddForce(-airDrag * glm::length(v) * v, eng::ForceMode::Acceleration);
}

glm::quat ShuttleAerodynamics::NoseAlong(const glm::vec3& v) {
  // The model's nose is its -z; its up stays in the plane of flight (world x is the court's
  // across axis, and nothing flies along it).
  const glm::vec3 back = -glm::normalize(v);  // the model's +z
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), back);
  if (glm::dot(right, right) < 1e-6f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(back, right);
  return glm::quat_cast(glm::mat3(right, up, back));
}

glm::quat ShuttleAerodynamics::TurnToward(const glm::quat& from, const glm::quat& target, float rate, float dt) {
  const float t = 1.0f - std::exp(-rate * dt);
  return glm::normalize(glm::slerp(from, target, t));
}

void ShuttleAerodynamics::LateUpdate() {
  if (!model_ || !body_) return;
  const glm::vec3 v = body_->velocity();
  // Held for a serve or lying on the floor: the model keeps the heading it has.
  if (body_->isKinematic || glm::dot(v, v) < 0.25f) return;
  const glm::quat current = following_ ? model_->transform().rotation() : NoseAlong(v);
  const float dt = engine().time().deltaTime();
  const glm::quat world = TurnToward(current, NoseAlong(v), turnOverRate, dt);
  model_->transform().setRotation(world);
  following_ = true;
}
