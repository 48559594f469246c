#pragma once
// Puts the match components on the match scene the world builder made: the referee, the roles'
// controllers, the feeder, the HUD panels and the on-screen controls under the canvas root "UI",
// and the controller on every new shuttlecock (through the object templates' setup steps).
//
// Expects: the objects tagged "Player" and "Enemy" (each with an Animator, a child "ServeBallPos"
// and a racket point "hitpos"), the camera with "CameraSnake", the HUD canvas root "UI", the
// feeder point "BallFeeder"; the court sets "BattleScene" and "TraingScene" come as arguments.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// `battleSet` and `trainingSet` are the scene's two court sets, which the referee shows and hides
// by mode (either may be absent).
void SetupMatchComponents(eng::Engine& engine, eng::GameObject* battleSet = nullptr,
                          eng::GameObject* trainingSet = nullptr);
// Registers the shuttlecock controller on the two shuttlecock templates (idempotent).
void RegisterMatchPrefabSetups();
// Every process-wide static of the match components back to its start value (a new process).
void ResetMatchStatics();
