#pragma once
#include <vector>

#include "engine/scene/engine.h"

// The menu scene's object tree, built in steps so that the loading bar can follow the load:
// the canvas and its screens, the 3D view with the player's role, then the controllers.
std::vector<eng::Engine::BuildStep> StartMenuSceneSteps();
