#pragma once
// Both sides' strokes on the shuttlecock: the hit windows, the force of every stroke, and what a
// stroke does to skills, tasks, stamina and the other side. Positions are world metres on the
// court frame (y up, the court along z, the player's half at negative z) unless named local.
// Orientations are Euler angles (pitch, yaw, roll) in degrees; forces are applied as one
// physics step's force after the velocity has been zeroed.
#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"

namespace eng {
class Random;
}

// The shuttlecock fields the stroke rules read.
struct BallState {
  glm::vec3 position{0};  // world
  BallDirection direction = BallDirection::Left;
  bool isactive = true;
  BallType balltype = BallType::Trueball;
  HitType behittype = HitType::LightHit;      // the stroke that last struck it
  HitType playerhittype = HitType::LightHit;  // the player's last stroke on it
};

// Two decoys of the clone skill, launched from the shuttlecock's position.
struct DecoyLaunch {
  glm::vec3 orientation{0};
  BallDirection direction = BallDirection::Right;
  std::array<glm::vec3, 2> forces{};  // applied straight to each decoy's body
};

struct PlayerStrikeInput {
  HitType ht = HitType::LightHit;
  BallState ball;
  glm::vec3 local{0};     // the shuttlecock in the player's frame (y up, z ahead)
  bool canhit = true;     // BadmintonballController.canhit
  float truetechnic = 0;  // 0..125
  int skillId = 0;        // the player's equipped special skill
  SkillModel skillmodel = SkillModel::SkillCD;
  bool practice = false;
  float eul = 225;  // pitch of jump strokes (scene-settable on the shuttlecock)
};

// A player's stroke that connected (HitToRight). On every connection the shuttlecock also
// clears its trail, records `playerhittype` = the stroke pressed, sets direction Right, and lets
// the opponent choose a stroke again (EnemyAI.canhit = true).
struct PlayerStroke {
  HitType behittype = HitType::LightHit;  // what the shuttlecock records as its last stroke
  glm::vec3 orientation{0};
  glm::vec3 force{0};
  int flash = 0;  // hit flash size: 0 medium, 1 large, 2 small
  int soundEffect = 0;
  bool cameraShake = false;              // restart "CameraSnake"
  bool spendSkill = false;               // the player's meter to SkillCD
  float skillProgress = 0;               // PlayerInfo.AddSkillProgress argument (halved there), 0 for none
  bool playerjump = false;               // arm the opponent's delayed reaction...
  std::optional<float> jumphitwaittime;  // ...after this many seconds
  bool retagDecoys = false;              // old decoys stop being targets ("Untagged")
  std::optional<DecoyLaunch> decoys;
  bool enemyChase = false;      // EnemyAI.ChangeState(FindBallAndHit)
  std::vector<TaskType> tasks;  // GetTaskCount(type, 1) each, in order
};

struct EnemyStrikeInput {
  HitType ht = HitType::LightHit;  // the opponent's chosen stroke
  BallState ball;
  bool canhit = true;  // BadmintonballController.canhit before this stroke
  RoleRank rank = RoleRank::Rank1;
  bool animInJump = false;  // the opponent's animation is in the state "jump"
  int skillId = 0;          // the opponent's special skill
  SkillModel skillmodel = SkillModel::SkillCD;
  float technic = 0;      // raw
  float truetechnic = 0;  // with equipment
};

// An opponent's return that connected (ToLeft). On every connection the shuttlecock also clears
// its trail, the opponent's `successhitcount` grows by 1, the opponent enters Wait and the
// shuttlecock flies Left.
struct EnemyStroke {
  HitType played = HitType::LightHit;  // recorded as `behittype`
  bool jumpStroke = false;
  glm::vec3 orientation{0};
  glm::vec3 force{0};
  int flash = 0;
  int soundEffect = 0;
  bool cameraShake = false;
  bool spendSkill = false;      // the opponent's meter to SkillCD
  float skillProgress = 0;      // EnemyStateUI.AddSkillprogress argument, 0 for none
  float staminaChange = 0;      // one EnemyInfo.AddEndurance call with the sum
  bool moveToRacket = false;    // first put the shuttlecock at the racket point (hitpos)...
  float trailRestoreDelay = 0;  // ...and give the trail back its length after this long
  std::optional<DecoyLaunch> decoys;
};

struct EnemyStrikeResult {
  bool canhit = true;                 // BadmintonballController.canhit after the beginner's extra miss draw
  std::optional<EnemyStroke> stroke;  // none: the stroke does nothing
};

class StrokeRules {
 public:
  StrokeRules() = delete;

  // The net guard: the player strikes only below this z, the opponent only above it (metres).
  static constexpr float kNetGuardZ = -1.8f;
  static constexpr float kHitUseUpHeight = 2.6f;  // metres above the player: the overhead swing

  static constexpr glm::vec3 kPlayerAim{1.96f, 1.12106f, 4.3f};  // jump strokes aim here
  static constexpr float kJumpForce = 800;
  static constexpr float kWeightForce = 1000;
  static constexpr float kJumpReactionDelay = 0.1f;  // seconds before the opponent's reaction
  static constexpr float kPlayerGroundPitch = 135;
  static constexpr int kSwishSoundA = 9;  // ground strokes play one of these two
  static constexpr int kSwishSoundB = 10;
  static constexpr int kJumpSound = 11;
  static constexpr float kLightSkillCharge = 3;  // AddSkillProgress arguments (halved there)
  static constexpr float kHardSkillCharge = 4;
  static constexpr float kJumpSkillCharge = 6;

  static constexpr glm::vec3 kEnemyAim{1.96f, 3, -4.74f};
  static constexpr float kEnemyReturnPitch = 45;
  static constexpr float kEnemyJumpPitch = -45;
  static constexpr float kEnemyNearNetZ = 1.5f;       // beyond this its return is a net return
  static constexpr float kEnemyLowBallHeight = 2.4f;  // a lower net ball is moved to the racket
  static constexpr float kTrailRestoreDelay = 0.2f;   // seconds
  static constexpr glm::vec3 kEnemyNetForce{0, 400, -250};
  static constexpr glm::vec3 kEnemyFarForce{0, 300, -230};
  static constexpr float kEnemyNetStamina = -2;
  static constexpr float kEnemyFarStamina = -1;
  static constexpr float kEnemyJumpStamina = -6;
  static constexpr float kEnemyAnswerJumpStamina = -10;  // returning a player's jump stroke
  static constexpr float kEnemySkillCharge = 1;          // units, not halved
  static constexpr int kBeginnerRedrawRange = 4;         // draw 1..4; 1 misses the jump stroke

  static constexpr std::array<glm::vec3, 2> kPlayerDecoyForces{glm::vec3{0, 250, 231}, glm::vec3{0, 400, 250}};
  static constexpr std::array<glm::vec3, 2> kEnemyDecoyForces{glm::vec3{0, 250, -231}, glm::vec3{0, 400, -250}};
  static constexpr float kDecoyFactorMin = 0.88f;
  static constexpr float kDecoyFactorMax = 1.1f;

  // The player's hit window (IsInHitRange). `local` is the shuttlecock in the player's frame.
  static bool IsInHitRange(HitType ht, const BallState& ball, glm::vec3 local, bool canhit);
  // Within the window's frame test alone, for the tutorial and the bot.
  static bool InPlayerWindow(HitType ht, glm::vec3 local);
  // hituseup: the shuttlecock is more than 2.6 m above the player (local height).
  static bool HitUseUp(float localHeight) { return localHeight > kHitUseUpHeight; }

  // HitToRight: none when the stroke misses the window. Draws, in order: the ground strokes'
  // sound, their force factor, then the two decoy factors when the clone skill fires.
  static std::optional<PlayerStroke> HitToRight(const PlayerStrikeInput& in, eng::Random& random);

  // The ground-stroke force row of the player's light and hard strokes, before its factor.
  struct GroundRow {
    glm::vec3 force;
    float factorMin, factorMax;  // U(min, max); min may exceed max
  };
  static GroundRow PlayerGroundRow(HitType ht, float ballZ, float truetechnic);

  // ToLeft. Draws, in order: the beginner's redraw against a jump stroke, a ground return's
  // sound and force factor, then the two decoy factors when the clone skill fires.
  static EnemyStrikeResult ToLeft(const EnemyStrikeInput& in, eng::Random& random);

  // Two decoys' launch; draws the first factor, then the second.
  static DecoyLaunch LaunchDecoys(Side side, eng::Random& random);

  // `magnitude` along the unit vector from `from` toward `aim`. A shuttlecock exactly on the aim
  // point has no direction; it is driven straight along the court instead of getting NaN.
  static glm::vec3 Toward(glm::vec3 from, glm::vec3 aim, float magnitude);
};
