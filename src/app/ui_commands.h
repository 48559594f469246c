#pragma once
class GameApp;
// The driver's UI commands: click, press, release, type and dump, through the real event system.
void RegisterUiDriverCommands(GameApp& app);
