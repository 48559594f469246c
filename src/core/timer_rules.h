#pragma once
// The "reached zero" test of every countdown in the game, the match's and the play-time timer's
// alike. Timers and meters sum frame times in double precision and allow this much on top, so
// that 120 frames of 1/60 s empty a 2 s timer on the 120th frame, as exact arithmetic would,
// instead of one frame late. Far below one frame (0.0167 s).
class TimerRules {
 public:
  TimerRules() = delete;

  static constexpr double kTimerEpsilon = 1e-4;  // seconds
  static bool ReachedZero(double seconds) { return seconds <= kTimerEpsilon; }
};
