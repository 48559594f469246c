/*
 * Checks the life of a task: progress, completion, reward, and then either a restart or a final
 * close. Progress comes in through GetCount on one task, or through GetTaskCount, which picks the
 * matching tasks of the shared player profile. GetReward pays into that same profile and saves it,
 * so the tests that reach it use a fixture with its own player and data folder.
 */
#include <gtest/gtest.h>

#include "core/main_menu_player_info.h"
#include "engine/io/paths.h"
#include "save/profile_test_support.h"

using profiletest::GlobalsGuard;
using profiletest::RecordingBanner;

namespace {

// Leaves tasktype, compeleted and getreward at their defaults; the tests below rely on that
// default type being counted as Win. A next of 1 makes the task repeat after its reward, while
// other values let it close.
Task makeTask(int count, int target, int gold = 100, int xp = 50, int next = 0) {
  Task t;
  t.id = 1001;
  t.count = count;
  t.completecount = target;
  t.rewardgold = gold;
  t.rewardxp = xp;
  t.accept = true;
  t.nextTaskid = next;
  return t;
}

TEST(TaskProgress, GetCountClampsAtTheTargetAndShowsTheBannerOnceOnCompletion) {
  GlobalsGuard guard;
  RecordingBanner banner;
  struct Case {
    int count, target, add, expectedCount;
    bool completed;
  };
  // 8 + 5 = 13 is cut to 10, 8 + 2 lands exactly on the target and also completes, and 8 + 1 = 9
  // stays open without a banner.
  const Case cases[] = {{8, 10, 5, 10, true}, {8, 10, 2, 10, true}, {8, 10, 1, 9, false}, {0, 1, 1, 1, true}};
  for (const Case& c : cases) {
    banner.shown.clear();
    Task t = makeTask(c.count, c.target);
    t.GetCount(c.add);
    EXPECT_EQ(t.count, c.expectedCount);
    EXPECT_EQ(t.compeleted, c.completed);
    EXPECT_EQ(banner.shown.size(), c.completed ? 1u : 0u);
    EXPECT_FLOAT_EQ(t.fillamount(), float(c.expectedCount) / float(c.target));
  }
}

// Integer division would turn 1/3 and 9/10 into 0, so the ratio has to be taken in floating point.
TEST(TaskProgress, FillAmountIsAFloatingPointRatio) {
  EXPECT_FLOAT_EQ(makeTask(1, 3).fillamount(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(makeTask(9, 10).fillamount(), 0.9f);
  EXPECT_FLOAT_EQ(makeTask(0, 7).fillamount(), 0.0f);
}

class TaskWithPlayer : public ::testing::Test {
 protected:
  GlobalsGuard guard;
  profiletest::TempFolder folder;
  void SetUp() override {
    MainMenuPlayerInfo::playerinfo = std::make_shared<RoleInfoClass>(profiletest::freshProfile());
    eng::io::setDataFolder(folder.path());
  }
  RoleInfoClass& player() { return *MainMenuPlayerInfo::playerinfo; }
  // The reference points into the player's list and is valid until that list is resized. An
  // unknown id fails the test but still needs something to return, hence the first task, which
  // requires a list that is not empty.
  Task& task(int id) {
    for (Task& t : *player().playertasklist)
      if (t.id == id) return t;
    ADD_FAILURE() << "no task " << id;
    return player().playertasklist->front();
  }
};

TEST_F(TaskWithPlayer, GetTaskCountAdvancesOnlyActiveOpenTasksOfThatTypeOnThePlayersProfile) {
  RecordingBanner banner;
  std::vector<Task>& tasks = *player().playertasklist;
  tasks.resize(4);
  tasks[0] = makeTask(0, 5);  // counts
  tasks[1] = makeTask(0, 5);  // inactive
  tasks[1].accept = false;
  tasks[2] = makeTask(5, 5);  // completed, reward waiting
  tasks[2].compeleted = true;
  tasks[3] = makeTask(0, 5);  // other type
  tasks[3].tasktype = TaskType::HitBall;
  RoleInfoClass computer;  // called on another record: still the player's tasks
  computer.GetTaskCount(TaskType::Win, 2);
  EXPECT_EQ(tasks[0].count, 2);
  EXPECT_EQ(tasks[1].count, 0);
  EXPECT_EQ(tasks[2].count, 5);
  EXPECT_EQ(tasks[3].count, 0);
  EXPECT_TRUE(banner.shown.empty());
  // 2 + 3 = 5 reaches the target of the first task, so this call is the one that completes it and
  // shows the banner.
  player().GetTaskCount(TaskType::Win, 3);
  EXPECT_TRUE(tasks[0].compeleted);
  EXPECT_EQ(banner.shown.size(), 1u);
  player().GetTaskCount(TaskType::Win, 3);  // completed now: no further progress, no second banner
  EXPECT_EQ(banner.shown.size(), 1u);
}

TEST_F(TaskWithPlayer, RepeatingTaskRewardRestartsWithDoubledTargetAndRewardAndSaves) {
  Task& t = task(1001);
  ASSERT_EQ(t.nextTaskid, 1);
  t = makeTask(10, 10, 100, 50, 1);
  t.id = 1001;
  t.tasktype = TaskType::Win;
  t.compeleted = true;
  player().gold = 7;
  player().xp = 3;
  // The reward is paid at its old value before it doubles: gold 7 + 100 = 107 and xp 3 + 50 = 53,
  // and only then do target 10, gold 100 and xp 50 become 20, 200 and 100. Both flags end up
  // false, so the task can be earned again.
  t.GetReward();
  EXPECT_EQ(player().gold, 107);
  EXPECT_EQ(player().xp, 53);
  EXPECT_EQ(std::tie(t.count, t.completecount, t.rewardgold, t.rewardxp), std::make_tuple(0, 20, 200, 100));
  EXPECT_FALSE(t.compeleted);
  EXPECT_FALSE(t.getreward);

  // The reward reached the disk with the profile.
  auto saved = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(saved.profile);
  EXPECT_EQ(saved.profile->gold, 107);
  for (const Task& s : *saved.profile->playertasklist)
    if (s.id == 1001) {
      EXPECT_EQ(std::tie(s.count, s.completecount, s.rewardgold), std::make_tuple(0, 20, 200));
    }
}

TEST_F(TaskWithPlayer, OneTimeTaskClosesAndNeverPaysOrProgressesAgain) {
  Task& t = task(1003);
  ASSERT_NE(t.nextTaskid, 1);
  t.GetCount(t.completecount);
  ASSERT_TRUE(t.compeleted);
  const int gold = player().gold;
  t.GetReward();
  EXPECT_TRUE(t.getreward);
  EXPECT_EQ(player().gold, gold + t.rewardgold);
  // The first call set getreward, and that flag makes this one pay nothing.
  t.GetReward();
  EXPECT_EQ(player().gold, gold + t.rewardgold);
  player().GetTaskCount(t.tasktype, 1);
  EXPECT_EQ(t.count, t.completecount);
}

TEST_F(TaskWithPlayer, RewardNeedsACompletedActiveUnpaidTask) {
  struct Case {
    bool compeleted, accept, getreward;
  };
  // Each case breaks exactly one of the three conditions, so none of them can be dropped from
  // GetReward unnoticed.
  const Case refused[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const Case& c : refused) {
    Task t = makeTask(10, 10);
    t.compeleted = c.compeleted;
    t.accept = c.accept;
    t.getreward = c.getreward;
    const Task before = t;
    const int gold = player().gold, xp = player().xp;
    t.GetReward();
    EXPECT_EQ(t, before);
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(player().xp, xp);
  }
  // The folder starts without a profile, so a refused reward must not have saved one either.
  EXPECT_FALSE(std::filesystem::exists(folder.file(ProfileFile::kFileName)));
}

// Doubling 1500000000 gives 3000000000, more than an int can hold, so target and reward both stop
// at 2147483647. A wrapped target would be negative.
TEST_F(TaskWithPlayer, DoublingSaturatesRatherThanWrapping) {
  Task t = makeTask(1500000000, 1500000000, 1500000000, 1, 1);
  t.compeleted = true;
  t.GetReward();
  EXPECT_EQ(t.completecount, 2147483647);
  EXPECT_EQ(t.rewardgold, 2147483647);
}

}  // namespace
