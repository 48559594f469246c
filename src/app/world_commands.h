#pragma once
class GameApp;

// The world's driver commands: `load SCENE [MODE]`, `show ConfirmAppRate` (the rating dialog,
// which no control of the game opens) and `debugkeys on|off`.
void RegisterWorldDriverCommands(GameApp& app);
