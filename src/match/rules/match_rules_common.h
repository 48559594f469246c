#pragma once
// Small pieces every match rule shares: the two sides of the net, the match's time scales, the
// "reached zero" test of every countdown, and the two timer shapes the match components use.
#include <string_view>

#include "core/timer_rules.h"

enum class Side { Player, Computer };

class MatchRulesCommon {
 public:
  MatchRulesCommon() = delete;

  static constexpr float kPlayTimeScale = 1.2f;  // the speed of a running match
  static constexpr float kMenuTimeScale = 1.0f;
  static constexpr float kFrozenTimeScale = 0.0f;

  // A countdown that lands within rounding error of zero has run out (core/timer_rules.h).
  static constexpr double kTimerEpsilon = TimerRules::kTimerEpsilon;
  static bool ReachedZero(double seconds) { return TimerRules::ReachedZero(seconds); }

  static Side Other(Side s) { return s == Side::Player ? Side::Computer : Side::Player; }
};

// Animation triggers the rules fire on either role; the names are the animation controllers'.
enum class AnimTrigger { up, down, Jump };
std::string_view AnimTriggerName(AnimTrigger t);

// A ready flag with its cooldown, as on the hit buttons and the opponent (`nocd`, `cdtimer`).
// The timer runs down only while not ready and is back at the full period whenever ready.
class Cooldown {
 public:
  explicit Cooldown(float period) : period_(period), cdtimer_(period) {}

  bool nocd() const { return nocd_; }
  float cdtimer() const { return static_cast<float>(cdtimer_); }

  // Spends the ready state; false (and nothing changes) while cooling down.
  bool TryUse();
  // Clears the ready state whatever it was (the shuttlecock's reactions clear `nocd` this way).
  void Clear();
  // Scaled frame time, seconds.
  void Update(float dt);

 private:
  double period_;
  double cdtimer_;
  bool nocd_ = true;
};

// A repeating countdown that fires once when it runs out and starts again from its period
// (the opponent's serve timers, the feeder, the pre-match countdown, the round banner).
class Countdown {
 public:
  explicit Countdown(float period) : period_(period), timer_(period) {}

  float timer() const { return static_cast<float>(timer_); }
  float period() const { return static_cast<float>(period_); }
  void Reset() { timer_ = period_; }
  // Subtracts the scaled frame time (seconds); true on the frame it runs out, when it has
  // already been put back to its period.
  bool Update(float dt);

 private:
  double period_;
  double timer_;
};
