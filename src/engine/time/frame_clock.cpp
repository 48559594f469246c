#include "engine/time/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

void FrameClock::beginFrame(float unscaledSeconds) {
  unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime);
  // The previous frame's scaled time is added to the clock here, so time() is the start of this frame.
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

int FrameClock::takeFixedSteps() {
  stepLength_ = kFixedDeltaTime;
  if (timeScale_ > 0 && timeScale_ < 1 && deltaTime_ > 0) {
    // Slow motion: this frame's time is stepped whole; what was left over from normal speed waits.
    accumulator_ -= deltaTime_;
    const int steps = static_cast<int>(std::ceil(deltaTime_ / kFixedDeltaTime - 1e-6));
    stepLength_ = deltaTime_ / static_cast<float>(std::max(steps, 1));
    return std::max(steps, 1);
  }
  // A small epsilon so that 0.02 accumulated as three frames of 1/150 s counts as one step.
  int steps = 0;
  while (accumulator_ + 1e-9 >= kFixedDeltaTime) {
    accumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

}  // namespace eng
