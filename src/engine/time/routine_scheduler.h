#pragma once
#include <cstdint>
#include <vector>

#include "engine/time/routine.h"

namespace eng {

class Component;
class FrameClock;

// Identifies one started routine, so its owner can stop it early.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; returns an id while it is still waiting.
  RoutineId start(Component* owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component* owner);
  // The routines phase of a frame: resumes every routine whose wait is over.
  void update();
  std::size_t count() const;
  std::size_t countFor(const Component* owner) const;

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool cancelled = false;
    bool running = false;
  };
  bool ready(const Entry& e) const;
  void resume(std::size_t index);
  void compact();

  const FrameClock& clock_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int walking_ = 0;
};

}  // namespace eng
