/*
 * Each forwarding function tests its slot in the shared table first, because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "core/profile_hooks.h"

namespace ProfileHooks {

Hooks& hooks() {
  static Hooks h;
  return h;
}

void RefreshTopBar() {
  if (hooks().RefreshTopBar) hooks().RefreshTopBar();
}
void ShowTaskComplete(const Task& task) {
  if (hooks().ShowTaskComplete) hooks().ShowTaskComplete(task);
}
void SavePlayer() {
  if (hooks().SavePlayer) hooks().SavePlayer();
}
void RequestVideoForGold() {
  if (hooks().RequestVideoForGold) hooks().RequestVideoForGold();
}

}  // namespace ProfileHooks
