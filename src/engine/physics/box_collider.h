#pragma once
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& s) : size(s) {}

  glm::vec3 size{1.0f};  // full edge lengths along the object's local axes, metres

  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  void describe(std::vector<float>& out) const override;
  float inscribedRadius(const glm::vec3& scale) const override;
};

}  // namespace eng
