#pragma once
// The menu's answers to what the layers below it ask of it: the profile's and the tasks' calls
// (core/profile_hooks.h: top bar, task banner, save, rewarded video) and the match's
// (match/match_to_menu.h: how the menu opens next, its name list). Installed once per process,
// before the first scene: the app does it when it registers the scenes, the tests' main before
// the first test. Installing again changes nothing.
void InstallMenuHooks();
