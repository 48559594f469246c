#pragma once
// The short freeze of the drop skill and its recovery (GameController.PauseTimeScale and the
// spare TimeController): the time scale drops to 0 and climbs back by a fixed amount per frame,
// counting frames rather than seconds, until it is exactly the match speed again.

class TimeFreeze {
 public:
  static constexpr float kDefaultAddSpeed = 0.1f;  // time scale gained per frame (12 frames from 0)

  explicit TimeFreeze(float addspeed = kDefaultAddSpeed) : addspeed_(addspeed) {}

  // Freezes: returns the time scale to set (0) and starts the recovery.
  float Start();
  // Once per frame. Returns the time scale to set: the given one when not recovering, else one
  // step higher, and exactly the match speed on the frame the recovery ends.
  float Update(float timeScale);
  // The pause dialog stops the match itself; a recovery still running would otherwise bring the
  // time scale back up behind the open dialog. Leaving the dialog restores the match speed.
  void Cancel() { recovering_ = false; }

  bool recovering() const { return recovering_; }  // pausest / timepause

 private:
  float addspeed_;
  bool recovering_ = false;
};
