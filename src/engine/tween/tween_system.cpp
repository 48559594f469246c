/*
 * Owns the tween records and advances them once per engine tween phase. create fills a slot,
 * update checks the target and calls step, and step moves through delay, begin, loops and finish.
 * User functions can create, kill or restart tweens at nearly any point, so busy_ counts the calls
 * in progress: release only marks a record dead, and flushFree clears and recycles it once the
 * count is back to zero. A slot and its generation together identify a tween.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {
TweenSystem* g_current = nullptr;
uint32_t g_serial = 0;
constexpr int kMaxStepCallbacksPerFrame = 100;
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), serial_(++g_serial) {
  // Handles find the system through one global pointer, so a second system must not exist at the
  // same time.
  BM_ASSERT(g_current == nullptr);
  g_current = this;
  hook_ = engine_.addHook(Phase::Tweens, [this](float dt) { update(dt, engine_.time().unscaledDeltaTime()); });
}

TweenSystem::~TweenSystem() {
  // The engine may already be gone when the system outlives it.
  if (Engine::current() == &engine_) engine_.removeHook(hook_);
  // From here on handles find no system and their calls do nothing.
  g_current = nullptr;
}

TweenSystem* TweenSystem::current() { return g_current; }

std::size_t TweenSystem::activeCount() const {
  return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& r) { return r->alive; }));
}

Tween TweenSystem::create(TweenTarget target, float duration, std::function<std::function<void(float)>()> begin) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    // Records are allocated one by one so that references to them survive when a callback creates
    // a tween and the vector grows.
    slots_.push_back(std::make_unique<TweenRecord>());
  }
  TweenRecord& r = *slots_[slot];
  const uint32_t gen = r.generation;
  r = TweenRecord{};
  r.slot = slot;
  // The generation survives the reset; starting it over would let old handles match the new tween.
  r.generation = gen;
  r.alive = true;
  // A tween created during the walk may land in a reused slot the walk has yet to reach; this flag
  // holds it back until the next update.
  r.createdInWalk = walking_;
  r.targetId = target.object ? target.object->id() : 0;
  r.targetComponent = target.component;
  r.duration = std::max(0.0f, duration);
  r.begin = std::move(begin);
  return Tween(serial_, slot, gen);
}

TweenRecord* TweenSystem::get(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  TweenRecord* r = slots_[slot].get();
  return r->alive && r->generation == generation ? r : nullptr;
}

// Resolves the object by id instead of following a pointer. The component pointer is only compared
// with the object's current components, never dereferenced, as it may dangle.
bool TweenSystem::targetAlive(const TweenRecord& r) const {
  if (r.targetId == 0) return true;
  GameObject* o = engine_.resolve(r.targetId);
  if (!o) return false;
  if (!r.targetComponent) return true;
  for (const auto& c : o->components())
    if (c.get() == r.targetComponent) return !c->destroyed();
  return false;
}

void TweenSystem::call(const std::function<void()>& fn) {
  if (!fn) return;
  // A copy: the callback may replace or drop the tween's own callbacks.
  const std::function<void()> copy = fn;
  ++busy_;
  copy();
  --busy_;
}

void TweenSystem::update(float scaledDt, float unscaledDt) {
  walking_ = true;
  ++busy_;
  const std::size_t n = slots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenRecord& r = *slots_[i];
    if (!r.alive || r.createdInWalk || !r.playing || r.complete) continue;
    if (!targetAlive(r)) {
      release(r);
      continue;
    }
    step(r, r.unscaled ? unscaledDt : scaledDt);
  }
  --busy_;
  walking_ = false;
  for (auto& r : slots_) r->createdInWalk = false;
  flushFree();
}

void TweenSystem::applyProgress(TweenRecord& r) {
  if (!r.apply) return;
  const float p = r.duration > 0 ? std::clamp(r.position / r.duration, 0.0f, 1.0f) : 1.0f;
  // On a yoyo's odd loops progress is mirrored before easing: a quarter of the way in, the curve
  // is evaluated at 0.75.
  const bool backward = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
  ++busy_;
  r.apply(evaluateEase(r.ease, backward ? 1.0f - p : p));
  --busy_;
}

void TweenSystem::step(TweenRecord& r, float dt) {
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0) return;
    // Time beyond the delay is not lost: with 0.02 left and a step of 0.05, the tween starts with
    // 0.03.
    dt = -r.delayLeft;
    r.delayLeft = 0;
  }
  if (!r.started) {
    r.started = true;
    ++busy_;
    if (r.begin) r.apply = r.begin();
    --busy_;
    if (!r.alive) return;
  }
  r.position += dt;
  const int total = r.loops == 0 ? 1 : r.loops;
  if (r.duration <= 0) {
    // An endless tween without length holds progress 1 and never finishes. Handling it here also
    // keeps the division below away from a zero duration.
    if (total < 0) {
      r.position = 0;
      applyProgress(r);
      call(r.onUpdate);
      return;
    }
    finish(r);
    return;
  }
  if (r.position >= r.duration) {
    double k = std::floor(static_cast<double>(r.position) / static_cast<double>(r.duration));
    // A long step can cross several loops. With duration 0.5, position 1.2 and 3 loops, k is 2 and
    // 0.2 remains in the last loop. With 2 loops k is held to 1, leaving 0.7, so the check below
    // finishes the tween.
    if (total > 0) k = std::min(k, static_cast<double>(total - 1 - r.completedLoops));
    if (k > 0) {
      r.completedLoops += static_cast<int>(k);
      r.position -= static_cast<float>(k) * r.duration;
      // The loop count takes in all crossed loops, but callbacks are capped so that a tiny
      // duration cannot stall the frame.
      for (int j = 0; j < static_cast<int>(k) && j < kMaxStepCallbacksPerFrame && r.alive; ++j) call(r.onStepComplete);
      if (!r.alive) return;
    }
  }
  if (total > 0 && r.completedLoops >= total - 1 && r.position >= r.duration) {
    finish(r);
    return;
  }
  applyProgress(r);
  call(r.onUpdate);
}

void TweenSystem::finish(TweenRecord& r) {
  const int total = r.loops == 0 ? 1 : r.loops;
  // A yoyo with an even number of loops ends where it began: for 2 loops, (2 - 1) % 2 is 1 and the
  // final progress is 0.
  const bool endsBackward = r.loopType == LoopType::Yoyo && total > 0 && (total - 1) % 2 == 1;
  r.position = r.duration;
  r.completedLoops = std::max(r.completedLoops, total - 1);
  if (r.apply) {
    ++busy_;
    r.apply(endsBackward ? 0.0f : 1.0f);
    --busy_;
  }
  if (!r.alive) return;
  call(r.onUpdate);
  if (!r.alive) return;
  // Set before the callback so that a restart inside it, which clears the flag, can be noticed
  // afterwards.
  r.complete = true;
  call(r.onComplete);
  // A callback that restarted the tween keeps it going.
  if (r.alive && r.complete && r.autoKill) release(r);
}

void TweenSystem::kill(TweenRecord& r, bool complete) {
  // Completing a tween still in its delay runs begin first, so that there is an end value to
  // apply. One already complete is just released, without a second onComplete.
  if (complete && r.alive && !r.complete && targetAlive(r)) {
    if (!r.started) {
      r.started = true;
      ++busy_;
      if (r.begin) r.apply = r.begin();
      --busy_;
    }
    if (r.alive) {
      const int total = r.loops == 0 ? 1 : r.loops;
      const bool endsBackward = r.loopType == LoopType::Yoyo && total > 0 && (total - 1) % 2 == 1;
      if (r.apply) {
        ++busy_;
        r.apply(endsBackward ? 0.0f : 1.0f);
        --busy_;
      }
      // Set before the callbacks, so a nested kill(true) from one of them does not complete the
      // tween again. Unlike in finish, a restart from them does not save it.
      r.complete = true;
      if (r.alive) call(r.onUpdate);
      if (r.alive) call(r.onComplete);
    }
  }
  if (r.alive) release(r);
  flushFree();
}

void TweenSystem::restart(TweenRecord& r) {
  if (!targetAlive(r)) {
    release(r);
    flushFree();
    return;
  }
  r.delayLeft = r.delay;
  r.position = 0;
  r.completedLoops = 0;
  r.complete = false;
  r.playing = true;
  // Begin is not run again, so the first start value is kept and put back at once. A tween that
  // has not started has nothing to put back.
  if (r.started && r.apply) {
    ++busy_;
    r.apply(0.0f);
    --busy_;
  }
}

int TweenSystem::forEach(const std::function<bool(const TweenRecord&)>& pred,
                         const std::function<void(TweenRecord&)>& fn) {
  int n = 0;
  ++busy_;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& r = *slots_[i];
    if (!r.alive || !pred(r)) continue;
    ++n;
    fn(r);
  }
  --busy_;
  flushFree();
  return n;
}

void TweenSystem::release(TweenRecord& r) {
  if (!r.alive) return;
  r.alive = false;
  // Handles go stale at once, while the functions stay until flushFree, as one of them may be the
  // caller.
  ++r.generation;
  pendingFree_.push_back(r.slot);
}

void TweenSystem::flushFree() {
  // Clearing a function while it runs would destroy the captures it is using.
  if (busy_ > 0) return;
  for (uint32_t s : pendingFree_) {
    TweenRecord& r = *slots_[s];
    r.begin = nullptr;
    r.apply = nullptr;
    r.onComplete = r.onUpdate = r.onStepComplete = nullptr;
    free_.push_back(s);
  }
  pendingFree_.clear();
}

}  // namespace eng
