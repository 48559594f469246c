#pragma once
class GameApp;

// The world's driver commands: `load SCENE [MODE]` and `debugkeys on|off`.
void RegisterWorldDriverCommands(GameApp& app);
