// The play-time timer: the interstitial limit and the chest countdown with its stored minute.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/io_test_support.h"
#include "engine/io/pref_store.h"
#include "engine/scene/engine.h"
#include "services/game_timer.h"

namespace {

class PlayTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    GameTimer::ResetStatics();
    prefs = std::make_unique<eng::io::PrefStore>(folder.path());
    eng::io::PrefStore::setInstance(prefs.get());
  }
  void TearDown() override {
    engine.reset();
    eng::io::PrefStore::setInstance(nullptr);
    GameTimer::ResetStatics();
  }
  GameTimer& start() {
    engine = std::make_unique<eng::Engine>();
    engine->createObject("GameTimer").addComponent<GameTimer>();
    return *GameTimer::_instance;
  }
  void run(float s) {
    for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) engine->step(1.0f / 60.0f);
  }

  iotest::TempFolder folder;
  std::unique_ptr<eng::io::PrefStore> prefs;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(PlayTimer, InterstitialIsAllowedEveryFiftySecondsOfGameTime) {
  start();
  engine->time().setTimeScale(1.2f);  // a running match
  run(41.0f);
  EXPECT_FALSE(GameTimer::canplayinsert);
  run(1.0f);  // 42 s at 1.2 is 50.4 s of game time
  EXPECT_TRUE(GameTimer::canplayinsert);
  // While it is allowed the limit does not count; it restarts once the panel spends it.
  run(100.0f);
  GameTimer::canplayinsert = false;
  run(41.0f);
  EXPECT_FALSE(GameTimer::canplayinsert);
  run(1.0f);
  EXPECT_TRUE(GameTimer::canplayinsert);
}

TEST_F(PlayTimer, FreshInstallOffersTheChestAfterNineMinutesFiftyNineAndStoresEachMinute) {
  int refreshed = 0;
  GameTimer::UpdateCanGetRewardActive = [&] { ++refreshed; };
  start();
  EXPECT_EQ(GameTimer::min, 9);
  EXPECT_FLOAT_EQ(GameTimer::second, 59.0f);
  run(59.0f);
  EXPECT_EQ(GameTimer::min, 8);
  EXPECT_EQ(prefs->getInt("TimerMin"), 8);
  EXPECT_FLOAT_EQ(prefs->getFloat("TimerSecond"), 60.0f);
  run(9 * 60.0f - 0.5f);
  EXPECT_FALSE(GameTimer::cangetreward);
  run(1.0f);
  EXPECT_TRUE(GameTimer::cangetreward);
  EXPECT_EQ(refreshed, 1);

  GameTimer::_instance->Init();
  EXPECT_FALSE(GameTimer::cangetreward);
  run(1.0f / 60.0f);
  EXPECT_EQ(GameTimer::min, 9);
  EXPECT_FLOAT_EQ(GameTimer::second, 60.0f);
}

TEST_F(PlayTimer, AMatchAtTimeScaleOnePointTwoCountsTheChestDownFaster) {
  prefs->setInt("TimerMin", 4);
  prefs->setFloat("TimerSecond", 60.0f);
  start();
  engine->time().setTimeScale(1.2f);
  run(60.0f);  // 72 s of game time: one minute boundary and 48 s into the next
  EXPECT_EQ(GameTimer::min, 3);
  EXPECT_NEAR(GameTimer::second, 48.0f, 0.05f);
  EXPECT_EQ(prefs->getInt("TimerMin"), 3);
  // Paused (time scale 0) the countdown stands still.
  engine->time().setTimeScale(0);
  run(30.0f);
  EXPECT_NEAR(GameTimer::second, 48.0f, 0.05f);
}

TEST_F(PlayTimer, RestartResumesFromTheStoredMinute) {
  prefs->setInt("TimerMin", 4);
  prefs->setFloat("TimerSecond", 60.0f);
  start();
  EXPECT_EQ(GameTimer::min, 4);
  EXPECT_FLOAT_EQ(GameTimer::second, 60.0f);
  // A chest that was ready when the game closed is ready again at once.
  engine.reset();
  GameTimer::ResetStatics();
  prefs->setInt("TimerMin", -1);
  start();
  run(1.0f / 60.0f);
  EXPECT_TRUE(GameTimer::cangetreward);
}

}  // namespace
