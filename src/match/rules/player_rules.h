#pragma once
// The player's role: its speed and court limits, the move and hit buttons, which stroke
// animation a press starts, and what happens at a stroke's hit frame (stamina and the serve).
// Forward (+z) is toward the net.
#include <optional>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"

struct PlayerMoveInput {
  float horizontal = 0;        // clamped move input, -1..1
  bool animAllowsMove = true;  // the animation is in "Move", "PowerOutMove" or "Idle"
  bool tired = false;          // PlayerInfo.tired
  float truespeed = 3;
  float backspeed = 2;
  bool servevall = false;  // holding or awaiting the serve
  float z = 0;             // world z now
  float dt = 0;
};

struct PlayerMoveStep {
  float z = 0;                             // world z after moving and the court limits
  std::optional<float> animHorizontal;     // animation float "Horizontal", when it changes
  std::optional<PlayerState> playerstate;  // PlayerInfo.playerstate, when it changes
};

struct StrokeStamina {
  float needed;  // stamina to connect
  float cost;    // paid in any case (a negative change)
};

struct HitAnimInput {
  HitType ht = HitType::LightHit;
  bool strokePlaying = false;  // HitAnimationIsPlay: "jump", "up" or "down"
  bool servevall = false;
  bool hasServeBall = false;   // the held serve shuttlecock still exists
  bool hasActiveBall = false;  // ReturnActiveBall found one
  bool hitUseUp = false;       // that shuttlecock is more than 2.6 m above the player
  bool animIdleOrMove = true;  // the animation is in "Move" or "Idle"
};

struct HitAnimChoice {
  bool refreshTarget = false;      // badcontroller = ReturnActiveBall()
  std::optional<HitType> hittype;  // the stroke being played, when it changes
  std::optional<AnimTrigger> trigger;
};

enum class PlayerHitAction {
  Whiff,         // nothing coming: pays the whiff cost only
  Strike,        // HitToRight(hittype)
  ServeRelease,  // detach, fly Left, gravity on, serve pitch, HitToRight(hittype), servevall off
  ServeHeld,     // a jump swing at the held serve: stamina spent, shuttlecock stays held
};

struct PlayerHitInput {
  HitType hittype = HitType::LightHit;
  bool hasBall = false;  // badcontroller exists
  BallDirection ballDirection = BallDirection::Left;
  bool practice = false;
  float endurance = 0;
  bool servevall = false;
  float servalballtimer = 0;
};

struct PlayerHitDecision {
  PlayerHitAction action = PlayerHitAction::Whiff;
  std::optional<bool> canhit;  // BadmintonballController.canhit, when set
  float staminaChange = 0;     // PlayerInfo.AddEndurance, 0 for none
};

class PlayerRules {
 public:
  PlayerRules() = delete;

  static constexpr float kBaseMoveSpeed = 3;   // PlayerMove.movespeed, metres per second
  static constexpr float kSkillMoveSpeed = 6;  // while the speed skill is ready
  static constexpr float kAgilityDivisor = 30;
  static constexpr float kMaxSpeed = 9;  // metres per second
  static constexpr float kBackSpeedDivisor = 1.5f;
  static constexpr float kTiredSpeed = 1;           // metres per second at full input
  static constexpr float kTiredAnimHorizontal = 2;  // the tired walk's animation value
  static constexpr float kDeadZone = 0.1f;
  static constexpr float kMinZ = -8.2f, kMaxZ = -2.1f;              // rally limits
  static constexpr float kServeMinZ = -7.28f, kServeMaxZ = -4.15f;  // while holding the serve
  static constexpr float kHitButtonCooldown = 0.3f;                 // seconds per button
  static constexpr float kWhiffCost = -3;
  static constexpr float kServePitch = 245;

  // truespeed: base speed + trueagility / 30, at most 9; backspeed = truespeed / 1.5.
  static float TrueSpeed(float movespeed, float trueagility);
  static float BackSpeed(float truespeed) { return truespeed / kBackSpeedDivisor; }
  // The axis "Horizontal" plus the held move button, clamped to -1..1.
  static float MoveInput(float axis, float buttons);
  // MoveButton.horizontal while a button is held.
  static float ButtonValue(PlayerMoveButtonDirection d) {
    return d == PlayerMoveButtonDirection::Forward ? 1.0f : -1.0f;
  }

  static PlayerMoveStep Move(const PlayerMoveInput& in);
  // The court limits; a role pushed back onto a limit becomes Idle.
  static bool ClampToCourt(float& z, bool servevall);

  // Hit button presses are ignored while the point is over and the next serve not yet struck.
  static bool HitButtonAccepts(bool gamestop) { return !gamestop; }
  static HitAnimChoice ChooseHitAnim(const HitAnimInput& in);

  static StrokeStamina StaminaFor(HitType ht);
  static PlayerHitDecision HitEvent(const PlayerHitInput& in);

  // Tutorial steps a press opens (from the step reached): moving at 1 opens 2; light at 2 opens
  // 3, hard at 3 opens 4, jump at 4 opens 5.
  static std::optional<int> TutorialStepAfterMovePress(int progress);
  static std::optional<int> TutorialStepAfterHitPress(HitType ht, int progress);
};
