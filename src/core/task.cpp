/*
 * Counts progress to a target and pays out through the player's profile. GetCount sets the
 * completed flag that GetReward requires; GetReward then clears it for another round or closes the
 * task.
 */
#include "core/task.h"

#include <climits>

#include "core/main_menu_player_info.h"
#include "core/profile_hooks.h"

namespace {
// Saturates instead of overflowing, so a task repeated without end keeps a positive target.
int doubled(int v) { return v > INT_MAX / 2 ? INT_MAX : v * 2; }
}  // namespace

float Task::fillamount() const { return static_cast<float>(count) / static_cast<float>(completecount); }

void Task::GetCount(int num) {
  count += num;
  if (count >= completecount) {
    count = completecount;
    compeleted = true;
    ProfileHooks::ShowTaskComplete(*this);
  }
}

void Task::GetReward() {
  if (!compeleted || !accept || getreward) return;
  RoleInfoClass* player = MainMenuPlayerInfo::playerinfo.get();
  if (!player) return;
  player->GetXP(rewardxp);
  player->GetGold(rewardgold);
  if (nextTaskid == 1) {
    compeleted = false;
    count = 0;
    // A target of 5 paying 100 gold becomes 10 paying 200.
    completecount = doubled(completecount);
    rewardgold = doubled(rewardgold);
    rewardxp = doubled(rewardxp);
  } else {
    getreward = true;
  }
  // Saving comes last so that the payout and the task's new state are stored together.
  ProfileHooks::SavePlayer();
}
