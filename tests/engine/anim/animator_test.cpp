#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_builder.h"
#include "engine/anim/humanoid_clips.h"
#include "engine/scene/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Receives the events of the Animator on its object, noting the playback time of each.
class EventLog : public eng::Component, public eng::AnimationEventReceiver {
 public:
  void OnAnimationEvent(std::string_view name) override {
    names.emplace_back(name);
    auto* a = gameObject().getComponent<eng::Animator>();
    times.push_back(a->currentStateInfo().normalizedTime * a->currentStateInfo().length);
  }
  std::vector<std::string> names;
  std::vector<float> times;  // seconds into the state, loops unrolled
};

std::shared_ptr<eng::Skeleton> twoBones() {
  auto s = std::make_shared<eng::Skeleton>();
  const int root = s->addBone("root", -1, {0, 1, 0});
  s->addBone("arm", root, {0.2f, 0, 0});
  return s;
}

// One state playing `clip`, and a trigger "go" into a second state "Swing" that returns at its end.
std::shared_ptr<eng::AnimatorController> oneState(std::shared_ptr<eng::AnimationClip> clip, std::shared_ptr<eng::AnimationClip> swing = nullptr) {
  auto c = std::make_shared<eng::AnimatorController>();
  c->addTrigger("go");
  c->addState("Loop").play(clip);
  if (swing) {
    c->addState("Swing").play(swing);
    c->addTransition("Loop", "Swing").when(eng::AnimatorCondition::trigger("go")).fade(0);
    c->addTransition("Swing", "Loop").exitAt(1.0f).fade(0);
  }
  return c;
}

eng::GameObject* findBelow(eng::GameObject& root, const std::string& name) {
  for (const auto& ch : root.children()) {
    if (ch->name() == name) return ch.get();
    if (eng::GameObject* g = findBelow(*ch, name)) return g;
  }
  return nullptr;
}

struct Rig {
  Rig(eng::Engine& e, std::shared_ptr<const eng::AnimatorController> c, std::shared_ptr<const eng::Skeleton> s) {
    root = &e.createObject("Role");
    s->createBoneObjects(*root);
    log = &root->addComponent<EventLog>();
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
  const auto clip = eng::ClipBuilder("loop").length(0.5f).loop().key(0, "arm", {0, 0, 0}).key(0.25f, "arm", {-90, 0, 0}).event(0.2f, "Hit").build(*skeleton);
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
      EXPECT_LT(rig.log->times[k], hit + c.frame * c.scale + 1e-4f);
    }
  }
}

TEST(AnimEvents, NonLoopingClipFiresOnceAndNotWhileHoldingItsEnd) {
  const auto skeleton = twoBones();
  const auto clip = eng::ClipBuilder("once").length(0.5f).key(0, "arm", {0, 0, 0}).event(0.0f, "Start").event(0.45f, "Hit").build(*skeleton);
  eng::Engine e;
  Rig rig(e, oneState(clip), skeleton);
  int handled = 0;
  rig.animator->addEventHandler("Hit", [&] { ++handled; });
  for (int i = 0; i < 180; ++i) e.step(kFrame);
  EXPECT_EQ(rig.log->names, (std::vector<std::string>{"Start", "Hit"}));
  EXPECT_EQ(handled, 1);
  EXPECT_GT(rig.animator->currentStateInfo().normalizedTime, 1.0f);  // holding the last frame
  rig.animator->Play("Loop");
  for (int i = 0; i < 60; ++i) e.step(kFrame);
  EXPECT_EQ(handled, 2);
}

TEST(AnimEvents, HandlerMayDestroyItsObject) {
  const auto skeleton = twoBones();
  const auto clip = eng::ClipBuilder("once").length(0.5f).loop().key(0, "arm", {0, 0, 0}).event(0.1f, "A").event(0.1f, "B").build(*skeleton);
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
  for (int i = 0; i < 20; ++i) e.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "Loop");

  a.SetTrigger("go");
  a.ResetTrigger("go");
  e.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "Loop");
}

TEST(AnimStates, CrossFadeKeepsTheOldStateCurrentUntilItEnds) {
  eng::Engine e;
  Rig rig(e, eng::humanoidController(), eng::humanoidSkeleton());
  eng::Animator& a = *rig.animator;
  a.SetTrigger("up");
  e.step(kFrame);
  // The stroke fades in over 0.05 s: meanwhile the role is still "Idle", entering "up".
  EXPECT_TRUE(a.isInTransition());
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(a.nextStateInfo().name, "up");
  for (int i = 0; i < 4; ++i) e.step(kFrame);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_TRUE(a.IsName("up"));
}

TEST(AnimStates, HumanoidFollowsTheParametersTheGameSets) {
  eng::Engine e;
  Rig rig(e, eng::humanoidController(), eng::humanoidSkeleton());
  eng::Animator& a = *rig.animator;
  auto settle = [&] {
    for (int i = 0; i < 30; ++i) e.step(kFrame);
    return a.currentStateName();
  };
  struct Step {
    const char* param;
    float value;
    const char* expected;
  };
  const Step steps[] = {
      {"Horizontal", 1.0f, "Move"},   {"Horizontal", -1.0f, "Move"}, {"Horizontal", 2.0f, "PowerOutMove"},
      {"Horizontal", -2.0f, "PowerOutMove"}, {"Horizontal", 1.0f, "Move"}, {"Horizontal", 0.0f, "Idle"},
      {"Horizontal", -2.0f, "PowerOutMove"}, {"Horizontal", 0.0f, "Idle"},
  };
  for (const Step& s : steps) {
    a.SetFloat(s.param, s.value);
    EXPECT_EQ(settle(), s.expected) << s.param << " = " << s.value;
  }
  // The match holds "Win" for a moment only: the cheer plays through, then back to idle.
  a.SetBool("Win", true);
  e.step(kFrame);
  e.step(kFrame);
  a.SetBool("Win", false);
  EXPECT_EQ(settle(), "win");
  for (int i = 0; i < 90; ++i) e.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "Idle");
  // "Lose" holds until the next match resets it.
  a.SetBool("Lose", true);
  for (int i = 0; i < 300; ++i) e.step(kFrame);
  EXPECT_EQ(a.currentStateName(), "lose");
  a.SetBool("Lose", false);
  EXPECT_EQ(settle(), "Idle");
  // Unknown names are reported, not fatal.
  a.SetFloat("NoSuchParameter", 1);
  EXPECT_FALSE(a.hasParameter("NoSuchParameter"));
}

// ---------------------------------------------------------------- blending and pose

TEST(AnimBlend, OneDimensionalWeights) {
  struct Case {
    float value;
    std::vector<float> weights;
  };
  const std::vector<float> thresholds = {0, 1, 2};
  const Case cases[] = {{-1, {1, 0, 0}}, {0, {1, 0, 0}}, {0.25f, {0.75f, 0.25f, 0}}, {1.5f, {0, 0.5f, 0.5f}}, {2, {0, 0, 1}}, {7, {0, 0, 1}}};
  for (const Case& c : cases) {
    std::vector<float> w;
    eng::blend1DWeights(thresholds, c.value, w);
    ASSERT_EQ(w.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i)], c.weights[static_cast<std::size_t>(i)], 1e-6f) << c.value;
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
    const float pitch = glm::degrees(glm::angle(arm->transform().localRotation));
    EXPECT_NEAR(pitch, (v - 1) * 90, 0.1f) << v;
  }
}

TEST(AnimPose, BoneObjectsAndSkinMatricesFollowThePose) {
  eng::Engine e;
  Rig rig(e, eng::humanoidController(), eng::humanoidSkeleton());
  const eng::Skeleton& s = *eng::humanoidSkeleton();
  EXPECT_EQ(s.boneCount(), 20);
  // An attachment below a bone, as the scene puts "ServeBallPos" and the racket point.
  eng::GameObject* racket = rig.root->find("hips/spine/chest/rightShoulder/rightUpperArm/rightLowerArm/rightHand/racket");
  ASSERT_NE(racket, nullptr);
  auto& head = racket->createChild("RacketHead");
  head.transform().localPosition = {0, -0.45f, 0};
  rig.root->transform().localPosition = {0, 0, -6};

  rig.animator->Play("up", 0.22f / 0.6f);  // the hit frame of the overhead stroke
  e.step(1e-4f);
  EXPECT_GT(head.transform().position().y, 2.3f);  // racket high above the head
  // The skin matrices agree with the bone objects: skin * bind position = posed position.
  const auto& skin = rig.animator->skinMatrices();
  ASSERT_EQ(skin.size(), 20u);
  const glm::mat4 toRole = glm::inverse(rig.root->transform().localToWorldMatrix());
  for (int i = 0; i < s.boneCount(); ++i) {
    const glm::vec4 bindOrigin = glm::inverse(s.inverseBindMatrices()[static_cast<std::size_t>(i)]) * glm::vec4(0, 0, 0, 1);
    eng::GameObject* bone = findBelow(*rig.root, s.bone(i).name);
    ASSERT_NE(bone, nullptr);
    const glm::vec3 objectPos = glm::vec3(toRole * glm::vec4(bone->transform().position(), 1));
    const glm::vec3 skinned = glm::vec3(skin[static_cast<std::size_t>(i)] * bindOrigin);
    EXPECT_NEAR(glm::length(objectPos - skinned), 0, 1e-4f) << s.bone(i).name;
  }
  // Frozen time leaves the pose alone.
  const glm::vec3 held = head.transform().position();
  e.time().setTimeScale(0);
  for (int i = 0; i < 30; ++i) e.step(kFrame);
  EXPECT_EQ(head.transform().position(), held);
}

TEST(AnimHumanoid, EachStrokeHitsOnceAtItsHitFrameAndReadsAsItsKind) {
  struct Case {
    const char* trigger;
    const char* state;
    float minHead, maxHead;  // racket head height at the hit, metres
  };
  const Case cases[] = {
      {"up", "up", 2.3f, 2.8f},      // overhead, arm at full stretch
      {"down", "down", 0.4f, 1.1f},  // underhand, below the waist
      {"Jump", "jump", 2.7f, 3.6f},  // at the top of the jump
      {nullptr, "serve", 0.4f, 1.2f},  // no trigger: played by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    eng::Engine e;
    e.time().setTimeScale(1.2f);  // as in a match
    Rig rig(e, eng::humanoidController(), eng::humanoidSkeleton());
    rig.animator->SetFloat("IdleState", 1);
    eng::GameObject* racket = rig.root->find("hips/spine/chest/rightShoulder/rightUpperArm/rightLowerArm/rightHand/racket");
    auto& head = racket->createChild("RacketHead");
    head.transform().localPosition = {0, -0.45f, 0};
    std::vector<float> heights;
    std::vector<std::string> states;
    rig.animator->addEventHandler("NormalHitEvent", [&] {
      heights.push_back(head.transform().position().y);
      states.push_back(rig.animator->currentStateName());
    });
    for (int i = 0; i < 10; ++i) e.step(kFrame);
    if (c.trigger) rig.animator->SetTrigger(c.trigger);
    else rig.animator->Play(c.state);
    for (int i = 0; i < 90; ++i) e.step(kFrame);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_EQ(states.front(), c.state);
    EXPECT_GT(heights.front(), c.minHead);
    EXPECT_LT(heights.front(), c.maxHead);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");  // back to the ready stance
  }
}

}  // namespace
