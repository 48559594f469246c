#pragma once
// The shuttlecock between strokes: landing and who scores, the net, the skills that act in the
// air, the nose-down turn, the opponent's delayed answer to a jump stroke, the practice feeder
// and the decoration spinner. World metres and degrees as in stroke_rules.h.
#include <cstddef>
#include <optional>
#include <span>

#include <glm/vec3.hpp>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"

namespace eng {
class Random;
}

// Who scores a landing and whether the out-of-court notice shows.
struct Landing {
  Side scorer = Side::Player;
  bool outOfLimit = false;
};

// What an in-flight skill does this frame. Effects apply in field order: freeze, velocity,
// orientation, force.
struct FlightSkillEffect {
  bool fired = false;
  bool freezeTime = false;  // GameController.PauseTimeScale
  bool zeroVelocity = false;
  bool halveVelocity = false;
  std::optional<glm::vec3> orientation;
  glm::vec3 force{0};       // applied straight to the body
  bool spendSkill = false;  // that side's meter to SkillCD
  std::optional<TaskType> task;
  std::optional<AnimTrigger> enemyTrigger;  // fired on the ready opponent
  bool clearEnemyNocd = false;
  bool clearCanhit = false;  // BadmintonballController.canhit = false
};

struct PlayerFlightInput {
  int skillId = 0;
  SkillModel skillmodel = SkillModel::SkillCD;
  HitType behittype = HitType::LightHit;
  BallDirection direction = BallDirection::Right;
  float z = 0;
  bool practice = false;
  bool enemyNocd = false;  // the opponent is ready
};

struct EnemyFlightInput {
  int skillId = 0;
  SkillModel skillmodel = SkillModel::SkillCD;
  BallDirection direction = BallDirection::Left;
  float z = 0;
};

struct NoseDownState {
  float pitch = 0;       // as read back from the engine, 0..360
  float rotaspeed = 70;  // degrees per second
};

// The opponent's answer to a player's jump stroke, checked each frame outside practice.
struct JumpReaction {
  bool playerjump = false;  // still waiting
  bool fireUp = false;      // trigger "up" on the opponent
  bool clearNocd = false;
};

// The two flags ReturnActiveBall reads on each object tagged "Ball".
struct BallFlags {
  bool isactive = true;
  BallType balltype = BallType::Trueball;
};

class FlightRules {
 public:
  FlightRules() = delete;

  static constexpr float kLandingHeight = 0.7f;  // below this a real shuttlecock has landed
  static constexpr float kLandedLifetime = 2;    // seconds until a landed shuttlecock goes
  static constexpr float kFlightTrail = 0.7f;    // trail length in flight, seconds
  static constexpr float kRestoredTrail = 0.5f;  // after a net return's racket move
  // Landing bands along z, tested in this order (see ScoreLanding).
  static constexpr float kBeyondOpponentLine = 4.831f;
  static constexpr float kOpponentBaseline = 4.812f;
  static constexpr float kNetLine = -1.998f;
  static constexpr float kPlayerBaseline = -8.671f;

  static constexpr float kPlayerSkillZ = -1.8f;               // the player's skills act past this z
  static constexpr float kEnemySkillZ = -2.2f;                // the opponent's past this one
  static constexpr glm::vec3 kPlayerDropForce{0, -400, 600};  // (0, -200, 300) x 2
  static constexpr glm::vec3 kEnemyDropForce{0, -300, -450};  // (0, -200, -300) x 1.5
  static constexpr float kPlayerDropPitch = -135;
  static constexpr float kEnemyDropPitch = 320;
  static constexpr int kSkillMissRange = 4;   // draw 0..3 ...
  static constexpr int kSkillMissAtMost = 2;  // ... at most 2: the opponent cannot return it

  static constexpr float kRotaSpeedStart = 70;    // degrees per second, reset by every force
  static constexpr float kRotaAcceleration = 30;  // degrees per second, per second
  static constexpr float kNoseLimitRight = 230;
  static constexpr float kNoseLimitLeft = 320;
  static constexpr float kNoseFloor = 46;

  static constexpr float kFeederPeriod = 3;  // seconds from arming to the first throw
  static constexpr float kFeederPitch = 45;
  static constexpr float kSpinX = 5;  // decoration spinner, degrees per second
  static constexpr float kSpinY = 5;
  static constexpr float kSpinZ = -20;

  // A real, active shuttlecock lands when it drops below 0.7 m or touches "Ground"; decoys never.
  static bool Lands(bool isactive, BallType type, float height, bool touchedGround);
  // The landing z decides the point (not in practice, where the feeder throws again).
  static Landing ScoreLanding(float z);
  // Touching "Net" while active stops the shuttlecock dead (velocity zero).
  static bool NetStops(bool isactive) { return isactive; }
  // A shuttlecock stopped on top of the net (the contact pushes it up) would rest on the tape for
  // ever and the rally would never end: it slides off the tape to the side its centre is on (the
  // striker's side when it is right over the net) and drops there. Returns its new z, or none when
  // it touched the net's face and simply falls.
  static std::optional<float> OffTheTape(float ballZ, float contactZ, float normalY, BallDirection direction);
  static constexpr float kTapeNormalY = 0.3f;  // contact normals steeper than this are the top
  static constexpr float kOffTheTape = 0.12f;  // metres from the contact point, clear of the net

  // The player's drop and slowing skills. Draws once for the slowing skill, and for the drop
  // skill outside practice only.
  static FlightSkillEffect PlayerFlightSkill(const PlayerFlightInput& in, eng::Random& random);
  static FlightSkillEffect EnemyFlightSkill(const EnemyFlightInput& in);

  // Whether the nose-down turn runs: in flight, after a light or hard stroke only.
  static bool NoseDownApplies(bool isactive, HitType behittype) {
    return isactive && (behittype == HitType::LightHit || behittype == HitType::HardHit);
  }
  // One frame of the turn (BadMintonballRotaX): returns the new pitch (0..360) and speed.
  static NoseDownState NoseDown(NoseDownState s, BallDirection direction, float dt);

  // The opponent's reaction once the jump stroke's wait has run out. `jumphitwaittime` is the
  // shuttlecock's timer after this frame's subtraction.
  static JumpReaction ReactToJump(bool playerjump, float jumphitwaittime, bool enemyNocd);

  // InsBall's throw: (0, c, -d) with c in 300..499 then d in 280..329.
  static glm::vec3 FeederForce(eng::Random& random);

  // ReturnActiveBall: the last active real shuttlecock in the engine's list order.
  static std::optional<std::size_t> ReturnActiveBall(std::span<const BallFlags> balls);

  static float SpinSpeed(RotaAxis axis);
};

// The practice feeder's timer (InstantiatBall): armed by the practice set-up, disarmed by any
// serve assignment; throws once when its time runs out, then waits to be armed again.
class FeederTimer {
 public:
  bool startIns() const { return startIns_; }
  float inscdtimer() const { return timer_.timer(); }
  void Arm(bool on) { startIns_ = on; }
  // True on the frame it throws.
  bool Update(float dt);

 private:
  bool startIns_ = false;
  Countdown timer_{FlightRules::kFeederPeriod};
};
