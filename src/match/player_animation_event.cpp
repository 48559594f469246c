/*
 * Turns button presses into stroke animations, and the hit frames of those animations into hits on
 * the shuttlecock. PlayHitAnim stores the stroke and its target; the animation event later calls
 * NormalHitEvent, which works from those stored values. Between rallies Update counts
 * servalballtimer down and creates the shuttlecock that the serve stroke releases. PlayerRules
 * takes the decisions, while this class gathers their input and applies the result.
 */
#include "match/player_animation_event.h"

#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "match/badmintonball_controller.h"
#include "match/game_controller.h"
#include "match/hud/match_to_hud.h"
#include "match/match_common.h"
#include "match/player_info.h"
#include "match/rules/player_rules.h"
#include "match/world/role_rig.h"
#include "match/world/shuttlecock_template.h"
#include "services/prefabs.h"

namespace {
bool isStroke(const std::string& s) { return s == "jump" || s == "up" || s == "down"; }
}  // namespace

PlayerAnimationEvent::~PlayerAnimationEvent() {
  if (_instance == this) _instance = nullptr;
}

void PlayerAnimationEvent::Awake() {
  _instance = this;
  anim = gameObject().getComponent<eng::Animator>();
  if (anim) anim->SetFloat("IdleState", 1);
  controllerGO = engine().find("UI/PlayerControllerUI");
  pausebtnGO = engine().find("UI/PauseBtn");
  if (!hitpos)
    if (auto* rig = gameObject().getComponent<RoleRig>()) hitpos = rig->hitpos;
}

void PlayerAnimationEvent::Forget(const BadmintonballController* ball) {
  // The comparison keeps the current target when some other shuttlecock goes away.
  if (badcontroller == ball) badcontroller = nullptr;
}

void PlayerAnimationEvent::Update() {
  if (!(servalballtimer > 0 && PlayerInfo::servevall)) {
    serveTimer_ = servalballtimer;
    return;
  }
  // The float is written as the rounded double each frame, so a difference means that it was set
  // from outside. With 0.5 s left, a new value of 1 restarts the count at 1.
  if (static_cast<float>(serveTimer_) != servalballtimer) serveTimer_ = servalballtimer;  // set anew by the referee
  serveTimer_ -= MatchCommon::dt();
  servalballtimer = static_cast<float>(serveTimer_);
  if (!MatchRulesCommon::ReachedZero(serveTimer_)) return;
  servalballtimer = 0;
  serveTimer_ = 0;
  GameController::gamestop = false;
  eng::GameObject* pos = gameObject().find("ServeBallPos");
  // Without a ServeBallPos child the shuttlecock appears 1.08 above the player's origin and 0.42
  // along z.
  const glm::vec3 at = pos ? pos->transform().position() : transform().position() + glm::vec3(0, 1.08f, 0.42f);
  if (eng::GameObject* o =
          Prefabs::Instantiate(engine(), ShuttleTemplate::kRealPath, at, std::nullopt, &gameObject())) {
    // As a kinematic child without gravity the shuttlecock stays with the player instead of
    // falling. The ServeRelease case undoes the parenting, these two settings and isactive, so a
    // change here needs its counterpart there.
    if (auto* body = o->getComponent<eng::Rigidbody>()) {
      body->useGravity = false;
      body->isKinematic = true;
    }
    badcontroller = o->getComponent<BadmintonballController>();
    if (badcontroller) badcontroller->isactive = false;
  }
  // The progress test keeps later serves from opening step 1 again once the player has moved on.
  if (GameController::gamemodel == GameModel::Toturial && BadmintonballController::toturialprogress == 1)
    MatchHud::ShowToturials(1);
}

bool PlayerAnimationEvent::HitAnimationIsPlay() const {
  if (!anim) return false;
  // During a transition the stroke is still only the next state, so testing the current state
  // alone would miss a stroke that has just been triggered.
  return isStroke(anim->currentStateName()) || isStroke(anim->nextStateInfo().name);
}

void PlayerAnimationEvent::PlayHitAnim(HitType ht) {
  HitAnimInput in;
  in.ht = ht;
  in.strokePlaying = HitAnimationIsPlay();
  in.servevall = PlayerInfo::servevall;
  in.hasServeBall = badcontroller != nullptr;
  in.animIdleOrMove = !anim || anim->IsName("Move") || anim->IsName("Idle");
  // The shuttlecock in play matters only for a new stroke in a rally; during a stroke or a serve
  // the two fields keep their defaults.
  if (!in.strokePlaying && !in.servevall) {
    BadmintonballController* active = BadmintonballController::ReturnActiveBall();
    in.hasActiveBall = active != nullptr;
    in.hitUseUp = active && active->hituseup();
  }
  const HitAnimChoice c = PlayerRules::ChooseHitAnim(in);
  // Refreshed when the stroke starts, so that the hit frame works on the shuttlecock now in play;
  // it becomes null if there is none.
  if (c.refreshTarget) badcontroller = BadmintonballController::ReturnActiveBall();
  if (c.hittype) hittype = *c.hittype;
  if (c.trigger && anim) anim->SetTrigger(AnimTriggerName(*c.trigger));
}

void PlayerAnimationEvent::OnAnimationEvent(std::string_view name) {
  if (name == "NormalHitEvent") NormalHitEvent();
}

void PlayerAnimationEvent::NormalHitEvent() {
  PlayerHitInput in;
  in.hittype = hittype;
  in.hasBall = badcontroller != nullptr;
  if (badcontroller) in.ballDirection = badcontroller->direction;
  in.practice = MatchCommon::practice();
  if (PlayerInfo::playerinfo) in.endurance = PlayerInfo::playerinfo->endurance;
  in.servevall = PlayerInfo::servevall;
  in.servalballtimer = servalballtimer;
  const PlayerHitDecision d = PlayerRules::HitEvent(in);
  // An empty canhit leaves the shared flag as it was.
  if (d.canhit) BadmintonballController::canhit = *d.canhit;
  if (d.staminaChange != 0) PlayerInfo::AddEndurance(d.staminaChange);
  // Both hit actions use badcontroller without a null test, so HitEvent may choose them only when
  // hasBall is true.
  switch (d.action) {
    case PlayerHitAction::ServeRelease: {
      BadmintonballController* b = badcontroller;
      b->gameObject().setParent(nullptr, true);
      b->direction = BallDirection::Left;
      b->isactive = true;
      // The body is made dynamic before the hit because a kinematic body does not respond to
      // forces.
      if (b->thisrigidbody) {
        b->thisrigidbody->isKinematic = false;
        b->thisrigidbody->useGravity = true;
      }
      b->SetPitch(PlayerRules::kServePitch);
      b->HitToRight(hittype);
      // Ends the serve: from here Update no longer counts down and PlayHitAnim treats presses as
      // rally strokes.
      PlayerInfo::servevall = false;
      break;
    }
    case PlayerHitAction::Strike:
      badcontroller->HitToRight(hittype);
      break;
    default:
      break;
  }
}
