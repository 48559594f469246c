/*
 * Gathers forces and velocity changes for the world's next fixed step, and reads and writes pose
 * through the Transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += f;
      break;
    case ForceMode::Acceleration:
      acceleration_ += f;
      break;
    case ForceMode::Impulse:
      // An impulse of 10 on mass 2 adds 5 m/s at once; zero or negative mass adds nothing.
      velocity_ += mass > 0 ? f / mass : glm::vec3(0.0f);
      break;
    case ForceMode::VelocityChange:
      velocity_ += f;
      break;
  }
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
// The world compares poses before its next step, so a dynamic body teleports then and keeps its
// velocity.
void Rigidbody::setPosition(const glm::vec3& p) { transform().setPosition(p); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(const glm::quat& q) { transform().setRotation(q); }

void Rigidbody::OnEnable() { PhysicsWorld::of(engine()).rigidbodyEnabled(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = engine().findModule<PhysicsWorld>()) w->rigidbodyDisabled(*this);
}

}  // namespace eng
