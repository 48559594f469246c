/*
 * Steps a small engine at 60 frames a second and checks when delayed callbacks run, by the names
 * they leave in a list. NewDelay starts an independent routine per call, while Delay goes through
 * one DelayEventHandler shared by the whole object, so a second call replaces the first. The two
 * also differ at zero seconds and when the object is deactivated, so one cannot simply be swapped
 * for the other.
 */
#include "core/delay_extend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Probe : eng::Component {};
// A second type, so that two different components can sit on one object and ask for delays.
struct OtherProbe : eng::Component {};

struct DelayFixture {
  eng::Engine e;
  Probe* probe = nullptr;
  // Keeps order and repeats, so a callback that runs twice or too early is visible.
  std::vector<std::string> ran;

  DelayFixture() {
    e.registerScene("S", [](eng::Engine& en) {
      eng::GameObject& o = en.createObject("Holder");
      o.addComponent<Probe>();
      o.addComponent<OtherProbe>();
    });
    e.loadSceneNow("S");
    probe = e.find("Holder")->getComponent<Probe>();
  }
  // The callback holds a pointer to this fixture, so the fixture must stay in place while a delay
  // is pending.
  std::function<void()> record(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0f / 60);
  }
  int handlers() const {
    int n = 0;
    // Components marked destroyed may still be in the list, so they are not counted.
    for (const auto& c : probe->gameObject().components())
      if (dynamic_cast<DelayEventHandler*>(c.get()) && !c->destroyed()) ++n;
    return n;
  }
};

// Each form armed for one scaled second, so the two can be checked against the same clock.
enum class Form { Routine, Handler };

class DelayScaledTime : public ::testing::TestWithParam<Form> {
 protected:
  void arm(DelayFixture& f, float seconds) {
    if (GetParam() == Form::Routine)
      DelayExtend::NewDelay(f.probe, seconds, f.record("done"));
    else
      DelayExtend::Delay(f.probe, seconds, f.record("done"));
  }
};

TEST_P(DelayScaledTime, PausedTimeNeverRunsItDown) {
  DelayFixture f;
  f.e.time().setTimeScale(0);
  arm(f, 0.5f);
  // Ten real seconds at scale 0 add nothing. The 35 frames after that are 0.58 s, just past the
  // delay.
  f.frames(600);
  EXPECT_THAT(f.ran, IsEmpty());
  f.e.time().setTimeScale(1);
  f.frames(35);
  EXPECT_THAT(f.ran, ElementsAre("done"));
}

TEST_P(DelayScaledTime, SlowMotionStretchesItAndItRunsOnce) {
  DelayFixture f;
  f.e.time().setTimeScale(0.5f);
  arm(f, 1.0f);
  f.frames(110);  // 1.83 real seconds, 0.92 scaled
  EXPECT_THAT(f.ran, IsEmpty());
  // 130 frames in all are 2.17 real seconds, or 1.08 scaled. The 300 after that show that it does
  // not repeat.
  f.frames(20);
  EXPECT_THAT(f.ran, ElementsAre("done"));
  f.frames(300);
  EXPECT_THAT(f.ran, ElementsAre("done"));
}

INSTANTIATE_TEST_SUITE_P(Delay, DelayScaledTime, ::testing::Values(Form::Routine, Form::Handler),
                         [](const auto& p) { return p.param == Form::Routine ? "NewDelay" : "Delay"; });

TEST(DelayNewDelay, ZeroSecondsRunsAtALaterFrameNotInsideTheCall) {
  DelayFixture f;
  DelayExtend::NewDelay(f.probe, 0, f.record("now"));
  EXPECT_THAT(f.ran, IsEmpty());
  f.frames(1);
  EXPECT_THAT(f.ran, ElementsAre("now"));
}

TEST(DelayNewDelay, TwoOnOneComponentEachRunAfterItsOwnDelay) {
  DelayFixture f;
  DelayExtend::NewDelay(f.probe, 1.0f, f.record("coins"));
  DelayExtend::NewDelay(f.probe, 0.2f, f.record("flash"));
  f.frames(15);  // 0.25 s
  EXPECT_THAT(f.ran, ElementsAre("flash"));
  f.frames(50);  // 1.08 s
  EXPECT_THAT(f.ran, ElementsAre("flash", "coins"));
}

TEST(DelayNewDelay, DroppedWhenTheOwnerIsDeactivatedOrDestroyed) {
  DelayFixture f;
  DelayExtend::NewDelay(f.probe, 0.1f, f.record("deactivated"));
  // Switching off is enough to drop the routine; switching on again at once does not bring it
  // back.
  f.probe->gameObject().setActive(false);
  f.probe->gameObject().setActive(true);
  f.frames(30);
  DelayExtend::NewDelay(f.probe, 0.1f, f.record("destroyed"));
  f.e.destroy(&f.probe->gameObject());
  f.frames(30);
  EXPECT_THAT(f.ran, IsEmpty());
  // No routine may stay behind waiting for an owner that is gone.
  EXPECT_EQ(f.e.routines().count(), 0u);
}

TEST(DelayHandler, ASecondDelayOnTheSameObjectReplacesTheFirst) {
  DelayFixture f;
  auto* other = f.probe->gameObject().getComponent<OtherProbe>();
  EXPECT_EQ(DelayExtend::Delay(f.probe, 0.2f, f.record("first")), f.probe);  // chains
  DelayExtend::Delay(other, 0.5f, f.record("second"));
  EXPECT_EQ(DelayExtend::GetDelayEventHandler(f.probe), DelayExtend::GetDelayEventHandler(other));
  EXPECT_EQ(f.handlers(), 1);
  // 20 frames are 0.33 s, past 0.2 but short of 0.5; 40 are 0.67 s.
  f.frames(20);  // past the first time: it must not run
  EXPECT_THAT(f.ran, IsEmpty());
  f.frames(20);
  EXPECT_THAT(f.ran, ElementsAre("second"));
  EXPECT_FALSE(DelayExtend::GetDelayEventHandler(f.probe)->start);
}

TEST(DelayHandler, ZeroOrNegativeTimeNeverRunsTheCallback) {
  for (float t : {0.0f, -1.0f}) {
    SCOPED_TRACE(t);
    DelayFixture f;
    DelayEventHandler* h = DelayExtend::GetDelayEventHandler(f.probe);
    h->Delay(t, f.record("idle"));  // idle stays idle
    EXPECT_FALSE(h->start);
    f.frames(60);
    h->Delay(0.5f, f.record("armed"));
    // Even an unusable time replaces the pending 0.5 s delay, so neither callback runs, yet start
    // stays true. start alone therefore does not prove that something will fire.
    h->Delay(t, f.record("inert"));  // armed, but inert from now on
    EXPECT_TRUE(h->start);
    EXPECT_EQ(h->timer, t);
    f.frames(120);
    EXPECT_THAT(f.ran, IsEmpty());
    h->Delay(0.1f, f.record("later"));  // a later positive time brings it back
    f.frames(10);
    EXPECT_THAT(f.ran, ElementsAre("later"));
  }
}

TEST(DelayHandler, TargetsRunInOrderAndMayArmTheHandlerAgain) {
  DelayFixture f;
  DelayEventHandler* h = DelayExtend::GetDelayEventHandler(f.probe);
  DelayEventHandler::OnTimeOverEventHandler cb = f.record("a");
  cb += f.record("b");
  cb += [&] {
    f.ran.push_back("c");
    // Replaces the callback that is running right now; the running one must finish intact.
    if (f.ran.size() == 3) h->Delay(0.2f, f.record("again"));
  };
  cb += f.record("d");
  h->Delay(0.1f, cb);
  f.frames(10);
  EXPECT_THAT(f.ran, ElementsAre("a", "b", "c", "d"));
  // The new 0.2 s delay began when c ran, so it is still pending here.
  EXPECT_TRUE(h->start);
  f.frames(15);
  EXPECT_THAT(f.ran, ElementsAre("a", "b", "c", "d", "again"));
  EXPECT_FALSE(h->start);
}

TEST(DelayHandler, CountdownHaltsWhileTheObjectIsInactive) {
  DelayFixture f;
  DelayExtend::Delay(f.probe, 0.5f, f.record("done"));
  f.frames(15);  // 0.25 s gone
  // The handler merely pauses and keeps its 0.25 s, whereas a NewDelay would be lost at this
  // point.
  f.probe->gameObject().setActive(false);
  f.frames(120);
  EXPECT_THAT(f.ran, IsEmpty());
  f.probe->gameObject().setActive(true);
  f.frames(10);  // 0.42 s counted in all
  EXPECT_THAT(f.ran, IsEmpty());
  f.frames(10);
  EXPECT_THAT(f.ran, ElementsAre("done"));
}

}  // namespace
