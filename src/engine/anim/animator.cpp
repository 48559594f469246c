/*
 * Plays a state graph on a skeleton. A runner shared by the engine updates the enabled animators;
 * an update looks for a transition, advances the current state and a fade target if there is one,
 * blends their poses into bone objects and skin matrices, and then delivers events. State,
 * parameter and clip numbers index into the compiled controller, so changing it resets parameters
 * and playback and forces a new binding. Events are queued while time advances and delivered last,
 * because a handler may disable or destroy the animator.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_event_receiver.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Runs every enabled Animator of one engine in the animator phase.
struct AnimatorRunner {
  explicit AnimatorRunner(Engine& e) : engine(e) {
    hook = engine.addHook(Phase::Animators, [this](float dt) { run(dt); });
  }
  ~AnimatorRunner() { engine.removeHook(hook); }
  // The hook captures this, so a copied runner would share the hook number and remove it twice.
  AnimatorRunner(const AnimatorRunner&) = delete;
  AnimatorRunner& operator=(const AnimatorRunner&) = delete;

  void add(Animator* a) {
    // A second add is ignored, which keeps an animator from being updated twice in a frame.
    if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
  }
  void remove(Animator* a) {
    // The entry is blanked rather than erased, because an event handler may disable an animator
    // while run is indexing the list; compact closes the gaps after the walk.
    std::replace(list.begin(), list.end(), a, static_cast<Animator*>(nullptr));
    if (!walking) compact();
  }
  void run(float dt) {
    ++walking;
    const std::size_t n = list.size();  // animators enabled by an event start next frame
    // Walks by index, since add may grow the list during an update and invalidate iterators.
    for (std::size_t i = 0; i < n; ++i)
      if (Animator* a = list[i])
        if (a->isActiveAndEnabled() && !a->gameObject().destroyed()) a->update(dt);
    --walking;
    compact();
  }
  void compact() { list.erase(std::remove(list.begin(), list.end(), nullptr), list.end()); }

  Engine& engine;
  int hook = 0;
  int walking = 0;
  std::vector<Animator*> list;
};

// Depth-first search that leaves out the root itself. Where names repeat, the first match wins,
// and a child's whole subtree is searched before its next sibling.
GameObject* findBelow(GameObject& root, std::string_view name) {
  for (const auto& ch : root.children()) {
    if (ch->name() == name) return ch.get();
    if (GameObject* g = findBelow(*ch, name)) return g;
  }
  return nullptr;
}

// A weight of 0 keeps a and 1 gives b; b needs at least as many bones as a.
void blendInto(std::vector<BoneTransform>& a, const std::vector<BoneTransform>& b, float w) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i].position = glm::mix(a[i].position, b[i].position, w);
    a[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
  }
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller, std::shared_ptr<const Skeleton> skeleton) {
  skeleton_ = std::move(skeleton);
  setController(std::move(controller));
}

const AnimatorController::Compiled* Animator::graph() const { return controller_ ? &controller_->compiled() : nullptr; }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  resetParameters();
  current_ = {};
  next_ = {};
  if (const auto* g = graph()) current_.state = g->defaultState;
  bound_ = false;
}

void Animator::setSkeleton(std::shared_ptr<const Skeleton> skeleton) {
  skeleton_ = std::move(skeleton);
  bound_ = false;
}

// Fills params_ in the controller's own order, because findParameter's result and the parameter
// numbers in conditions index straight into it.
void Animator::resetParameters() {
  params_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters())
    params_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

// ---------------------------------------------------------------- parameters

void Animator::warnOnce(std::string_view name, const char* what) const {
  // The key joins message and name, so a bad name used every frame is logged once per kind of
  // mistake.
  const std::string key = std::string(what) + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  logWarning("animator on " + gameObject().name() + ": " + what + " \"" + std::string(name) + "\"");
}

// Returns null after a warning when the name is unknown or the type differs. With triggerAsBool a
// pending trigger can be read as a bool; only GetBool asks for this, so SetBool on a trigger is
// refused.
const Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, bool triggerAsBool) const {
  const int i = controller_ ? controller_->findParameter(name) : -1;
  if (i < 0) {
    warnOnce(name, "no parameter");
    return nullptr;
  }
  const Param& p = params_[static_cast<std::size_t>(i)];
  if (p.type != type &&
      !(triggerAsBool && type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger)) {
    warnOnce(name, "parameter of another type");
    return nullptr;
  }
  return &p;
}

Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, bool triggerAsBool) {
  // Casting const away is valid here because this overload runs on a non-const animator.
  return const_cast<Param*>(static_cast<const Animator*>(this)->param(name, type, triggerAsBool));
}

void Animator::SetFloat(std::string_view n, float v) {
  if (Param* p = param(n, AnimatorParameterType::Float)) p->f = v;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (Param* p = param(n, AnimatorParameterType::Int)) p->i = v;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (Param* p = param(n, AnimatorParameterType::Bool)) p->b = v;
}
void Animator::SetTrigger(std::string_view n) {
  // The flag stays set across frames until a transition that tests it is taken, ResetTrigger
  // clears it or the controller is replaced.
  if (Param* p = param(n, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (Param* p = param(n, AnimatorParameterType::Trigger)) p->b = false;
}
float Animator::GetFloat(std::string_view n) const {
  const Param* p = param(n, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
  const Param* p = param(n, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view n) const {
  const Param* p = param(n, AnimatorParameterType::Bool, true);
  return p && p->b;
}
bool Animator::hasParameter(std::string_view n) const { return controller_ && controller_->findParameter(n) >= 0; }

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int s = controller_ ? controller_->findState(stateName) : -1;
  if (s < 0) {
    warnOnce(stateName, "no state");
    return;
  }
  // Jumps without a fade and drops one under way. Starting at 0.5 skips events placed in the first
  // half of that pass, since advance looks only from the current time onward.
  current_ = {s, normalizedTime};
  next_ = {};
}

void Animator::CrossFade(std::string_view stateName, float seconds) {
  const int s = controller_ ? controller_->findState(stateName) : -1;
  if (s < 0) {
    warnOnce(stateName, "no state");
    return;
  }
  if (next_.state >= 0) {  // the fade under way is cut short where it stands
    current_ = next_;
    next_ = {};
  }
  begin(s, seconds);
}

const std::string& Animator::currentStateName(int layer) const {
  // Static, so the returned reference stays valid when there is no state to name.
  static const std::string none;
  BM_ASSERT(layer == 0);
  const auto* g = graph();
  return g && current_.state >= 0 ? g->states[static_cast<std::size_t>(current_.state)].name : none;
}

AnimatorStateInfo Animator::describe(const Playing& p) const {
  AnimatorStateInfo info;
  const auto* g = graph();
  if (!g || p.state < 0) return info;
  const auto& s = g->states[static_cast<std::size_t>(p.state)];
  info.name = s.name;
  // Whole passes are kept: 2.25 means a quarter of the way through the third pass.
  info.normalizedTime = static_cast<float>(p.time);
  info.length = stateLength(p);
  // A blend tree reports the loop flag of its first child, whatever the current weights are.
  const int clip = s.clip >= 0 ? s.clip : s.childClips.empty() ? -1 : s.childClips.front();
  info.loop = clip >= 0 && g->clips[static_cast<std::size_t>(clip)]->loop;
  return info;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  BM_ASSERT(layer == 0);
  return describe(current_);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  BM_ASSERT(layer == 0);
  return describe(next_);
}

bool Animator::conditionsHold(const AnimatorController::Transition& t, const Playing& from) const {
  // Exit time is compared with the unwrapped time, so in a looping state an exitTime of 0.75 holds
  // from then on, not just late in each pass. With no exit time and no conditions the transition
  // holds at once.
  if (t.hasExitTime && from.time < t.exitTime) return false;
  using Mode = AnimatorCondition::Mode;
  for (const auto& c : t.conditions) {
    const Param& p = params_[static_cast<std::size_t>(c.parameter)];
    const float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case Mode::If:
        ok = p.b;
        break;
      case Mode::IfNot:
        ok = !p.b;
        break;
      case Mode::Greater:
        ok = value > c.threshold;
        break;
      case Mode::Less:
        ok = value < c.threshold;
        break;
      case Mode::Equals:
        // Equality works on the integer value, with the threshold truncated to match.
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case Mode::NotEqual:
        ok = p.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call, trying any-state ones before the current state's own and
// each group in list order.
void Animator::tryTransitions() {
  const auto& g = *graph();
  auto attempt = [&](int index) {
    const auto& t = g.transitions[static_cast<std::size_t>(index)];
    if (!conditionsHold(t, current_)) return false;
    // Triggers are consumed only after the whole transition holds; one whose companion condition
    // fails stays set for a later frame.
    for (const auto& c : t.conditions)
      if (params_[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
        params_[static_cast<std::size_t>(c.parameter)].b = false;
    begin(t.to, t.duration);
    return true;
  };
  for (int index : g.anyState) {
    const auto& t = g.transitions[static_cast<std::size_t>(index)];
    // Without this skip, an any-state transition whose conditions stay true would keep restarting
    // its own target.
    if (t.to == current_.state && !t.toSelf) continue;
    if (attempt(index)) return;
  }
  for (int index : g.states[static_cast<std::size_t>(current_.state)].transitions)
    if (attempt(index)) return;
}

// A duration of 0 or less swaps the state at once. Otherwise the target waits in next_ and
// current_ keeps playing until update finishes the fade.
void Animator::begin(int state, float duration) {
  if (duration <= 0) {
    current_ = {state, 0};
    next_ = {};
    return;
  }
  next_ = {state, 0};
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
}

void Animator::weights(const AnimatorController::State& s, std::vector<float>& out) const {
  blend1DWeights(s.childThresholds, params_[static_cast<std::size_t>(s.blendParameter)].f, out);
}

float Animator::stateLength(const Playing& p) const {
  const auto& g = *graph();
  const auto& s = g.states[static_cast<std::size_t>(p.state)];
  if (s.clip >= 0) return g.clips[static_cast<std::size_t>(s.clip)]->length;
  if (s.blendParameter < 0) return 1.0f;  // an empty state still lets exit times pass
  // Averages the child lengths by weight: 0.25 of a 1 s clip and 0.75 of a 2 s clip give 1.75 s.
  // The children share one normalized time and so stay in step.
  weights(s, weights_);
  float length = 0;
  for (std::size_t i = 0; i < weights_.size(); ++i)
    length += weights_[i] * g.clips[static_cast<std::size_t>(s.childClips[i])]->length;
  return length;
}

void Animator::advance(Playing& p, float dt) {
  const auto& g = *graph();
  const auto& s = g.states[static_cast<std::size_t>(p.state)];
  const float length = stateLength(p);
  // The state freezes here, with no time added and no events queued; this also guards the division
  // below.
  if (length <= 0 || s.speed <= 0) return;
  const double before = p.time;
  // Time is counted in passes: 0.5 s at speed 2 in a 4 s clip adds 0.25.
  p.time += static_cast<double>(dt) * s.speed / length;
  const double after = p.time;

  // A blend tree's events come from its heaviest child only, so they fire once.
  int clipIndex = s.clip;
  if (clipIndex < 0 && !s.childClips.empty()) {
    weights(s, weights_);
    clipIndex =
        s.childClips[static_cast<std::size_t>(std::max_element(weights_.begin(), weights_.end()) - weights_.begin())];
  }
  if (clipIndex < 0) return;
  const AnimationClip& clip = *g.clips[static_cast<std::size_t>(clipIndex)];
  if (clip.events.empty()) return;
  // An event at normalized time e fires when [before, after) holds e, or e plus a whole number of
  // passes for a looping clip: once per pass, however long the frame.
  struct Hit {
    double at;
    const std::string* name;
  };
  std::vector<Hit> hits;
  for (const AnimationEvent& ev : clip.events) {
    const double e = clip.length > 0 ? ev.time / clip.length : 0.0;
    if (clip.loop) {
      // With e = 0.25, before = 0.9 and after = 2.3, k starts at ceil(0.65) = 1 and stops short of
      // ceil(2.05) = 3, giving hits at 1.25 and 2.25.
      for (double k = std::ceil(before - e); k < std::ceil(after - e); k += 1.0)
        hits.push_back({k + e, &ev.functionName});
    } else if (before <= e && e < after) {
      hits.push_back({e, &ev.functionName});
    }
  }
  // Hits were gathered event by event, so a frame spanning several passes needs them put in time
  // order; the stable sort keeps the clip's order for equal times.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });
  for (const Hit& h : hits) pendingEvents_.push_back(*h.name);
}

void Animator::sampleClip(int clip, double normalized, std::vector<BoneTransform>& out) {
  const auto& g = *graph();
  const AnimationClip& c = *g.clips[static_cast<std::size_t>(clip)];
  // A looping clip keeps the fraction, 2.25 becoming 0.25, while any other holds its end pose past
  // 1.
  const double n = c.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
  c.sample(static_cast<float>(n) * c.length, clipBones_[static_cast<std::size_t>(clip)], out);
}

void Animator::samplePlaying(const Playing& p, std::vector<BoneTransform>& out) {
  const auto& g = *graph();
  const auto& s = g.states[static_cast<std::size_t>(p.state)];
  // Sampling writes only tracked bones, so without this reset the others would keep values from an
  // earlier frame or state.
  for (int i = 0; i < skeleton_->boneCount(); ++i) out[static_cast<std::size_t>(i)] = skeleton_->bone(i).bind;
  const double n = p.time;
  if (s.clip >= 0) {
    sampleClip(s.clip, n, out);
    return;
  }
  if (s.childClips.empty()) return;
  weights(s, weights_);
  // Weights of 0, 0.3 and 0.7 give first = 1 and second = 2, and then w = 0.7. Using the second
  // weight alone as the mix factor relies on the two adding up to 1.
  int first = -1, second = -1;
  for (std::size_t i = 0; i < weights_.size(); ++i)
    if (weights_[i] > 0) (first < 0 ? first : second) = static_cast<int>(i);
  if (first < 0) return;
  sampleClip(s.childClips[static_cast<std::size_t>(first)], n, out);
  if (second < 0) return;
  const float w = weights_[static_cast<std::size_t>(second)];
  // The second child needs its own buffer, because out may already be scratchB_ when a fade target
  // is sampled.
  for (int i = 0; i < skeleton_->boneCount(); ++i) scratchC_[static_cast<std::size_t>(i)] = skeleton_->bone(i).bind;
  sampleClip(s.childClips[static_cast<std::size_t>(second)], n, scratchC_);
  blendInto(out, scratchC_, w);
}

// Matches clip tracks and child objects to bones by name and sizes the pose buffers. Without a
// graph or skeleton bound_ stays false, so a later update tries again.
void Animator::rebind() {
  bound_ = false;
  const auto* g = graph();
  if (!g || !skeleton_) return;
  clipBones_.clear();
  for (const AnimationClip* c : g->clips) clipBones_.push_back(c->bind(*skeleton_));
  boneObjects_.assign(static_cast<std::size_t>(skeleton_->boneCount()), {});
  for (int i = 0; i < skeleton_->boneCount(); ++i)
    if (GameObject* o = findBelow(gameObject(), skeleton_->bone(i).name))
      boneObjects_[static_cast<std::size_t>(i)] = {o->id(), o};
  pose_ = skeleton_->bindPose();
  scratchB_ = scratchC_ = pose_;
  skin_.assign(pose_.size(), glm::mat4(1.0f));
  bound_ = true;
}

void Animator::applyPose() {
  samplePlaying(current_, pose_);
  if (next_.state >= 0) {
    samplePlaying(next_, scratchB_);
    // At 0.1 s into a 0.4 s fade the target weighs 0.25.
    blendInto(pose_, scratchB_, fadeDuration_ > 0 ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f);
  }
  Engine& e = engine();
  for (std::size_t i = 0; i < boneObjects_.size(); ++i) {
    const BoneLink& link = boneObjects_[i];
    // Resolving the id first means a pointer to a destroyed object is compared but not
    // dereferenced.
    if (!link.object || e.resolve(link.id) != link.object) continue;  // a bone object may be destroyed
    Transform& t = link.object->transform();
    t.localPosition = pose_[i].position;
    t.localRotation = pose_[i].rotation;
  }
  skeleton_->modelMatrices(pose_, model_);
  const auto& inverseBind = skeleton_->inverseBindMatrices();
  // The inverse bind matrix takes a vertex into bone space and the model matrix brings it back
  // posed, so a bone in its bind pose yields the identity.
  for (std::size_t i = 0; i < model_.size(); ++i) skin_[i] = model_[i] * inverseBind[i];
}

// ---------------------------------------------------------------- update and events

void Animator::update(float dt) {
  if (!graph() || !skeleton_ || current_.state < 0) return;
  const float d = dt * speed;
  if (d <= 0) return;  // time stands still: no transitions, no events
  if (!bound_) rebind();
  // No transition is looked for during a fade; a trigger set meanwhile waits until it ends.
  if (next_.state < 0) tryTransitions();
  advance(current_, d);
  if (next_.state >= 0) {
    advance(next_, d);
    fadeElapsed_ += d;
    if (fadeElapsed_ >= fadeDuration_) {
      // The target keeps the time it gathered while fading in.
      current_ = next_;
      next_ = {};
    }
  }
  applyPose();
  // Handlers run after the pose is written, so they see this frame's bones, and no member is
  // touched once they return.
  dispatchEvents();
}

int Animator::addEventHandler(std::string name, std::function<void()> handler) {
  // Ids count up without reuse, so removing an old one a second time matches nothing.
  const int id = nextHandlerId_++;
  handlers_.push_back({id, std::move(name), std::move(handler)});
  return id;
}

void Animator::removeEventHandler(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.id == id; }),
                  handlers_.end());
}

void Animator::dispatchEvents() {
  if (pendingEvents_.empty()) return;
  std::vector<std::string> events;
  // Taking the queue first keeps this loop independent of what handlers do to it; names left over
  // when the animator goes away are dropped.
  events.swap(pendingEvents_);
  auto stillHere = [this] { return !destroyed() && !gameObject().destroyed() && isActiveAndEnabled(); };
  for (const std::string& name : events) {
    if (!stillHere()) return;
    std::vector<Component*> targets;
    // The pointers are copied because a handler may add components and reallocate the object's
    // list.
    for (const auto& c : gameObject().components()) targets.push_back(c.get());
    for (Component* c : targets) {
      if (c->destroyed() || !c->isActiveAndEnabled()) continue;
      if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) {
        r->OnAnimationEvent(name);
        if (!stillHere()) return;
      }
    }
    // Ids survive handlers being added or removed during the calls, where iterators would not; a
    // handler added now misses this event.
    std::vector<int> ids;
    for (const Handler& h : handlers_)
      if (h.name == name) ids.push_back(h.id);
    for (int id : ids) {
      auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.id == id; });
      if (it == handlers_.end()) continue;  // removed by an earlier handler
      // Calling a copy lets a handler remove itself without destroying the function that is
      // running.
      auto fn = it->fn;
      fn();
      if (!stillHere()) return;
    }
  }
}

void Animator::OnEnable() {
  engine().module<AnimatorRunner>().add(this);
  if (!bound_) rebind();
  if (bound_ && current_.state >= 0) applyPose();  // bone objects take the pose at once
}

void Animator::OnDisable() {
  // The runner may be absent, and then there is no list to leave.
  if (auto* r = engine().findModule<AnimatorRunner>()) r->remove(this);
}

}  // namespace eng
