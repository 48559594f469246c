#pragma once
// A body moved by the physics world. Velocity is integrated by the world once per 0.02 s fixed
// step of scaled time:
//   v += (gravity + accumulated force / mass + accumulated acceleration) * dt
//   v *= 1 / (1 + drag * dt)        (angular velocity likewise with angularDrag)
// then Bullet resolves contacts and moves the body, and the pose is written to the Transform.
// A Transform moved by code teleports the body before the next step; kinematic bodies always
// follow their Transform. Bodies never sleep (a scene holds a handful of them).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace eng {

class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons: v += F * dt / mass in the next fixed step
  Acceleration,    // m/s^2: v += a * dt in the next fixed step, whatever the mass
  Impulse,         // newton-seconds: v += F / mass now
  VelocityChange,  // m/s: v += F now
};

// Axes locked in world space.
struct RigidbodyConstraints {
  enum : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;          // kg
  float drag = 0.0f;          // 1/s, see the formula above
  float angularDrag = 0.05f;  // 1/s
  bool useGravity = true;
  // Moved only by its Transform; pushes dynamic bodies, is pushed by nothing.
  bool isKinematic = false;
  // Swept collision: a fast, small body (a ball in flight) stops at a thin obstacle instead of
  // stepping through it. The swept sphere comes from the collider.
  bool continuous = false;
  unsigned constraints = RigidbodyConstraints::None;

  glm::vec3 velocity() const { return velocity_; }
  void setVelocity(const glm::vec3& v) { velocity_ = v; }
  glm::vec3 angularVelocity() const { return angularVelocity_; }  // radians per second, world axes
  void setAngularVelocity(const glm::vec3& w) { angularVelocity_ = w; }

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  // The body's pose is its object's world pose.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 force_{0.0f};         // accumulated until the next step, newtons
  glm::vec3 acceleration_{0.0f};  // accumulated until the next step, m/s^2
};

}  // namespace eng
