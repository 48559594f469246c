#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps a collision margin inside the box; the default 4 cm would turn a 2 cm thin
  // wall inside out. A tenth of the thinnest half-extent keeps the box its true size.
  const float thinnest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(0.04f, std::max(0.0005f, thinnest * 0.1f)));
  return box;
}

void BoxCollider::describe(std::vector<float>& out) const { out.insert(out.end(), {2.0f, size.x, size.y, size.z}); }

float BoxCollider::inscribedRadius(const glm::vec3& scale) const {
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  return std::min({half.x, half.y, half.z});
}

}  // namespace eng
