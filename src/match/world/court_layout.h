#pragma once
// Where everything of the match scene stands, in one place so it can be retuned together.
// Court frame: metres, y up, the court along z; the player's half at negative z, the net near
// z = -2, the opponent's half up to about z = 4.81. The roles play on the line x = kRoleLineX,
// which is also the court's centre line; the side-on camera looks along -x from +x.
#include <glm/glm.hpp>

namespace CourtLayout {

// ---- the court (lines are 4 cm wide; a line belongs to the court it bounds)
inline constexpr float kRoleLineX = 1.96f;  // the roles' and the jump strokes' x
inline constexpr float kCentreX = kRoleLineX;
inline constexpr float kNetZ = -2.0f;
inline constexpr float kPlayerBaselineZ = -8.671f;  // outer edge of the player's baseline
inline constexpr float kOpponentBaselineZ = 4.812f;
inline constexpr float kLineWidth = 0.04f;
inline constexpr float kDoublesHalfWidth = 3.05f;  // centre to the outer edge of a side line
inline constexpr float kSinglesHalfWidth = 2.59f;
inline constexpr float kShortServiceFromNet = 1.98f;
inline constexpr float kLongServiceFromBaseline = 0.76f;  // doubles long service line
inline constexpr float kLineLift = 0.006f;                // lines float this far over the floor
inline constexpr float kCourtMargin = 2.2f;               // court-coloured floor beyond the lines

// ---- the net
inline constexpr float kNetTop = 1.55f;        // at the posts and along the collider
inline constexpr float kNetDepth = 0.76f;      // height of the mesh part of the net
inline constexpr float kNetThickness = 0.04f;  // collider along z
inline constexpr float kPostRadius = 0.03f;

// ---- the arena around the court
inline constexpr float kHallHalfWidth = 15.0f;   // along x from the court centre
inline constexpr float kHallHalfLength = 20.0f;  // along z from the court centre
inline constexpr float kHallHeight = 12.0f;
inline constexpr float kHallCentreZ = -1.93f;  // midway between the baselines

// ---- the roles
inline constexpr float kPlayerHomeZ = -6.0f;
inline constexpr float kEnemyHomeZ = 2.0f;
inline constexpr float kRoleScale = 1.1f;  // the models are drawn a little taller than life
// The held serve shuttlecock, in the role's own frame (y up, z ahead, x to its right side):
// inside the player's hit window (1 < y <= 3, -0.7 < z < 1.2).
inline constexpr glm::vec3 kServeBallLocal{-0.12f, 1.08f, 0.42f};

// ---- the camera (side-on: looks along -x, +z to the right of the screen)
inline constexpr glm::vec3 kCameraPosition{kRoleLineX + 8.6f, 3.0f, kHallCentreZ};
inline constexpr glm::vec3 kCameraEuler{6.0f, -90.0f, 0.0f};  // pitch, yaw, roll in degrees
inline constexpr float kCameraFieldOfView = 60.0f;

// ---- the practice feeder, on the far side at racket height
inline constexpr glm::vec3 kFeederPosition{kRoleLineX, 2.0f, 3.0f};

}  // namespace CourtLayout
