#pragma once
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r) : radius(r) {}

  float radius = 0.5f;  // metres, scaled by the largest axis of the object's scale

  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  void describe(std::vector<float>& out) const override;
  float inscribedRadius(const glm::vec3& scale) const override;
};

}  // namespace eng
