#pragma once
// Stamina of one role in a match (PlayerInfo / EnemyInfo): every change goes through
// AddEndurance, which halves losses while the stamina skill is ready and keeps the value within
// 0..truemaxendurance. The value itself stays on the role's record; this model keeps the
// tiredness it derives from it.
#include <string_view>

#include "core/enums.h"

struct StaminaFrame {
  bool tired = false;
  bool warn = false;    // pass the "no stamina" warning to the message strip this frame
  float idleState = 1;  // animation float "IdleState" (player only): 1 rested .. 2 tired
  float barFill = 0;    // endurance / truemaxendurance
};

enum class StaminaRole { Player, Enemy };

class StaminaModel {
 public:
  static constexpr float kPlayerWalkRate = -3;    // per second, outside practice
  static constexpr float kPlayerRestRate = 1.5f;  // per second, standing (and walking in practice)
  static constexpr float kEnemyWalkRate = -3;
  static constexpr float kEnemyRestRate = 0.5f;
  static constexpr float kPlayerTiredBelow = 3;
  static constexpr float kEnemyTiredBelow = 1;
  static constexpr float kBlendRate = 7;  // IdleState per second toward 1 or 2
  static constexpr float kRested = 1, kTired = 2;

  explicit StaminaModel(StaminaRole role) : role_(role) {}

  // The one stamina change: v < 0 is halved while the stamina skill is ready.
  static float AddEndurance(float endurance, float v, float truemaxendurance, bool staminaSkillReady);

  // One frame: walking drains, standing refills (the player also refills while walking in
  // practice), then tiredness, the warning and the idle blend follow from the new value.
  StaminaFrame Update(float dt, float& endurance, float truemaxendurance, PlayerState state, bool practice,
                      bool staminaSkillReady);

  bool tired() const { return tired_; }
  float idleState() const { return idleState_; }

  static float BarFill(float endurance, float truemaxendurance);
  static std::string_view WarningText(bool english) { return english ? "..NO STAMINA" : "..耐力不足"; }

 private:
  StaminaRole role_;
  bool tired_ = false;
  float idleState_ = kRested;
};
