#pragma once
// The shuttlecock as an object template: what "Prefabs/Badmintonball" (the real one) and
// "Prefabs/BadmintonballClone" (a decoy of the clone skill) are made of.
//
//   <root> "Badmintonball" / "BadmintonballClone", tag "Ball"
//     Rigidbody (swept collision, rotation frozen), SphereCollider, ShuttleAerodynamics,
//     TrailRenderer (0.7 s), ShuttleShadow
//     "Model"   the cork and feather skirt; the cork (the nose) points along local -z
//     "Shadow"  the floor blob (made by ShuttleShadow)
//
// The flight numbers below are chosen so that the stroke forces of the match rules land where a
// player expects (see the calibration test): a force F applied over one 0.02 s step changes the
// velocity by F x 0.02 / kMass.
#include "core/enums.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace ShuttleTemplate {

inline constexpr const char* kRealPath = "Prefabs/Badmintonball";
inline constexpr const char* kClonePath = "Prefabs/BadmintonballClone";
inline constexpr const char* kRealName = "Badmintonball";
inline constexpr const char* kCloneName = "BadmintonballClone";
inline constexpr const char* kTag = "Ball";

// Mass and air drag together give the flight its shape. A real shuttle falls at 6.3 to 7 m/s
// (a deceleration of g at that speed is an air drag of about 0.2 per metre) and its path is far
// from a parabola: fast off the racket, slowing hard, the last third steep. The match's strokes
// are fixed forces, so a lighter body starts faster and a draggier one stops sooner. kAirDrag
// 0.10 (terminal speed 9.9 m/s) with kMass 0.75 (a clear leaves at about 13 m/s) is about the
// most drag that keeps every stroke landing in its band (calibration test, which also pins the
// shape): a clear sheds over a third of its forward speed in the first 0.5 s and comes down at
// 75 degrees or more. More drag (0.12 with 0.7 kg was tried) shortens the opponent's deep
// returns to the player's front service line. A real shuttle's terminal speed would need clears leaving at over 30 m/s,
// and then the weak and strong factors of each stroke row would land almost on the same spot.
// (The earlier light-ball numbers, 0.9 kg and 0.05 per metre, kept 82% after 0.5 s.)
inline constexpr float kMass = 0.75f;     // kg
inline constexpr float kDrag = 0.0f;      // the body's linear drag, 1/s
inline constexpr float kAirDrag = 0.10f;  // ShuttleAerodynamics, 1/m
// How fast the model turns cork-first into the flight (ShuttleAerodynamics): 18 per second
// brings it round within 10 frames, so a lob noses over at its apex and a struck shuttlecock
// flips over just off the racket.
inline constexpr float kTurnOverRate = 18.0f;  // 1/s
inline constexpr float kRadius = 0.05f;      // the collider, metres
inline constexpr float kTrailTime = 0.7f;    // seconds of trail in flight
inline constexpr float kTrailWidth = 0.12f;  // metres at the head
// The model is drawn larger than life (the collider is not) so it reads at the side camera's
// distance on a phone.
inline constexpr float kModelScale = 1.8f;

// Makes a new shuttlecock object at the origin (a root of the scene being built, else the
// active one).
eng::GameObject& Build(eng::Engine& engine, BallType type);

// Shared looks: every real shuttlecock uses one material, every decoy the other, whose alpha the
// clone skill animates (opaque, then fading to 0.1).
eng::MaterialPtr RealMaterial();
eng::MaterialPtr CloneMaterial();
eng::MeshPtr ModelMesh();

// The decoys' fade: fully opaque at once, held 0.2 s, then to alpha 0.1 over 1 s, on scaled
// time. Needs the app's tween system; without one the material is just left opaque.
void FlashCloneMaterial();

}  // namespace ShuttleTemplate

// The world's templates: "Prefabs/Badmintonball" and "Prefabs/BadmintonballClone".
void RegisterWorldPrefabs();
