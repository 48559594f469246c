/*
 * Builds a plane facing local up through the origin; the body's pose places and tilts it.
 */
#include "engine/physics/plane_collider.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

std::unique_ptr<btCollisionShape> PlaneCollider::makeShape(const glm::vec3&) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
}

void PlaneCollider::describe(std::vector<float>& out) const { out.push_back(4.0f); }

}  // namespace eng
