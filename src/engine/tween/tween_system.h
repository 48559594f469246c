#pragma once
// Runs every tween of one engine in the frame's tween phase. Make one after the Engine and keep
// it for the whole run (tests make their own):
//
//   eng::Engine engine;
//   eng::TweenSystem tweens(engine);
//
// Slots are reused only between walks and outside callbacks, so a callback can kill, restart or
// create tweens (its own included) safely.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

namespace eng {

class Engine;

struct TweenRecord {
  uint32_t slot = 0;
  uint32_t generation = 1;
  bool alive = false;
  bool createdInWalk = false;
  uint64_t targetId = 0;  // 0: bound to nothing
  const Component* targetComponent = nullptr;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;
  std::string id;
  std::function<void()> onComplete, onUpdate, onStepComplete;
  std::function<std::function<void(float)>()> begin;
  std::function<void(float)> apply;

  float delayLeft = 0;
  float position = 0;  // seconds into the current loop
  int completedLoops = 0;
  bool started = false;
  bool playing = true;
  bool complete = false;
};

class TweenSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  static TweenSystem* current();

  Engine& engine() const { return engine_; }
  // Steps every playing tween; the engine's tween phase calls it with the frame's times.
  void update(float scaledDeltaTime, float unscaledDeltaTime);
  std::size_t activeCount() const;

  // ---- used by Tween and Tweens
  Tween create(TweenTarget target, float duration, std::function<std::function<void(float)>()> begin);
  TweenRecord* get(uint32_t slot, uint32_t generation);
  uint32_t serial() const { return serial_; }
  void kill(TweenRecord& r, bool complete);
  void restart(TweenRecord& r);
  // Calls fn on every live tween matching pred; returns how many.
  int forEach(const std::function<bool(const TweenRecord&)>& pred, const std::function<void(TweenRecord&)>& fn);

 private:
  bool targetAlive(const TweenRecord& r) const;
  void step(TweenRecord& r, float dt);
  void finish(TweenRecord& r);
  void applyProgress(TweenRecord& r);
  void release(TweenRecord& r);
  void flushFree();
  void call(const std::function<void()>& fn);

  Engine& engine_;
  uint32_t serial_;
  int hook_ = 0;
  std::vector<std::unique_ptr<TweenRecord>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;
  int busy_ = 0;  // inside a walk or a callback
  bool walking_ = false;
};

}  // namespace eng
