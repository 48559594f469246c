/*
 * Starts tweens on objects, UI components and plain values, steps the engine at 1/60 s a frame,
 * and compares the values and callbacks with what the elapsed time predicts. Tweens are created
 * through static calls and driven by the TweenSystem that the fixture attaches to its engine, so a
 * value moves only when a frame is stepped, or at once when a handle is completed or restarted.
 * Handles and string ids both control running tweens. Expected numbers follow from frames divided
 * by 60, times the time scale, over the duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"

namespace {

namespace ui = eng::ui;
using eng::Ease;
using eng::Tween;
using eng::Tweens;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : obj(&engine.createObject("Body")) {}
  // Frames of 1/60 s real time until pred holds; returns how many it took (-1 after `limit`).
  template <typename Pred>
  int framesUntil(Pred pred, int limit = 1000) {
    // The predicate is asked only after a step, so the smallest answer is 1, even if it held
    // beforehand.
    for (int i = 1; i <= limit; ++i) {
      engine.step(1.0f / 60.0f);
      if (pred()) return i;
    }
    return -1;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
  }
  float sx() const { return obj->transform().localScale.x; }

  // Declaration order matters: the tween system is built from the engine and obj is created in it,
  // so engine must come first. Destruction runs in reverse, so the tween system goes while the
  // engine still exists.
  eng::Engine engine;
  eng::TweenSystem tweens{engine};
  eng::GameObject* obj;
};

TEST_F(TweenTest, DurationFollowsTheTimeScale) {
  struct Case {
    float timeScale;
    bool unscaled;
    int frames;  // to finish a 0.5 s tween at 60 frames per second
  };
  // Frames are 0.5 s times 60, divided by the time scale: 30 / 1.2 = 25. The unscaled case ignores
  // its time scale of 0 and takes the full 30.
  const Case cases[] = {{1.0f, false, 30}, {1.2f, false, 25}, {2.0f, false, 15}, {0.0f, true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    obj->transform().localScale = glm::vec3(0.0f);
    engine.time().setTimeScale(c.timeScale);
    bool done = false;
    Tween::scale(*obj, 1.0f, 0.5f).unscaled(c.unscaled).onComplete([&] { done = true; });
    EXPECT_EQ(framesUntil([&] { return done; }), c.frames);
    EXPECT_EQ(obj->transform().localScale, glm::vec3(1.0f));  // lands exactly on the target
  }
  // Time scale 0 holds a scaled tween where it is.
  engine.time().setTimeScale(1);
  obj->transform().localScale = glm::vec3(0.0f);
  Tween t = Tween::scale(*obj, 1.0f, 0.5f);
  frames(10);
  const float held = sx();
  engine.time().setTimeScale(0);
  frames(100);
  EXPECT_FLOAT_EQ(sx(), held);
  EXPECT_TRUE(t.isPlaying());
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndDelayWaitsBeforeReadingTheStart) {
  obj->transform().localPosition = glm::vec3(0.0f);
  Tween::localMove(*obj, {10, 0, 0}, 1.0f);
  frames(30);
  EXPECT_NEAR(obj->transform().localPosition.x, 7.5f, 1e-3f);  // 1 - (1 - 0.5)^2

  // The delayed tween starts from where the object is when its delay ends.
  auto& other = engine.createObject("Other");
  Tween::localMove(other, {4, 0, 0}, 0.5f).delay(0.5f).ease(Ease::Linear);
  frames(15);
  // Moved halfway through the delay. The tween then runs from 2 to 4, and half its duration gives
  // 3; had it read its start at creation, it would go from 0 to 4 and give 2.
  other.transform().localPosition.x = 2;
  frames(15);
  EXPECT_FLOAT_EQ(other.transform().localPosition.x, 2);
  frames(15);
  EXPECT_NEAR(other.transform().localPosition.x, 3, 1e-3f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  int completions = 0;
  obj->transform().localScale = glm::vec3(0.0f);
  Tween a = Tween::scale(*obj, 1.0f, 1.0f).onComplete([&] { ++completions; });
  frames(10);
  // A plain kill leaves the value where it was and does not report completion.
  a.kill();
  const float at = sx();
  frames(60);
  EXPECT_FLOAT_EQ(sx(), at);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(a.isActive());
  a.restart();  // a dead handle does nothing
  frames(5);
  EXPECT_FLOAT_EQ(sx(), at);

  Tween b = Tween::scale(*obj, 2.0f, 1.0f).onComplete([&] { ++completions; });
  frames(1);
  // Passing true first puts the target at its end value and runs the completion callback. That
  // also ends the tween, so the second call finds a dead handle and the count stays at 1.
  b.kill(true);
  EXPECT_FLOAT_EQ(sx(), 2.0f);
  EXPECT_EQ(completions, 1);
  b.kill(true);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartRewindsPauseHoldsPlayResumes) {
  obj->transform().localScale = glm::vec3(1.0f);
  Tween t = Tween::scale(*obj, 3.0f, 1.0f).ease(Ease::Linear);
  frames(30);
  EXPECT_NEAR(sx(), 2.0f, 1e-3f);
  t.pause();
  frames(30);
  EXPECT_NEAR(sx(), 2.0f, 1e-3f);
  t.play();
  frames(15);
  EXPECT_NEAR(sx(), 2.5f, 1e-3f);
  // Writes the starting value at once, without waiting for a frame, and the tween plays on from
  // there.
  t.restart();
  EXPECT_FLOAT_EQ(sx(), 1.0f);  // back to the value it started from
  frames(30);
  EXPECT_NEAR(sx(), 2.0f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int count;
    eng::LoopType type;
    float endValue;
  };
  const Case cases[] = {
      {3, eng::LoopType::Restart, 1.0f}, {2, eng::LoopType::Yoyo, 0.0f}, {3, eng::LoopType::Yoyo, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    float v = 0;
    int steps = 0, completions = 0;
    Tween::value(0.0f, 1.0f, 0.25f, [&](float x) { v = x; })
        .ease(Ease::Linear)
        .loops(c.count, c.type)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completions; });
    // 20 frames are 0.333 s, and a loop takes 0.25 s or 15 frames, so 5 of 15 frames of the second
    // loop have run. Restart is then at 1/3, while Yoyo is on its way back at 1 - 1/3 = 2/3.
    frames(20);  // a third of the way into the second loop
    EXPECT_NEAR(v, c.type == eng::LoopType::Yoyo ? 2.0f / 3.0f : 1.0f / 3.0f, 1e-3f);
    frames(60);
    // The end of the last loop counts as the completion and not as a step, so three loops give two
    // steps.
    EXPECT_EQ(steps, c.count - 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(v, c.endValue);
  }
  // Forever: never completes.
  int completions = 0;
  Tween forever = Tween::value(0.0f, 1.0f, 0.1f, [](float) {}).loops(-1).onComplete([&] { ++completions; });
  frames(600);
  EXPECT_TRUE(forever.isPlaying());
  EXPECT_EQ(completions, 0);
  // 600 frames are 10 s, or 100 loops of 0.1 s; the lower bound leaves room for rounding at loop
  // ends.
  EXPECT_GE(forever.completedLoops(), 95);
}

TEST_F(TweenTest, SceneAnimationIsRestartedAndPausedByItsId) {
  // A looping chest pulse, configured with the scene and kept when finished.
  obj->transform().localScale = glm::vec3(1.0f);
  Tween::scale(*obj, 1.2f, 0.5f).loops(-1, eng::LoopType::Yoyo).id("BoxTimer").autoKill(false);
  auto& other = engine.createObject("Other");
  // Lasts 10 s, far longer than the frames stepped here, so it is still counted at the end and
  // shows that the calls by id left it alone.
  Tween::scale(other, 2.0f, 10.0f).id("Unrelated");
  // Calls by id return how many tweens they acted on. Paused before any frame has run, the pulse
  // must leave the scale at 1.
  EXPECT_EQ(Tweens::pause("BoxTimer"), 1);
  frames(20);
  EXPECT_FLOAT_EQ(sx(), 1.0f);
  EXPECT_EQ(Tweens::restart("BoxTimer"), 1);
  frames(15);
  EXPECT_GT(sx(), 1.05f);
  EXPECT_EQ(Tweens::pause("BoxTimer"), 1);
  const float held = sx();
  frames(20);
  EXPECT_FLOAT_EQ(sx(), held);
  EXPECT_EQ(Tweens::play("BoxTimer"), 1);
  frames(1);
  EXPECT_NE(sx(), held);
  EXPECT_EQ(Tweens::restart("NoSuchId"), 0);
  EXPECT_EQ(Tweens::kill("BoxTimer"), 1);
  EXPECT_EQ(Tweens::countById("BoxTimer"), 0);
  EXPECT_EQ(Tweens::countById("Unrelated"), 1);
}

TEST_F(TweenTest, KeptTweenWaitsAtItsEndForARestart) {
  bool done = false;
  Tween t = Tween::scale(*obj, 2.0f, 0.1f).autoKill(false).onComplete([&] { done = true; });
  frames(10);
  EXPECT_TRUE(done);
  EXPECT_TRUE(t.isComplete());
  EXPECT_FALSE(t.isPlaying());
  done = false;
  t.restart();
  // Restarting clears the completed state at once, and the callback fires again at the second end.
  EXPECT_FALSE(t.isComplete());
  frames(10);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, DestroyedTargetsEndTheirTweensWithoutCallbacks) {
  int calls = 0;
  // Both callbacks raise the same counter, so one comparison shows that neither an update nor a
  // completion follows the destruction.
  Tween t = Tween::scale(*obj, 2.0f, 1.0f).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
  frames(2);
  const int before = calls;
  engine.destroy(obj);
  frames(120);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(t.isActive());

  // A colour tween on a destroyed Image (its object lives on) ends too.
  auto& canvas = ui::createCanvas(engine, "Canvas");
  auto& picture = ui::createImage(canvas, "Flash", ui::RectSpec::centered({10, 10}));
  auto* img = picture.getComponent<ui::Image>();
  Tween fade = Tween::fade(*img, 0.0f, 1.0f).onUpdate([&] { ++calls; });
  frames(1);
  engine.destroy(img);  // a component goes at the end of the frame
  frames(1);
  // Read after the frame in which the image goes, since the tween may still update during that
  // frame.
  const int c2 = calls;
  frames(60);
  EXPECT_EQ(calls, c2);
  EXPECT_FALSE(fade.isActive());
}

TEST_F(TweenTest, CallbacksMayKillRestartAndCreateTweens) {
  // Chained steps, each started by the last one's end, as the out-of-limit notice runs.
  std::vector<std::string> order;
  obj->transform().localScale = glm::vec3(0.0f);
  // Declared before it is assigned so that the callback, which captures it by reference, can name
  // the tween it belongs to.
  Tween self;
  self = Tween::scale(*obj, 1.0f, 0.1f).onComplete([&] {
    order.push_back("grow");
    // The callback goes on to use its captures after this line, so killing the tween must not
    // destroy the callback while it is still running.
    self.kill();  // killing itself from its own callback
    // The scale is already 1, so this tween changes nothing and serves as a 0.8 s wait.
    Tween::scale(*obj, 1.0f, 0.8f).onComplete([&] {
      order.push_back("hold");
      Tween::scale(*obj, glm::vec3(0, 1, 0), 0.1f).onComplete([&] { order.push_back("fold"); });
    });
  });
  const int n = framesUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<std::string>{"grow", "hold", "fold"}));
  EXPECT_GE(n, 60);  // 1 s in all, plus a frame per hand-over at most
  EXPECT_LE(n, 63);
  EXPECT_EQ(obj->transform().localScale, glm::vec3(0, 1, 0));
  EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenTest, UiValuesAndRotationsReachTheirTargets) {
  auto& canvas = ui::createCanvas(engine, "Canvas");
  auto& panel = ui::createImage(canvas, "Panel", ui::RectSpec::at({0.5f, 1}, {100, 100}, {0, -50}));
  auto& group = panel.addComponent<ui::CanvasGroup>();
  auto* img = panel.getComponent<ui::Image>();
  Tween::anchoredMove(panel, {0, -132.42f}, 0.2f);
  Tween::fade(group, 0.3f, 0.2f);
  Tween::color(*img, {1, 0, 0, 0.5f}, 0.2f);
  Tween::localRotate(*obj, {0, 0, 350}, 0.2f);  // the short way: 10 degrees clockwise
  auto& spinner = engine.createObject("Spinner");
  float midway = 0;
  Tween::localRotate(spinner, {0, 0, 360}, 0.2f, eng::RotateMode::FastBeyond360).ease(Ease::Linear).onUpdate([&] {
    // Zero stands for not yet recorded, so only the first update's angle is kept.
    if (midway == 0) midway = spinner.transform().localEulerAngles().z;
  });
  frames(12);
  EXPECT_NEAR(ui::rectOf(panel)->anchoredPosition().y, -132.42f, 1e-3f);
  EXPECT_FLOAT_EQ(group.alpha, 0.3f);
  EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_NEAR(obj->transform().localEulerAngles().z, 350, 0.01f);
  EXPECT_NEAR(midway, 30, 0.5f);  // a full turn really turns: 1/12 of it after one frame
  // A full turn ends in the starting orientation, which may read as 0 or 360 degrees; the
  // remainder folds both to 0.
  EXPECT_NEAR(std::fmod(spinner.transform().localEulerAngles().z + 360.0f, 360.0f), 0, 0.01f);

  // A punch bumps and settles back where it began.
  obj->transform().localScale = glm::vec3(1.0f);
  float peak = 0;
  Tween::punchScale(*obj, glm::vec3(0.3f), 0.5f).onUpdate([&] { peak = std::max(peak, sx()); });
  // 40 frames are about 0.67 s, past the end of the 0.5 s punch, so the scale must be back at
  // exactly 1.
  frames(40);
  EXPECT_GT(peak, 1.1f);
  EXPECT_EQ(obj->transform().localScale, glm::vec3(1.0f));
}

}  // namespace
