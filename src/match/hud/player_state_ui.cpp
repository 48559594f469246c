/*
 * Supplies the player's side of the shared state panel: it picks the starting skill, reads stamina
 * from PlayerInfo and writes move speed to PlayerMove.
 */
#include "match/hud/player_state_ui.h"

#include "core/role_info_class.h"
#include "core/skill.h"
#include "engine/ui/image.h"
#include "match/player_info.h"
#include "match/player_move.h"

PlayerStateUI::~PlayerStateUI() {
  if (_instance == this) _instance = nullptr;
}

void PlayerStateUI::Awake() {
  _instance = this;
  RoleStatePanel::Awake();
}

void PlayerStateUI::Start() {
  // A skill assigned before Start is kept; the equipped one is only the fallback.
  if (!skill) skill = Skill::ReturnEquipSkill();
  UpdateSkill();
  ChangeModel(SkillModel::SkillCD);
  // Must follow ChangeModel, which empties the bar when it enters SkillCD and would wipe out this
  // fill.
  if (SkillBar) SkillBar->fillAmount = SkillMeter::kCreationFill;
}

void PlayerStateUI::AddSkillprogress(float value) { meter_.AddSkillprogress(value); }

void PlayerStateUI::CanChangeModel() {
  if (meter_.skillmodel() == SkillModel::SkillCD && meter_.skillprogress() >= meter_.maxskillprogress())
    ChangeModel(SkillModel::SkillING);
  else if (meter_.skillmodel() == SkillModel::SkillING && meter_.skillprogress() <= 0)
    ChangeModel(SkillModel::SkillCD);
}

void PlayerStateUI::Stamina(float& endurance, float& maximum, bool& tired) const {
  // Without player info the caller's values stay as they were; UpdateEnduranceBar passes zeros,
  // which gives an empty bar.
  if (const auto& p = PlayerInfo::playerinfo) {
    endurance = p->endurance;
    maximum = p->truemaxendurance();
  }
  tired = PlayerInfo::tired;
}

void PlayerStateUI::SetMoveSpeed(float v) { PlayerMove::movespeed = v; }
