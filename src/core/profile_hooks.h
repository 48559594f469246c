#pragma once
// The profile's and the tasks' calls out of core, to the layers above it: the menu's top bar, the
// task-complete banner, the profile file, and the rewarded video with its analytics row. The menu
// fills the table (InstallMenuHooks, menu/menu_hooks.h) and the app has it do so at start-up; a
// call whose hook is not set does nothing, so the records stay plain data where none is installed.
#include <functional>

class Task;

namespace ProfileHooks {

struct Hooks {
  std::function<void()> RefreshTopBar;                // gold, experience or trophies changed
  std::function<void(const Task&)> ShowTaskComplete;  // a task reached its target
  std::function<void()> SavePlayer;                   // writes the player's profile
  // Reports the request and starts a rewarded video whose gold follows the player's rank; the
  // gold is paid when the host reports the video watched.
  std::function<void()> RequestVideoForGold;
};

// The one table, filled once per process.
Hooks& hooks();

void RefreshTopBar();
void ShowTaskComplete(const Task& task);
void SavePlayer();
void RequestVideoForGold();

}  // namespace ProfileHooks
