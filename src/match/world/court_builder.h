#pragma once
// The court both match modes share: the floor tagged "Ground" (an infinite plane collider at
// y = 0), the court mat with its white lines, and the net tagged "Net" (a thin box collider from
// the floor to the tape, so nothing passes under it) between two posts.
//
//   "Court"
//     "Ground"      tag "Ground", PlaneCollider; the hall floor and the court mat
//     "CourtLines"  every line, 4 cm wide, just over the mat
//     "Net"         tag "Net", BoxCollider; children "NetMesh", "NetTape", "PostNear", "PostFar"
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

struct CourtObjects {
  eng::GameObject* court = nullptr;
  eng::GameObject* ground = nullptr;
  eng::GameObject* lines = nullptr;
  eng::GameObject* net = nullptr;
};

CourtObjects BuildCourt(eng::Engine& engine);
