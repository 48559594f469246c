#pragma once
// The computer opponent's decisions: its states, its home and chase moves, which stroke it
// tries, its hit window and forced misses by rank, its serve, and the random opponent of an
// ordinary match. The opponent faces the player: its local forward (+z) points at the net, so a
// forward step lowers its world z.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"

namespace eng {
class Random;
}
class RoleInfoClass;

// What entering a state does (ChangeState).
struct EnemyStateChange {
  EnemyState state = EnemyState::Wait;  // the state actually entered
  bool resetHorizontal = false;         // animation float "Horizontal" = 0
  bool serveball = false;               // a serve becomes pending (ServeBall enters DoNothing)
  bool chooseTarget = false;            // pick a target among the objects tagged "Ball"...
  bool drawJumpPermission = false;      // ...and draw this rally's `canjumphit`
};

// One frame's move; the caller moves, then clamps with ClampZ.
struct EnemyMove {
  float worldDz = 0;                           // metres along world z this frame
  std::optional<float> horizontal;             // animation float "Horizontal", when it changes
  PlayerState enemystate = PlayerState::Idle;  // EnemyInfo.enemystate
};

struct ChaseInput {
  BallDirection targetDirection = BallDirection::Right;
  HitType targetBehittype = HitType::LightHit;
  float targetWorldZ = 0;
  float targetLocalZ = 0;  // the target in the opponent's frame
  float trueagility = 0;   // 0..120
  float dt = 0;
};

enum class EnemyStrokeKind { None, Jump, Overhead, Low };

struct StrokeChoiceInput {
  bool nocd = true;    // ready
  bool canhit = true;  // EnemyAI.canhit
  bool canjumphit = false;
  bool animIdleOrMove = true;  // the animation is in "Idle" or "Move"
  HitType targetBehittype = HitType::LightHit;
  glm::vec3 targetWorld{0};
  glm::vec3 targetLocal{0};
};

struct StrokeChoice {
  bool attempted = false;  // nocd is spent this frame
  EnemyStrokeKind kind = EnemyStrokeKind::None;
  bool clearCanhit = false;            // EnemyAI.canhit = false (overhead and low strokes)
  std::optional<AnimTrigger> trigger;  // only while "Idle" or "Move"
  std::optional<HitType> hittype;      // the chosen stroke, with the trigger
};

enum class EnemyHitAction {
  Nothing,     // no target
  Serve,       // release the held shuttlecock (see EnemyRules serve constants)
  ForcedMiss,  // the rank's forced miss: successhitcount back to 0
  Strike,      // BadmintonballController.ToLeft(hittype)
  OutOfReach,  // outside the window: the shuttlecock flies on
};

struct EnemyHitInput {
  bool hasTarget = true;
  float endurance = 0;
  EnemyState state = EnemyState::Wait;
  RoleRank rank = RoleRank::Rank1;
  int successhitcount = 0;
  HitType hittype = HitType::LightHit;
  glm::vec3 targetLocal{0};
};

struct EnemyHitDecision {
  EnemyHitAction action = EnemyHitAction::Nothing;
  bool clearBallCanhit = false;  // too tired: the stroke will not connect
  float staminaChange = 0;       // the swing's cost (EnemyInfo.AddEndurance)
};

// A fresh opponent's drawn values (InitEnemyInfo); the caller copies them into a new
// RoleInfoClass and sets its endurance to the new truemaxendurance.
struct EnemyRoleDraw {
  std::optional<std::size_t> nameIndex;  // position in the name list; none when it is empty
  int maxendurance = 0;
  int technic = 0;
  int agility = 0;
  int Trophy = 0;
  int clothid = 0;
  int racketid = 0;
  int hairid = 0;
};

// One row of the opponent table: each range lists the values that can be drawn (both ends).
struct EnemyBand {
  int enduranceMin, enduranceMax;
  int technicMin, technicMax;
  int agilityMin, agilityMax;
  int trophyMin, trophyMax;
};

struct ForcedMissRow {
  int threshold;  // returns since the last forced miss before one can happen
  int chance;     // then one stroke in this many misses
};

class EnemyRules {
 public:
  EnemyRules() = delete;

  static constexpr float kMinZ = -1.8f;  // world z limits of the opponent
  static constexpr float kMaxZ = 4.3f;
  static constexpr float kHomeNear = 0.6f;       // Wait walks back until z >= this...
  static constexpr float kHomeFar = 1;           // ...or forward until z <= this
  static constexpr float kDefaultMoveSpeed = 3;  // home-return factor; the speed skill sets 6
  static constexpr float kHomeSpeedFactor = 0.5f;
  static constexpr float kChaseForwardBase = 3.5f;  // metres per second, plus trueagility / 30
  static constexpr float kChaseBackBase = 3;
  static constexpr float kAgilityDivisor = 30;
  static constexpr float kHardReactionZ = 0.3f;  // chases a hard stroke only past this z
  static constexpr float kReactionZ = -2;        // any other stroke past this one
  static constexpr float kReadyCooldown = 0.3f;  // seconds between stroke attempts
  static constexpr float kDoNothingTime = 2;     // seconds to the held serve shuttlecock
  static constexpr float kWaitServeTime = 3;     // seconds from it to the serve swing
  static constexpr float kTiredSwing = 2;        // below this stamina a swing cannot connect
  static constexpr float kSwingCost = -1;
  static constexpr glm::vec3 kServeForce{0, 342, -200};
  static constexpr float kServePitch = 45;
  static constexpr int kServeSound = 10;
  static constexpr int kJumpPermissionHighTrophy = 5000;  // a Rank4 from here gets 1 in 2

  static EnemyStateChange ChangeState(EnemyState requested);

  // Draws of N for a jump permission of 1 in N: Rank1 13, Rank2 8, Rank3 6, Rank4 4 (2 from
  // 5000 trophies on).
  static int JumpPermissionChance(RoleRank rank, int trophy);
  static bool DrawCanJumpHit(RoleRank rank, int trophy, eng::Random& random);
  // A uniform pick among `count` objects tagged "Ball"; none when there are none.
  static std::optional<std::size_t> DrawTarget(std::size_t count, eng::Random& random);

  // Wait: back toward home at movespeed x 0.5 m/s.
  static EnemyMove WaitMove(float worldZ, float movespeed, float dt);
  // FindBallAndHit's movement (MoveAndHit steps 2-3).
  static EnemyMove ChaseMove(const ChaseInput& in);
  static float ClampZ(float worldZ);

  // MoveAndHit step 5.
  static StrokeChoice ChooseStroke(const StrokeChoiceInput& in);

  // NormalHitEvent. Draws once for the forced miss, and only when the threshold is reached.
  static EnemyHitDecision HitEvent(const EnemyHitInput& in, eng::Random& random);
  static bool InHitWindow(HitType hittype, glm::vec3 local);
  static ForcedMissRow ForcedMissFor(RoleRank rank);
  static bool DrawForcedMiss(RoleRank rank, int successhitcount, eng::Random& random);

  // InitEnemyInfo for a player of `playerRank`. Draws, in order: the name position (0 to
  // nameCount - 2, so the last name is never drawn; the only name when there is one), stamina,
  // technic, agility, trophies, cloth, racket, hair.
  static EnemyRoleDraw DrawEnemyRole(RoleRank playerRank, std::size_t nameCount, eng::Random& random);
  static EnemyBand BandFor(RoleRank rank);
  // InitEnemyInfo's record: the draw above written into a new computer role, its name read from
  // `namelist` (which keeps it) and its stamina full.
  static RoleInfoClass MakeEnemyRole(RoleRank playerRank, const std::vector<std::string>& namelist,
                                     eng::Random& random);
  static constexpr int kClothIdMin = 1001, kClothIdMax = 1004;
  static constexpr int kRacketIdMin = 1001, kRacketIdMax = 1005;
  static constexpr int kHairIdMin = 1001, kHairIdMax = 1007;
};
