#pragma once
// The six special skills by id, and which of them run on a timer once ready.

class SkillIds {
 public:
  SkillIds() = delete;

  static constexpr int kSpeed = 1001;       // timed: base speed 6 instead of 3
  static constexpr int kWeightBall = 1002;  // next jump stroke is a super jump stroke
  static constexpr int kClone = 1003;       // next ground stroke launches two decoys
  static constexpr int kDrop = 1004;        // the shuttlecock stops and dives past the net
  static constexpr int kStamina = 1005;     // timed: stamina losses halved
  static constexpr int kSlowing = 1006;     // the shuttlecock's speed halved past the net

  static constexpr bool IsTimed(int id) { return id == kSpeed || id == kStamina; }
};
