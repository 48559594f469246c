#pragma once
// Base of the collision shapes. A collider on an object without a Rigidbody is a static (or
// moved-by-code) obstacle; with a Rigidbody on the same object it is that body's shape. Several
// colliders on one object form one compound body. Fields may be changed at any time: the world
// picks the change up before its next fixed step. Sizes are metres, scaled by the object's scale.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

class btCollisionShape;

namespace eng {

class PhysicsWorld;

class Collider : public Component {
 public:
  glm::vec3 center{0.0f};  // offset of the shape in the object's local frame, metres
  // A trigger reports OnTriggerEnter and pushes nothing.
  bool isTrigger = false;
  // 0..31; pairs of layers can be told not to collide (PhysicsWorld::ignoreLayerCollision). An
  // object with several colliders uses the first one's layer.
  int layer = 0;
  float friction = 0.5f;
  float bounciness = 0.0f;  // restitution, 0 (dead) .. 1

  void OnEnable() override;
  void OnDisable() override;

  // ---- used by the physics world
  virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
  // Shape parameters in a flat list, so the world notices edits without setters.
  virtual void describe(std::vector<float>& out) const = 0;
  // Radius of a sphere that fits inside the shape: the swept sphere of continuous collision.
  virtual float inscribedRadius(const glm::vec3& scale) const = 0;
  // Planes are infinite and can only be static.
  virtual bool isPlane() const { return false; }
  void describeCommon(std::vector<float>& out) const;
};

}  // namespace eng
