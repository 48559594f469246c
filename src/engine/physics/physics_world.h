#pragma once
// The physics world of one engine, on Bullet. Made on demand (the first Collider or Rigidbody
// that wakes creates it) and stepped from the engine's physics phase, once per 0.02 s fixed step
// of scaled time, so a time scale of 0 stops it and 1.2 speeds it up.
//
// One fixed step:
//   1. bodies whose object was destroyed this frame leave the world; edited colliders and bodies
//      are rebuilt; Transforms moved by code (and every kinematic or static one) are copied in;
//   2. velocities are integrated here (gravity, forces, drag: see rigidbody.h), not by Bullet;
//   3. Bullet takes exactly one 0.02 s step: contacts, swept collision, solver, motion;
//   4. dynamic poses and velocities are copied back to the Transforms and bodies;
//   5. contacts found in the step are deduplicated per pair and the new touches dispatched as
//      OnCollisionEnter / OnTriggerEnter to every component of both objects. A pair that stays
//      in contact fires no more until it separates and touches again.
// A handler may destroy or deactivate either object: from that moment the body sends and
// receives no more contacts, and it collides with nothing in the next step.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace eng {

class Engine;
class Collider;
class Rigidbody;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& of(Engine& engine);

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(const glm::vec3& g) { gravity_ = g; }

  // Layers 0..31. Ignored pairs never touch (a ball held in a hand, say).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const;

  // One fixed step of `dt` seconds (the engine passes 0.02).
  void step(float dt);

  // Collision objects in Bullet's world at the moment.
  int bodyCount() const;
  long long stepCount() const { return steps_; }

  // ---- called by the components as they enter and leave the world
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void rigidbodyEnabled(Rigidbody& b);
  void rigidbodyDisabled(Rigidbody& b);

 private:
  struct Impl;
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  int hook_ = 0;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t ignoreMask_[32] = {};
  long long steps_ = 0;
};

}  // namespace eng
