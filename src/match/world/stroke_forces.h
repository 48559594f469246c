#pragma once
// The forces the strokes give the shuttlecock, as the match rules state them: world newtons
// applied over one 0.02 s physics step after the velocity has been zeroed. The debug keys of the
// match scene and the flight calibration both read them from here.
#include <glm/glm.hpp>

#include "core/enums.h"

namespace StrokeForces {

// U(min, max): a uniform factor; min may exceed max (the draw then lies between them).
struct Factor {
  float min, max;
  float mid() const { return 0.5f * (min + max); }
};

struct Row {
  glm::vec3 force;
  Factor factor;
};

// ---- the player's strokes
// Light and hard ground strokes by the shuttlecock's z at the stroke; T is the player's
// truetechnic (0..125). A light stroke from exactly z = -7 takes the last row.
Row PlayerGround(HitType ht, float z, float truetechnic);
inline constexpr glm::vec3 kPlayerJumpAim{1.96f, 1.12106f, 4.3f};
inline constexpr float kJumpMagnitude = 800;
inline constexpr float kWeightMagnitude = 1000;  // the weight-ball skill and SuperJumpHit

// ---- the opponent's strokes
// Ground returns: beyond z 1.5 (its back court) with its raw technic Te, otherwise with its
// truetechnic Tt.
Row EnemyGround(float z, float technic, float truetechnic);
inline constexpr float kEnemyBackCourtZ = 1.5f;
inline constexpr glm::vec3 kEnemyJumpAim{1.96f, 3.0f, -4.74f};
inline constexpr glm::vec3 kEnemyServe{0, 342, -200};

// ---- the practice feeder: (0, c, -d), c a whole number in 300..499, d in 280..329
inline constexpr int kFeederUpMin = 300, kFeederUpEnd = 500;      // end exclusive
inline constexpr int kFeederBackMin = 280, kFeederBackEnd = 330;
inline glm::vec3 Feeder(int c, int d) { return {0.0f, static_cast<float>(c), -static_cast<float>(d)}; }

// ---- the drop skill, applied to the body after zeroing the velocity
inline constexpr glm::vec3 kPlayerDrop{0, -400, 600};   // (0, -200, 300) x 2
inline constexpr glm::vec3 kEnemyDrop{0, -300, -450};   // (0, -200, -300) x 1.5

// `magnitude` along the unit vector from `from` toward `aim`; straight along +z when the two
// coincide.
glm::vec3 Toward(const glm::vec3& from, const glm::vec3& aim, float magnitude);

}  // namespace StrokeForces
