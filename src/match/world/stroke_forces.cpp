/*
 * Picks a force and the two ends of its factor from the shuttlecock's z and the striker's technic,
 * and turns an aim point into a force.
 */
#include "match/world/stroke_forces.h"

namespace StrokeForces {

Row PlayerGround(HitType ht, float z, float T) {
  if (ht == HitType::HardHit) {
    if (z < -5.5f) return {{0, 400, 250}, {1.0f, 1.0f + T / 800.0f}};
    return {{0, 350, 200}, {1.0f, 1.07f}};
  }
  if (z < -7.0f) return {{0, 300, 300}, {1.0f, 1.0f + T / 500.0f}};
  // At T = 60 the factor spans 0.9 to 1.02.
  if (z > -7.0f && z < -5.5f) return {{0, 300, 300}, {1.0f - T / 600.0f, 0.9f + T / 500.0f}};
  return {{0, 300, 231}, {1.0f - T / 500.0f, 0.95f + T / 500.0f}};
}

Row EnemyGround(float z, float Te, float Tt) {
  if (z > kEnemyBackCourtZ) return {{0, 400, -250}, {1.0f - Te / 600.0f, 1.0f + Te / 1300.0f}};
  return {{0, 300, -230}, {1.0f - Tt / 600.0f, 1.0f + Tt / 1000.0f}};
}

glm::vec3 Toward(const glm::vec3& from, const glm::vec3& aim, float magnitude) {
  const glm::vec3 d = aim - from;
  const float len = glm::length(d);
  // Normalising a near-zero vector would blow up.
  if (len < 1e-6f) return {0.0f, 0.0f, magnitude};
  return d / len * magnitude;
}

}  // namespace StrokeForces
