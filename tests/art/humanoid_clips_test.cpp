#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/humanoid_clips.h"
#include "engine/anim/animator.h"
#include "engine/scene/engine.h"

// The roles' authored motion on the engine's animator: the game's humanoid skeleton, its strokes
// and its state machine.
namespace {

constexpr float kFrame = 1.0f / 60.0f;

eng::GameObject* findBelow(eng::GameObject& root, const std::string& name) {
  for (const auto& ch : root.children()) {
    if (ch->name() == name) return ch.get();
    if (eng::GameObject* g = findBelow(*ch, name)) return g;
  }
  return nullptr;
}

// A role: the bone objects and the animator on the humanoid.
struct Rig {
  Rig(eng::Engine& e, std::shared_ptr<const eng::AnimatorController> c, std::shared_ptr<const eng::Skeleton> s) {
    root = &e.createObject("Role");
    s->createBoneObjects(*root);
    animator = &root->addComponent<eng::Animator>(std::move(c), std::move(s));
  }
  eng::GameObject* root;
  eng::Animator* animator;
};

TEST(AnimStates, CrossFadeKeepsTheOldStateCurrentUntilItEnds) {
  eng::Engine e;
  Rig rig(e, GameArt::humanoidController(), GameArt::humanoidSkeleton());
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
  Rig rig(e, GameArt::humanoidController(), GameArt::humanoidSkeleton());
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
      {"Horizontal", 1.0f, "Move"},          {"Horizontal", -1.0f, "Move"}, {"Horizontal", 2.0f, "PowerOutMove"},
      {"Horizontal", -2.0f, "PowerOutMove"}, {"Horizontal", 1.0f, "Move"},  {"Horizontal", 0.0f, "Idle"},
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

TEST(AnimPose, BoneObjectsAndSkinMatricesFollowThePose) {
  eng::Engine e;
  Rig rig(e, GameArt::humanoidController(), GameArt::humanoidSkeleton());
  const eng::Skeleton& s = *GameArt::humanoidSkeleton();
  EXPECT_EQ(s.boneCount(), 20);
  // An attachment below a bone, as the scene puts "ServeBallPos" and the racket point.
  eng::GameObject* racket =
      rig.root->find("hips/spine/chest/rightShoulder/rightUpperArm/rightLowerArm/rightHand/racket");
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
    const glm::vec4 bindOrigin =
        glm::inverse(s.inverseBindMatrices()[static_cast<std::size_t>(i)]) * glm::vec4(0, 0, 0, 1);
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
      {"up", "up", 2.3f, 2.8f},        // overhead, arm at full stretch
      {"down", "down", 0.4f, 1.1f},    // underhand, below the waist
      {"Jump", "jump", 2.7f, 3.6f},    // at the top of the jump
      {nullptr, "serve", 0.4f, 1.2f},  // no trigger: played by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    eng::Engine e;
    e.time().setTimeScale(1.2f);  // as in a match
    Rig rig(e, GameArt::humanoidController(), GameArt::humanoidSkeleton());
    rig.animator->SetFloat("IdleState", 1);
    eng::GameObject* racket =
        rig.root->find("hips/spine/chest/rightShoulder/rightUpperArm/rightLowerArm/rightHand/racket");
    auto& head = racket->createChild("RacketHead");
    head.transform().localPosition = {0, -0.45f, 0};
    std::vector<float> heights;
    std::vector<std::string> states;
    rig.animator->addEventHandler("NormalHitEvent", [&] {
      heights.push_back(head.transform().position().y);
      states.push_back(rig.animator->currentStateName());
    });
    for (int i = 0; i < 10; ++i) e.step(kFrame);
    if (c.trigger)
      rig.animator->SetTrigger(c.trigger);
    else
      rig.animator->Play(c.state);
    for (int i = 0; i < 90; ++i) e.step(kFrame);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_EQ(states.front(), c.state);
    EXPECT_GT(heights.front(), c.minHead);
    EXPECT_LT(heights.front(), c.maxHead);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");  // back to the ready stance
  }
}

}  // namespace
