#pragma once
// Points the HUD's referee table at the match scene's referee and roles, and the match's HUD
// hooks at the HUD's components. The HUD controller does both when it wakes, which in a scene
// load is after the outgoing scene (and its controller) has gone; it clears both when it goes,
// only while it is still the current controller.
void LinkHudToReferee();
void InstallMatchHudHooks();
void ClearMatchHudHooks();
