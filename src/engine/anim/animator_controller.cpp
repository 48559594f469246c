/*
 * Collects an animation state machine by name and turns it into index tables on first demand, and
 * also holds the weight rule for 1D blend trees. The add calls fill the parameter, state and
 * transition lists and assert that nothing is compiled yet. compiled() then resolves the names,
 * checks them and caches the result, so later calls return the same object. Names resolve only at
 * that point, so a transition may be added before the states it joins.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

// Writes one weight per threshold. With thresholds {-1, 1} and value 0.5 the span is 2 and f is
// 0.75, giving weights 0.25 and 0.75. A value equal to an inner threshold is caught by the pair
// that ends there, with f = 1. An empty list gives empty weights.
void blend1DWeights(const std::vector<float>& thresholds, float value, std::vector<float>& weights) {
  const std::size_t n = thresholds.size();
  weights.assign(n, 0.0f);
  if (n == 0) return;
  if (value <= thresholds.front()) {
    weights.front() = 1;
    return;
  }
  if (value >= thresholds.back()) {
    weights.back() = 1;
    return;
  }
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (value >= thresholds[i] && value <= thresholds[i + 1]) {
      const float span = thresholds[i + 1] - thresholds[i];
      const float f = span > 0 ? (value - thresholds[i]) / span : 0.0f;
      weights[i] = 1 - f;
      weights[i + 1] = f;
      return;
    }
}

void AnimatorController::addParameter(Parameter p) {
  BM_ASSERT(!compiled_);
  // A parameter is addressed by its index and looked up by name across all types, so a Bool and a
  // Float cannot share a name.
  BM_ASSERT(findParameter(p.name) < 0);
  parameters_.push_back(std::move(p));
}

void AnimatorController::addFloat(std::string name, float v) {
  addParameter({std::move(name), AnimatorParameterType::Float, v, 0, false});
}
void AnimatorController::addInt(std::string name, int v) {
  addParameter({std::move(name), AnimatorParameterType::Int, 0, v, false});
}
void AnimatorController::addBool(std::string name, bool v) {
  addParameter({std::move(name), AnimatorParameterType::Bool, 0, 0, v});
}
void AnimatorController::addTrigger(std::string name) {
  addParameter({std::move(name), AnimatorParameterType::Trigger, 0, 0, false});
}

AnimatorState& AnimatorController::addState(std::string name) {
  BM_ASSERT(!compiled_);
  states_.emplace_back();
  states_.back().name = std::move(name);
  return states_.back();
}

AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to) {
  BM_ASSERT(!compiled_);
  // An empty source is how compiled() recognises an any-state transition, so it must not get in
  // through this call.
  BM_ASSERT(!from.empty());
  transitions_.emplace_back();
  transitions_.back().from = std::move(from);
  transitions_.back().to = std::move(to);
  return transitions_.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(std::string to) {
  BM_ASSERT(!compiled_);
  transitions_.emplace_back();
  transitions_.back().to = std::move(to);
  return transitions_.back();
}

int AnimatorController::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimatorController::Compiled& AnimatorController::compiled() const {
  if (compiled_) return *compiled_;
  auto c = std::make_unique<Compiled>();
  BM_ASSERT(!states_.empty());
  // Gives each distinct clip one index, so states and blend children that share a clip also share
  // its entry. The table keeps raw pointers, and the shared_ptrs in states_ keep the clips alive.
  auto clipIndex = [&](const std::shared_ptr<const AnimationClip>& clip) {
    BM_ASSERT(clip);
    auto it = std::find(c->clips.begin(), c->clips.end(), clip.get());
    if (it != c->clips.end()) return static_cast<int>(it - c->clips.begin());
    c->clips.push_back(clip.get());
    return static_cast<int>(c->clips.size()) - 1;
  };
  auto stateIndex = [&](const std::string& name) {
    const int i = findState(name);
    if (i < 0) logError("animator transition to or from a missing state: " + name);
    BM_ASSERT(i >= 0);
    return i;
  };
  for (const AnimatorState& s : states_) {
    State cs;
    cs.name = s.name;
    cs.speed = s.speed;
    if (s.clip) cs.clip = clipIndex(s.clip);
    if (!s.blendParameter.empty()) {
      cs.blendParameter = findParameter(s.blendParameter);
      BM_ASSERT(cs.blendParameter >= 0 &&
                parameters_[static_cast<std::size_t>(cs.blendParameter)].type == AnimatorParameterType::Float);
      BM_ASSERT(!s.children.empty());
      // Sorts a copy, since the definition is const here. blend1DWeights needs ascending
      // thresholds, and the stable sort leaves children with equal thresholds in the order given.
      std::vector<BlendChild> kids = s.children;
      std::stable_sort(kids.begin(), kids.end(),
                       [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
      for (const BlendChild& k : kids) {
        cs.childClips.push_back(clipIndex(k.clip));
        cs.childThresholds.push_back(k.threshold);
      }
    }
    c->states.push_back(std::move(cs));
  }
  for (const AnimatorTransition& t : transitions_) {
    Transition ct;
    ct.to = stateIndex(t.to);
    ct.hasExitTime = t.hasExitTime;
    ct.exitTime = t.exitTime;
    // A negative fade becomes 0, an immediate change.
    ct.duration = std::max(0.0f, t.duration);
    ct.toSelf = t.canTransitionToSelf;
    // Without a condition or an exit time it would be taken on every update.
    BM_ASSERT(t.hasExitTime || !t.conditions.empty());
    for (const AnimatorCondition& cond : t.conditions) {
      const int p = findParameter(cond.parameter);
      if (p < 0) logError("animator condition on a missing parameter: " + cond.parameter);
      BM_ASSERT(p >= 0);
      ct.conditions.push_back({p, cond.mode, cond.threshold});
    }
    const int index = static_cast<int>(c->transitions.size());
    c->transitions.push_back(std::move(ct));
    // Indices are appended in the order the transitions were added, so both lists keep the
    // priority order in which they are tried.
    if (t.from.empty())
      c->anyState.push_back(index);
    else
      c->states[static_cast<std::size_t>(stateIndex(t.from))].transitions.push_back(index);
  }
  c->defaultState = defaultState_.empty() ? 0 : stateIndex(defaultState_);
  // Stored only once complete; from here on the add calls assert.
  compiled_ = std::move(c);
  return *compiled_;
}

}  // namespace eng
