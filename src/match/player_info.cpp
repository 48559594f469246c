/*
 * Keeps the player's stamina and tiredness for the running match. Awake binds the record, Start
 * fills the stamina, and each Update runs StaminaModel for the frame and passes the outcome to the
 * bar, the warning message and the animator. The record and flags are static, so PlayerMove and
 * PlayerAnimationEvent read them without an instance.
 */
#include "match/player_info.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "match/hud/match_to_hud.h"
#include "match/hud/player_state_ui.h"
#include "match/match_common.h"
#include "match/rules/skill_ids.h"

namespace {
// True only while the selected skill is the stamina one and it is running; without the state UI it
// is false.
bool staminaSkillReady() {
  const PlayerStateUI* ui = PlayerStateUI::_instance;
  return ui && ui->skillId() == SkillIds::kStamina && ui->skillmodel() == SkillModel::SkillING;
}
}  // namespace

PlayerInfo::~PlayerInfo() {
  if (_instance == this) _instance = nullptr;
}

void PlayerInfo::Awake() {
  _instance = this;
  anim = gameObject().getComponent<eng::Animator>();
  playerstate = PlayerState::Idle;
  InitPlayerInfo();
}

void PlayerInfo::InitPlayerInfo() {
  playerinfo = MainMenuPlayerInfo::playerinfo;
  if (!playerinfo) {
    // A match scene loaded without a profile (a development load): play with a fresh role so the
    // match still runs; nothing of it is saved.
    eng::logWarning("match started without a profile; playing with a fresh role");
    // The fresh role is stored here alone and MainMenuPlayerInfo::playerinfo stays null, so the
    // outcome panel finds no profile to pay.
    playerinfo = std::make_shared<RoleInfoClass>();
    playerinfo->name = "Player";
    playerinfo->isplayer = true;
    playerinfo->maxendurance = 40;
    playerinfo->technic = 35;
    playerinfo->agility = 40;
  }
}

// Relies on Awake having bound the record, and starts the match at the full maximum whatever
// stamina the profile held.
void PlayerInfo::Start() {
  if (playerinfo) playerinfo->endurance = playerinfo->truemaxendurance();
}

void PlayerInfo::Update() {
  if (!playerinfo) return;
  const StaminaFrame f = stamina_.Update(MatchCommon::dt(), playerinfo->endurance, playerinfo->truemaxendurance(),
                                         playerstate, MatchCommon::practice(), staminaSkillReady());
  if (PlayerStateUI::_instance) PlayerStateUI::_instance->UpdateEnduranceBar();
  tired = f.tired;
  if (f.warn) MatchHud::ShowMessage(std::string(StaminaModel::WarningText(OrvKit::IFEnglish())));
  state = f.idleState;
  if (anim) anim->SetFloat("IdleState", state);
}

// The maximum and the skill's state go to StaminaModel along with the change, so callers pass the
// plain amount.
void PlayerInfo::AddEndurance(float v) {
  if (!playerinfo) return;
  playerinfo->endurance =
      StaminaModel::AddEndurance(playerinfo->endurance, v, playerinfo->truemaxendurance(), staminaSkillReady());
}

void PlayerInfo::AddSkillProgress(float v) {
  if (PlayerStateUI::_instance) PlayerStateUI::_instance->AddSkillprogress(v);
}
