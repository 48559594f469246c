#pragma once
// Builds the match scene's HUD under its UI canvas: score board, countdown, VS banner, pause
// button, game banner, out-of-limit notice, hit flash, ribbons, stamina warnings, and the
// pause dialog, continue offer and outcome panel, each with its component wired.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

void BuildMatchOverlays(eng::Engine& engine, eng::GameObject& uiRoot);
