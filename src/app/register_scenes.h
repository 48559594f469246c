#pragma once
class GameApp;

// Registers every scene's builder with the engine and the game's driver commands and state.
void RegisterGameScenes(GameApp& app);
// Process-wide statics of the scene controllers, back to their start values.
void ResetSceneStatics();
