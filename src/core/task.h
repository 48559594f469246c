#pragma once
// One task: counts one kind of event up to a target, then pays gold and experience once, or
// restarts with a doubled target and reward when it repeats (nextTaskid 1).
#include <string>

#include "core/enums.h"

class Task {
 public:
  int id = 0;  // also the key of the task's icon
  std::string name;
  std::string des;
  int count = 0;          // progress so far
  int completecount = 1;  // target, above 0
  int rewardgold = 0;
  int rewardxp = 0;
  bool accept = false;  // active; set by the shipped table only
  bool compeleted = false;
  bool getreward = false;  // reward taken for good; a repeating task never sets it
  int nextTaskid = 0;      // 1: repeats
  TaskType tasktype = TaskType::Win;

  bool operator==(const Task&) const = default;

  // count / completecount, 0..1 for a valid task.
  float fillamount() const;

  // Adds progress; on reaching the target clamps to it, marks the task completed and shows the
  // task-complete banner. Does not save.
  void GetCount(int num);

  // Pays the player (experience, then gold) when completed, active and not yet paid; a repeating
  // task restarts at 0 with target and reward doubled, any other is closed. Saves the profile.
  void GetReward();
};
