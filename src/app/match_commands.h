#pragma once
class GameApp;

// The match's driver parts: the `autoplay on|off` command and the state's "game" section.
void RegisterMatchDriver(GameApp& app);
