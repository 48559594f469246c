/*
 * Builds a Bullet capsule along axis 0, 1 or 2 (x, y, z), with both makeShape and inscribedRadius
 * taking their scaled size from scaled.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {

void CapsuleCollider::scaled(const glm::vec3& scale, float& r, float& h) const {
  const glm::vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  // The one radius follows the larger scale across the axis: scale (2, 1, 3) on axis 1 gives 3.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  r = radius * across;
  // Keeps the shaft in makeShape from going negative: radius 0.5 and height 0.6 at scale 1 give h
  // 1.0 and a shaft of 0.
  h = std::max(height * s[axis], 2.0f * r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
  float r = 0, h = 0;
  scaled(scale, r, h);
  const float shaft = h - 2.0f * r;  // Bullet measures the straight part only
  switch (std::clamp(direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, shaft);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, shaft);
    default:
      return std::make_unique<btCapsuleShape>(r, shaft);
  }
}

void CapsuleCollider::describe(std::vector<float>& out) const {
  out.insert(out.end(), {3.0f, radius, height, static_cast<float>(direction)});
}

float CapsuleCollider::inscribedRadius(const glm::vec3& scale) const {
  float r = 0, h = 0;
  scaled(scale, r, h);
  return r;
}

}  // namespace eng
