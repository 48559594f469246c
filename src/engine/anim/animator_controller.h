#pragma once
// The definition of an animation state machine, shared by every Animator that plays it:
// parameters with their defaults, states (each a clip or a 1D blend tree), and transitions with
// conditions, exit times and cross-fades. Built once, then read-only.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addFloat("Horizontal");
//   c->addTrigger("up");
//   c->addState("Idle").play(idle);
//   c->addState("Move").blend("Horizontal", {{moveBack, -1}, {moveForward, 1}});
//   c->addState("up").play(overhead);
//   c->addTransition("Idle", "up").when(AnimatorCondition::trigger("up")).fade(0.05f);
//   c->addTransition("up", "Idle").exitAt(0.85f).fade(0.1f);
//   c->addAnyStateTransition("win").when(AnimatorCondition::isTrue("Win"));
//
// Transitions are tried in the order they were added, any-state ones first; the first whose
// conditions all hold is taken, and the triggers it tested are consumed. No transition is tried
// while a cross-fade runs.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;

  static AnimatorCondition trigger(std::string p) { return {std::move(p), Mode::If, 0}; }
  static AnimatorCondition isTrue(std::string p) { return {std::move(p), Mode::If, 0}; }
  static AnimatorCondition isFalse(std::string p) { return {std::move(p), Mode::IfNot, 0}; }
  static AnimatorCondition greater(std::string p, float v) { return {std::move(p), Mode::Greater, v}; }
  static AnimatorCondition less(std::string p, float v) { return {std::move(p), Mode::Less, v}; }
  static AnimatorCondition equals(std::string p, int v) { return {std::move(p), Mode::Equals, static_cast<float>(v)}; }
  static AnimatorCondition notEqual(std::string p, int v) {
    return {std::move(p), Mode::NotEqual, static_cast<float>(v)};
  }
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of the source state
  float duration = 0.1f;             // cross-fade, seconds of the animator's time
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& when(AnimatorCondition c) {
    conditions.push_back(std::move(c));
    return *this;
  }
  AnimatorTransition& exitAt(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& fade(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& toSelf(bool allowed = true) {
    canTransitionToSelf = allowed;
    return *this;
  }
};

struct BlendChild {
  std::shared_ptr<const AnimationClip> clip;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // a plain state
  std::string blendParameter;                 // a 1D blend tree, when set
  std::vector<BlendChild> children;
  float speed = 1.0f;

  AnimatorState& play(std::shared_ptr<const AnimationClip> c) {
    clip = std::move(c);
    return *this;
  }
  AnimatorState& blend(std::string parameter, std::vector<BlendChild> kids) {
    blendParameter = std::move(parameter);
    children = std::move(kids);
    return *this;
  }
  AnimatorState& withSpeed(float s) {
    speed = s;
    return *this;
  }
};

// Weights of a 1D blend tree's children (thresholds ascending) at `value`: the two children
// around the value share the weight linearly; outside the range the nearest child has it all.
void blend1DWeights(const std::vector<float>& thresholds, float value, std::vector<float>& weights);

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
  };

  void addFloat(std::string name, float defaultValue = 0);
  void addInt(std::string name, int defaultValue = 0);
  void addBool(std::string name, bool defaultValue = false);
  void addTrigger(std::string name);
  // The first state added is the default one.
  AnimatorState& addState(std::string name);
  AnimatorTransition& addTransition(std::string from, std::string to);
  AnimatorTransition& addAnyStateTransition(std::string to);
  void setDefaultState(std::string name) { defaultState_ = std::move(name); }

  const std::vector<Parameter>& parameters() const { return parameters_; }
  int findParameter(std::string_view name) const;

  // ---- the compiled form the Animator runs: names resolved to indices, checked once
  struct Condition {
    int parameter;
    AnimatorCondition::Mode mode;
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float duration;
    bool toSelf;
  };
  struct State {
    std::string name;
    int clip = -1;  // index into clips, or -1
    int blendParameter = -1;
    std::vector<int> childClips;  // thresholds ascending
    std::vector<float> childThresholds;
    float speed = 1.0f;
    std::vector<int> transitions;  // indices into transitions, in order
  };
  struct Compiled {
    std::vector<const AnimationClip*> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<int> anyState;
    int defaultState = 0;
  };
  // Built on first use; the definition must not change afterwards.
  const Compiled& compiled() const;
  int findState(std::string_view name) const;

 private:
  void addParameter(Parameter p);
  std::vector<Parameter> parameters_;
  std::deque<AnimatorState> states_;  // stable references for the builder calls
  std::deque<AnimatorTransition> transitions_;
  std::string defaultState_;
  mutable std::unique_ptr<Compiled> compiled_;
};

}  // namespace eng
