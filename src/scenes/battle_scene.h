#pragma once
// The match scene "BattleScene", built in steps (the loading bar can follow them):
//   1. the world: texture tables "WorldTextures", the court, the two court sets "BattleScene"
//      (the arena) and "TraingScene" (the practice hall; the one the mode does not use is
//      hidden), the hall lights, the feeder point "BallFeeder", the shuttlecock templates;
//   2. the roles at their home positions: "Player" (tag "Player", RoleFeature) and "Enemy"
//      (tag "Enemy");
//   3. the side camera "Main Camera" (tag "MainCamera", CameraSnake), the HUD canvas root "UI",
//      the celebration confetti "Celebration" and the development keys;
//   4. the match: the opponent's record where none is ready, the match components, the HUD.
#include <vector>

#include "core/enums.h"
#include "engine/scene/engine.h"

std::vector<eng::Engine::BuildStep> BattleSceneSteps();

// True for the modes played in the practice hall (Practice, Toturial).
bool PlaysInTrainingHall(GameModel mode);
