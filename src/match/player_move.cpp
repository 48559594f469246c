/*
 * Moves the player along z once per frame. Update derives the speeds from agility, merges the axis
 * with the move buttons and hands everything to PlayerRules::Move, then applies the position,
 * animator value and player state it returns. That state is static in PlayerInfo, whose stamina
 * update reads it.
 */
#include "match/player_move.h"

#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "match/hud/move_button.h"
#include "match/hud/player_controller_ui.h"
#include "match/match_common.h"
#include "match/player_info.h"
#include "match/rules/player_rules.h"

PlayerMove::~PlayerMove() {
  if (_instance == this) _instance = nullptr;
}

void PlayerMove::Awake() {
  _instance = this;
  anim = gameObject().getComponent<eng::Animator>();
}

void PlayerMove::Update() {
  const float agility = PlayerInfo::playerinfo ? PlayerInfo::playerinfo->trueagility() : 0;
  truespeed = PlayerRules::TrueSpeed(movespeed, agility);
  backspeed = PlayerRules::BackSpeed(truespeed);
  float axis = eng::Input::current() ? eng::Input::current()->getAxis("Horizontal") : 0;
  // The axis stands for the move buttons: it stops where a finger on them would be stopped.
  if (axis != 0 && PlayerControllerUI::_instance) axis = PlayerControllerUI::_instance->ReachableAxis(axis);
  horizontal = PlayerRules::MoveInput(axis, MoveButton::horizontal);
  PlayerMoveInput in;
  in.horizontal = horizontal;
  // With no animator movement is allowed; otherwise the current state must be one of these three,
  // which none of the stroke states is.
  in.animAllowsMove = !anim || anim->IsName("Move") || anim->IsName("PowerOutMove") || anim->IsName("Idle");
  in.tired = PlayerInfo::tired;
  in.truespeed = truespeed;
  in.backspeed = backspeed;
  in.servevall = PlayerInfo::servevall;
  glm::vec3 p = transform().position();
  in.z = p.z;
  in.dt = MatchCommon::dt();
  const PlayerMoveStep s = PlayerRules::Move(in);
  // Only z is replaced, so x and height stay as they were.
  p.z = s.z;
  transform().setPosition(p);
  // Both results are optional; an empty one leaves the previous animator value or player state in
  // force.
  if (s.animHorizontal && anim) anim->SetFloat("Horizontal", *s.animHorizontal);
  if (s.playerstate) PlayerInfo::playerstate = *s.playerstate;
}
