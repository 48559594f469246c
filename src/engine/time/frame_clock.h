#pragma once
// The frame clock. deltaTime is the unscaled frame time (clamped) times the time scale; physics
// consumes scaled time in fixed 0.02 s steps, so a time scale of 0 stops it and 1.2 speeds it up.
// In slow motion (a time scale above 0 and below 1) it steps every frame by the frame's own scaled
// time instead (split in steps of at most 0.02 s), so a slowed world glides rather than moving in
// jerks of 0.02 s a few frames apart; a force over one step is then a force over that shorter step.

namespace eng {

class FrameClock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Starts a new frame that lasted `unscaledSeconds` of real time.
  void beginFrame(float unscaledSeconds);

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Scaled seconds since start, at the beginning of this frame.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  long long frameCount() const { return frameCount_; }
  // The length of this frame's physics steps: 0.02 s, or less in slow motion.
  float fixedDeltaTime() const { return stepLength_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Physics steps this frame: whole 0.02 s steps out of the accumulated scaled time, or in slow
  // motion the frame's scaled time in as few equal steps of at most 0.02 s as it takes.
  int takeFixedSteps();

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  double accumulator_ = 0;
  float stepLength_ = kFixedDeltaTime;
  long long frameCount_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace eng
