/*
 * Feeds the shared role panel from the opponent's live data and passes the panel's speed changes
 * on to the opponent's movement.
 */
#include "match/hud/enemy_state_ui.h"

#include "core/role_info_class.h"
#include "match/enemy_ai.h"
#include "match/enemy_info.h"

EnemyStateUI::~EnemyStateUI() {
  if (_instance == this) _instance = nullptr;
}

void EnemyStateUI::Awake() {
  _instance = this;
  RoleStatePanel::Awake();
}

void EnemyStateUI::AddSkillprogress(float value) { meter_.AddSkillprogress(value); }

void EnemyStateUI::Stamina(float& endurance, float& maximum, bool& tired) const {
  // Without an enemy, the caller's endurance and maximum keep the values passed in.
  if (const auto& e = EnemyInfo::enemyinfo) {
    endurance = e->endurance;
    maximum = e->truemaxendurance();
  }
  tired = EnemyInfo::tired;
}

void EnemyStateUI::SetMoveSpeed(float v) {
  if (EnemyAI::enemy) EnemyAI::enemy->movespeed = v;
}
