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

inline constexpr float kMass = 0.9f;         // kg
inline constexpr float kDrag = 0.0f;         // the body's linear drag, 1/s
inline constexpr float kAirDrag = 0.05f;     // ShuttleAerodynamics, 1/m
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
