/*
 * Plays small hand-built clips on a two-bone skeleton and checks what an Animator makes of them:
 * the events it delivers, the state it is in and the pose it gives the bones. A test builds a
 * clip, wraps it in a controller, puts both on a fresh engine through a Rig and moves time with
 * step. Results come back through the event log, the state info or a bone's transform. Parameters
 * and triggers are set between steps, and the next step acts on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_builder.h"
#include "engine/scene/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Receives the events of the Animator on its object, noting the playback time of each.
class EventLog : public eng::Component, public eng::AnimationEventReceiver {
 public:
  // Needs an Animator on the same object, since the pointer is used unchecked; Rig puts both
  // there. Normalized time counts whole loops, so 1.4 in a 0.5 s clip is noted as 0.7 s.
  void OnAnimationEvent(std::string_view name) override {
    names.emplace_back(name);
    auto* a = gameObject().getComponent<eng::Animator>();
    times.push_back(a->currentStateInfo().normalizedTime * a->currentStateInfo().length);
  }
  std::vector<std::string> names;
  std::vector<float> times;  // seconds into the state, loops unrolled
};

// Clips address the bones by these names, and createBoneObjects makes objects of them, so the arm
// is found under the role as "root/arm". The -1 marks a bone without a parent.
std::shared_ptr<eng::Skeleton> twoBones() {
  auto s = std::make_shared<eng::Skeleton>();
  const int root = s->addBone("root", -1, {0, 1, 0});
  s->addBone("arm", root, {0.2f, 0, 0});
  return s;
}

// One state playing `clip`, and a trigger "go" into a second state "Swing" that returns at its end.
std::shared_ptr<eng::AnimatorController> oneState(std::shared_ptr<eng::AnimationClip> clip,
                                                  std::shared_ptr<eng::AnimationClip> swing = nullptr) {
  auto c = std::make_shared<eng::AnimatorController>();
  c->addTrigger("go");
  c->addState("Loop").play(clip);
  // Without a swing clip there is no second state, and nothing ever takes "go". With one, zero
  // fades make the change of state immediate, so tests can check the state's name right after a
  // step.
  if (swing) {
    c->addState("Swing").play(swing);
    c->addTransition("Loop", "Swing").when(eng::AnimatorCondition::trigger("go")).fade(0);
    c->addTransition("Swing", "Loop").exitAt(1.0f).fade(0);
  }
  return c;
}

// Borrowed pointers into the engine's objects: they hold only while the engine lives and the role
// is not destroyed.
struct Rig {
  Rig(eng::Engine& e, std::shared_ptr<const eng::AnimatorController> c, std::shared_ptr<const eng::Skeleton> s) {
    root = &e.createObject("Role");
    s->createBoneObjects(*root);
    log = &root->addComponent<EventLog>();
    // Moves the skeleton away, so the bone objects have to be made from it before this.
    animator = &root->addComponent<eng::Animator>(std::move(c), std::move(s));
  }
  eng::GameObject* root;
  EventLog* log;
  eng::Animator* animator;
};

// ---------------------------------------------------------------- events

TEST(AnimEvents, FireOncePerLoopAtTheHitFrameWhateverTheFrameRateAndTimeScale) {
  struct Case {
    float frame, scale;
    int frames;
    int expected;  // a 0.5 s loop with its hit at 0.2 s
  };
  const Case cases[] = {
      {kFrame, 1.0f, 120, 4},  // 2.0 s: hits at 0.2, 0.7, 1.2, 1.7
      {kFrame, 1.2f, 120, 5},  // 2.4 s of clip time: one more
      {0.3f, 1.0f, 7, 4},      // 0.3 s frames step over the hit every time
      {kFrame, 0.0f, 120, 0},  // paused
  };
  const auto skeleton = twoBones();
  const auto clip = eng::ClipBuilder("loop")
                        .length(0.5f)
                        .loop()
                        .key(0, "arm", {0, 0, 0})
                        .key(0.25f, "arm", {-90, 0, 0})
                        .event(0.2f, "Hit")
                        .build(*skeleton);
  // The clip and skeleton are shared by the cases, but each gets its own engine, so neither
  // playback time nor time scale carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame * 1000 + c.scale);
    eng::Engine e;
    e.time().setTimeScale(c.scale);
    Rig rig(e, oneState(clip), skeleton);
    for (int i = 0; i < c.frames; ++i) e.step(c.frame);
    ASSERT_EQ(rig.log->names.size(), static_cast<std::size_t>(c.expected));
    for (std::size_t k = 0; k < rig.log->times.size(); ++k) {
      // Delivered in the frame whose playback crossed the hit, not later.
      const float hit = 0.2f + 0.5f * static_cast<float>(k);
      EXPECT_GE(rig.log->times[k], hit - 1e-4f);
      // One step advances the clip by frame times scale, 0.02 s in the 1.2 case, so a later
      // delivery means the event slipped a frame. The 1e-4 absorbs rounding.
      EXPECT_LT(rig.log->times[k], hit + c.frame * c.scale + 1e-4f);
    }
  }
}

// "Start" sits at time 0, where playback begins, and must still fire. The 180 steps are 3 s, six
// times the clip's length, so an event repeated while the end is held would show up in the log.
TEST(AnimEvents, NonLoopingClipFiresOnceAndNotWhileHoldingItsEnd) {
  const auto skeleton = twoBones();
  const auto clip = eng::ClipBuilder("once")
                        .length(0.5f)
                        .key(0, "arm", {0, 0, 0})
                        .event(0.0f, "Start")
                        .event(0.45f, "Hit")
                        .build(*skeleton);
  eng::Engine e;
  Rig rig(e, oneState(clip), skeleton);
  int handled = 0;
  rig.animator->addEventHandler("Hit", [&] { ++handled; });
  for (int i = 0; i < 180; ++i) e.step(kFrame);
  EXPECT_EQ(rig.log->names, (std::vector<std::string>{"Start", "Hit"}));
  EXPECT_EQ(handled, 1);
  EXPECT_GT(rig.animator->currentStateInfo().normalizedTime, 1.0f);  // holding the last frame
  // Playing the state that is already current starts it over, which makes its events due again:
  // the second "Hit" comes within this one second.
  rig.animator->Play("Loop");
  for (int i = 0; i < 60; ++i) e.step(kFrame);
  EXPECT_EQ(handled, 2);
}

// Both events lie at 0.1 s, so they fall due in the same step and "B" would follow "A" at once.
// The run lasts 1 s, two loops, so a surviving object would also have raised "A" again at 0.6 s.
TEST(AnimEvents, HandlerMayDestroyItsObject) {
  const auto skeleton = twoBones();
  const auto clip = eng::ClipBuilder("once")
                        .length(0.5f)
                        .loop()
                        .key(0, "arm", {0, 0, 0})
                        .event(0.1f, "A")
                        .event(0.1f, "B")
                        .build(*skeleton);
  eng::Engine e;
  Rig rig(e, oneState(clip), skeleton);
  int a = 0, b = 0;
  rig.animator->addEventHandler("A", [&] {
    ++a;
    e.destroy(rig.root);
  });
  rig.animator->addEventHandler("B", [&] { ++b; });
  for (int i = 0; i < 60; ++i) e.step(kFrame);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // its object was already going
  EXPECT_EQ(e.find("Role"), nullptr);
}

// ---------------------------------------------------------------- states and parameters

TEST(AnimStates, TriggerIsConsumedByTheTransitionThatTakesIt) {
  const auto skeleton = twoBones();
  const auto idle = eng::ClipBuilder("idle").length(1.0f).loop().key(0, "arm", {0, 0, 0}).build(*skeleton);
  const auto swing = eng::ClipBuilder("swing").length(0.3f).key(0, "arm", {-90, 0, 0}).build(*skeleton);
  eng::Engine e;
  Rig rig(e, oneState(idle, swing), skeleton);
  eng::Animator& a = *rig.animator;
  EXPECT_EQ(a.currentStateName(), "Loop");
  a.SetTrigger("go");
  e.step(kFrame);
  EXPECT_TRUE(a.currentStateInfo().IsName("Swing"));
  EXPECT_FALSE(a.GetBool("go"));  // consumed

  // Set where no transition tests it, the trigger waits, and fires once back in "Loop".
  a.SetTrigger("go");
  for (int i = 0; i < 20; ++i) e.step(kFrame);  // 0.33 s: the swing has ended
  EXPECT_EQ(a.currentStateName(), "Swing");     // went back and straight in again
  EXPECT_FALSE(a.GetBool("go"));
  // The second swing began some 18 steps into the previous twenty, so its 0.3 s run out within
  // these. No trigger is left to leave "Loop" again.
  for (int i = 0; i < 20; ++i) e.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "Loop");

  // Withdrawn before a step could see it, the trigger causes no transition.
  a.SetTrigger("go");
  a.ResetTrigger("go");
  e.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "Loop");
}

// ---------------------------------------------------------------- blending and pose

TEST(AnimBlend, OneDimensionalWeights) {
  struct Case {
    float value;
    std::vector<float> weights;
  };
  const std::vector<float> thresholds = {0, 1, 2};
  // Values outside the thresholds clamp to the first or last child. Between two thresholds the
  // share is linear: 0.25 lies a quarter of the way from 0 to 1, giving 0.75 and 0.25.
  const Case cases[] = {{-1, {1, 0, 0}},         {0, {1, 0, 0}}, {0.25f, {0.75f, 0.25f, 0}},
                        {1.5f, {0, 0.5f, 0.5f}}, {2, {0, 0, 1}}, {7, {0, 0, 1}}};
  for (const Case& c : cases) {
    std::vector<float> w;
    eng::blend1DWeights(thresholds, c.value, w);
    ASSERT_EQ(w.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(w[static_cast<std::size_t>(i)], c.weights[static_cast<std::size_t>(i)], 1e-6f) << c.value;
  }
}

TEST(AnimBlend, BlendTreeMixesItsChildrenByTheParameter) {
  const auto skeleton = twoBones();
  const auto rest = eng::ClipBuilder("rest").length(1.0f).loop().key(0, "arm", {0, 0, 0}).build(*skeleton);
  const auto raised = eng::ClipBuilder("raised").length(1.0f).loop().key(0, "arm", {-90, 0, 0}).build(*skeleton);
  auto c = std::make_shared<eng::AnimatorController>();
  c->addFloat("IdleState", 1);
  c->addState("Idle").blend("IdleState", {{raised, 2}, {rest, 1}});  // out of order on purpose
  eng::Engine e;
  Rig rig(e, c, skeleton);
  eng::GameObject* arm = rig.root->find("root/arm");
  for (float v : {1.0f, 1.5f, 2.0f}) {
    rig.animator->SetFloat("IdleState", v);
    e.step(kFrame);
    // The angle of a quaternion carries no sign, so the -90 degree key reads as 90. At 1.5 both
    // clips weigh a half and the arm stands at 45.
    const float pitch = glm::degrees(glm::angle(arm->transform().localRotation));
    EXPECT_NEAR(pitch, (v - 1) * 90, 0.1f) << v;
  }
}

}  // namespace
