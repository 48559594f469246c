#pragma once
// One role's skill meter (PlayerStateUI / EnemyStateUI): charges while `SkillCD`, becomes ready
// (`SkillING`) when full, and is spent either by the skill's effect or, for the two timed
// skills, by draining to empty. The player's meter holds 30 and drains 1.5 per second (20 s of a
// timed skill); the opponent's holds 26 and drains 2 (13 s).
#include <optional>

#include "core/enums.h"

enum class SkillMeterOwner { Player, Enemy };

// What a switch of the meter shows and changes on the role.
struct SkillChange {
  SkillModel to = SkillModel::SkillCD;
  bool footHalos = false;          // both foot halos shown (timed skills, when ready)
  bool racketHalo = false;         // racket halo shown (other skills, when ready)
  std::optional<float> movespeed;  // speed skill: the role's base speed (6 ready, 3 after)
};

class SkillMeter {
 public:
  static constexpr float kPlayerMax = 30;
  static constexpr float kEnemyMax = 26;
  static constexpr float kPlayerDrain = 1.5f;  // per second while a timed skill runs
  static constexpr float kEnemyDrain = 2;
  static constexpr float kChargeSeconds = 3;          // one unit per 3 seconds while charging
  static constexpr float kPlayerStrokeFactor = 0.5f;  // the player's stroke charge is halved
  static constexpr float kCreationFill = 0.01f;
  static constexpr float kReadySpeed = 6, kNormalSpeed = 3;

  explicit SkillMeter(SkillMeterOwner owner);

  SkillModel skillmodel() const { return skillmodel_; }
  float skillprogress() const { return static_cast<float>(skillprogress_); }
  float maxskillprogress() const { return max_; }
  float barFill() const { return barFill_; }
  int skillId() const { return skillId_; }
  bool active() const { return active_; }

  void SetSkill(int skillId) { skillId_ = skillId; }
  // The match end stops the meters; a new match starts them again.
  void SetActive(bool on) { active_ = on; }

  // Stroke charge (AddSkillprogress): only while charging; the player's is halved.
  void AddSkillprogress(float value);
  SkillChange ChangeModel(SkillModel to);

  // One frame. `serveWaiting`: the player holds or awaits a serve, or the opponent is in
  // ServeBall or has a serve pending; the meter then neither charges nor drains. Returns the
  // switch when one happens.
  std::optional<SkillChange> Update(float dt, bool serveWaiting);

 private:
  SkillMeterOwner owner_;
  float max_;
  float drain_;
  SkillModel skillmodel_ = SkillModel::SkillCD;
  double skillprogress_ = 0;  // double: see MatchRulesCommon::kTimerEpsilon
  float barFill_ = kCreationFill;
  int skillId_ = 0;
  bool active_ = true;
};
