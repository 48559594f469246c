#pragma once
// Points the HUD's referee table at the match scene's referee and roles, and the match's HUD
// hooks at the HUD's components. BuildMatchOverlays does both; the HUD controller clears the
// hooks when it goes.
void LinkHudToReferee();
void InstallMatchHudHooks();
void ClearMatchHudHooks();
