#pragma once
#include "engine/physics/collider.h"

namespace eng {

// An infinite static plane through the object's position (plus centre), facing the object's up
// axis: the ground. A Rigidbody on the same object is treated as kinematic.
class PlaneCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  void describe(std::vector<float>& out) const override;
  float inscribedRadius(const glm::vec3&) const override { return 0.0f; }
  bool isPlane() const override { return true; }
};

}  // namespace eng
