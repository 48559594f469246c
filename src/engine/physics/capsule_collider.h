#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A cylinder with hemispherical ends along one local axis.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float r, float h, int axis = 1) : radius(r), height(h), direction(axis) {}

  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included; never less than 2 * radius
  int direction = 1;    // 0 = x, 1 = y, 2 = z

  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  void describe(std::vector<float>& out) const override;
  float inscribedRadius(const glm::vec3& scale) const override;

 private:
  void scaled(const glm::vec3& scale, float& r, float& h) const;
};

}  // namespace eng
