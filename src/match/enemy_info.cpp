/*
 * Keeps the opponent's shared record, runs its stamina each frame and dresses the model from it.
 * The record and the tired flag are static, so InitEnemyInfo and AddEndurance work without an
 * instance, while the materials and hair objects belong to the component. A new record changes the
 * look only once UpdateInfo runs, so code that swaps the record has to call it afterwards.
 */
#include "match/enemy_info.h"

#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "match/hud/enemy_state_ui.h"
#include "match/match_common.h"
#include "match/match_to_menu.h"
#include "match/player_info.h"
#include "match/rules/enemy_rules.h"
#include "match/rules/skill_ids.h"
#include "match/world/role_dressing.h"
#include "match/world/role_rig.h"
#include "save/profile_file.h"

EnemyInfo::~EnemyInfo() {
  if (_instance == this) _instance = nullptr;
}

void EnemyInfo::Awake() {
  _instance = this;
  anim = gameObject().getComponent<eng::Animator>();
  if (auto* rig = gameObject().getComponent<RoleRig>()) {
    // Values already set on the component win; the rig only fills the gaps.
    if (!clothmaterial) clothmaterial = rig->clothmaterial;
    if (!racketmaterial) racketmaterial = rig->racketmaterial;
    if (hairgos.empty()) hairgos = rig->hairgos;
  }
}

void EnemyInfo::Start() {
  UpdateInfo();
  if (anim) {
    if (sceneid == 2) anim->SetFloat("IdleState", 1);
    if (sceneid == 1) anim->SetFloat("IdleState", 0);
  }
}

void EnemyInfo::Update() {
  if (sceneid != 2 || !enemyinfo) return;
  // The stamina skill counts only while the opponent's panel holds that skill and is in SkillING;
  // with no panel the flag is false.
  const bool skillReady = EnemyStateUI::_instance && EnemyStateUI::_instance->skillId() == SkillIds::kStamina &&
                          EnemyStateUI::_instance->skillmodel() == SkillModel::SkillING;
  const StaminaFrame f = stamina_.Update(MatchCommon::dt(), enemyinfo->endurance, enemyinfo->truemaxendurance(),
                                         enemystate, false, skillReady);
  if (EnemyStateUI::_instance) EnemyStateUI::_instance->UpdateEnduranceBar();
  tired = f.tired;
}

void EnemyInfo::InitEnemyInfo() {
  // The rank comes from the menu's profile, else the match's own, else Rank1, so an opponent can
  // be made with no profile loaded.
  const auto& profile = MainMenuPlayerInfo::playerinfo ? MainMenuPlayerInfo::playerinfo : PlayerInfo::playerinfo;
  const RoleRank rank = profile ? profile->rank() : RoleRank::Rank1;
  std::vector<std::string> names;
  if (const std::vector<std::string>* menuNames = MatchToMenu::NameList())
    names = *menuNames;
  else
    names = ProfileFile::InitNameList();  // the match scene: the same shipped list the menu reads
  eng::Engine* e = eng::Engine::current();
  eng::Random fallback;
  enemyinfo = std::make_shared<RoleInfoClass>(EnemyRules::MakeEnemyRole(rank, names, e ? e->random() : fallback));
}

void EnemyInfo::UpdateInfo() {
  RoleDressing::DressFromRecord(enemyinfo.get(), clothmaterial, racketmaterial, hairgos,
                                MainMenuPlayerInfo::playerinfo.get());
}

// Does nothing before a record exists. StaminaModel gets the current and full endurance with the
// skill flag, and its answer replaces the stored value.
void EnemyInfo::AddEndurance(float v) {
  if (!enemyinfo) return;
  const bool skillReady = EnemyStateUI::_instance && EnemyStateUI::_instance->skillId() == SkillIds::kStamina &&
                          EnemyStateUI::_instance->skillmodel() == SkillModel::SkillING;
  enemyinfo->endurance = StaminaModel::AddEndurance(enemyinfo->endurance, v, enemyinfo->truemaxendurance(), skillReady);
}
