/*
 * Starts coroutines on a component and steps the engine in frames of 1/60 s to see when, or
 * whether, they resume. Each routine waits for a given time and then raises a counter on its
 * owner. Waits advance with scaled time, and deactivating or destroying the object drops the
 * routine while disabling the component does not.
 */
#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace {

struct Owner : eng::Component {
  int fired = 0;
  eng::Routine waitThenFire(float s) {
    co_await eng::WaitForSeconds{s};
    ++fired;
  }
};

struct Fixture {
  eng::Engine e;
  Owner* owner = nullptr;
  Fixture() {
    e.registerScene("A", [](eng::Engine& en) { en.createObject("O").addComponent<Owner>(); });
    e.loadSceneNow("A");
    owner = e.find("O")->getComponent<Owner>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0f / 60);
  }
};

TEST(Routine, ZeroSecondWaitRunsAtALaterFrameNotInsideTheCall) {
  Fixture f;
  f.owner->startRoutine(f.owner->waitThenFire(0));
  EXPECT_EQ(f.owner->fired, 0);
  f.frames(1);
  EXPECT_EQ(f.owner->fired, 1);
}

TEST(Routine, WaitCountsScaledTime) {
  Fixture f;
  f.owner->startRoutine(f.owner->waitThenFire(1.0f));
  f.e.time().setTimeScale(0);
  f.frames(300);
  EXPECT_EQ(f.owner->fired, 0);
  f.e.time().setTimeScale(0.5f);
  f.frames(110);  // about 0.92 scaled seconds
  EXPECT_EQ(f.owner->fired, 0);
  // 125 frames at half speed make about 1.04 scaled seconds, just past the wait.
  f.frames(15);
  EXPECT_EQ(f.owner->fired, 1);
}

TEST(Routine, TwoRoutinesOnOneComponentBothRun) {
  Fixture f;
  f.owner->startRoutine(f.owner->waitThenFire(0.2f));
  f.owner->startRoutine(f.owner->waitThenFire(1.0f));
  f.frames(15);
  EXPECT_EQ(f.owner->fired, 1);
  f.frames(50);
  EXPECT_EQ(f.owner->fired, 2);
}

TEST(Routine, DroppedWhenObjectDeactivatedOrDestroyed) {
  Fixture f;
  f.owner->startRoutine(f.owner->waitThenFire(0.1f));
  // No frame runs between off and on, so the deactivation itself must drop the routine.
  f.owner->gameObject().setActive(false);
  f.owner->gameObject().setActive(true);
  f.frames(30);
  EXPECT_EQ(f.owner->fired, 0);
  EXPECT_EQ(f.e.routines().count(), 0u);

  f.owner->startRoutine(f.owner->waitThenFire(0.1f));
  f.e.destroy(&f.owner->gameObject());
  // The owner is gone after this, so only the engine's routine count is read.
  f.frames(30);
  EXPECT_EQ(f.e.routines().count(), 0u);
}

TEST(Routine, DisabledComponentKeepsItsRoutines) {
  Fixture f;
  f.owner->startRoutine(f.owner->waitThenFire(0.1f));
  f.owner->setEnabled(false);
  f.frames(30);
  EXPECT_EQ(f.owner->fired, 1);
}

}  // namespace
