#pragma once
#include <vector>

#include "engine/scene/engine.h"

// The menu scene's object tree, built in steps so that the loading bar can follow the load:
// the canvas and its screens, the 3D view with the player's role, then the controllers.
std::vector<eng::Engine::BuildStep> StartMenuSceneSteps();
// Asks for every sprite the menu scene's canvas uses, so they can be drawn ahead of the scene
// (see eng::art::preloadSprites).
void AskStartMenuSprites();
