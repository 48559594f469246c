/*
 * Sizes a Bullet sphere and an inscribed radius from one radius and the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace eng {
namespace {
float largest(const glm::vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
  return std::make_unique<btSphereShape>(radius * largest(scale));
}

void SphereCollider::describe(std::vector<float>& out) const {
  out.push_back(1.0f);
  out.push_back(radius);
}

float SphereCollider::inscribedRadius(const glm::vec3& scale) const { return radius * largest(scale); }

}  // namespace eng
