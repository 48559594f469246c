#pragma once
// A countdown carried at most once by a scene object: holds one pending action and runs it once
// after `timer` scaled seconds. It counts only while its object is active, and disarms before it
// runs the action, so the action may arm it again.
#include <functional>
#include <vector>

#include "engine/scene/component.h"

class DelayEventHandler : public eng::Component {
 public:
  // A parameterless callback that may hold several targets, run in the order they were added.
  class OnTimeOverEventHandler {
   public:
    OnTimeOverEventHandler() = default;
    OnTimeOverEventHandler(std::function<void()> target) { *this += std::move(target); }  // NOLINT: implicit on purpose
    OnTimeOverEventHandler& operator+=(std::function<void()> target) {
      if (target) targets_.push_back(std::move(target));
      return *this;
    }
    explicit operator bool() const { return !targets_.empty(); }
    void operator()() const {
      for (const auto& t : targets_) t();
    }

   private:
    std::vector<std::function<void()>> targets_;
  };

  OnTimeOverEventHandler onTimerOver;
  float timer = 0;     // seconds still to wait
  bool start = false;  // armed

  // Replaces the time and the callback; arms only when `timer_` > 0 (otherwise `start` keeps its
  // value, and an armed handler stays inert until a later Delay with a positive time).
  void Delay(float timer_, OnTimeOverEventHandler ontimerOverEvent);

  void Update() override;
};
