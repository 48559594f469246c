/*
 * Drives the computer opponent as a small state machine: wait, chase and hit, serve, or do
 * nothing. Update prepares a serve and runs the readiness timer, while LateUpdate moves the figure
 * and starts swings. A swing only sets an animator trigger and remembers hittype; the ball is
 * struck later, when the NormalHitEvent animation event arrives. EnemyRules makes the decisions,
 * and the results go to the ball, the animator and the shared EnemyInfo.
 */
#include "match/enemy_ai.h"

#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "match/badmintonball_controller.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/match_to_hud.h"
#include "match/match_common.h"
#include "match/rules/enemy_rules.h"
#include "match/world/role_rig.h"
#include "match/world/shuttlecock_template.h"
#include "services/prefabs.h"

EnemyAI::~EnemyAI() {
  // Clears the shared pointer only if it is still this object, so a newer opponent that has
  // registered itself stays current.
  if (enemy == this) enemy = nullptr;
}

void EnemyAI::Awake() {
  enemy = this;
  anim = gameObject().getComponent<eng::Animator>();
  if (anim) anim->SetFloat("IdleState", 1);
  if (!hitpos)
    if (auto* rig = gameObject().getComponent<RoleRig>()) hitpos = rig->hitpos;
}

// Called from the ball's OnDestroy. Without it targetball would dangle, and MoveAndHit tests it
// only for null.
void EnemyAI::Forget(const BadmintonballController* ball) {
  if (targetball == ball) targetball = nullptr;
}

void EnemyAI::Update() {
  if (GameController::gamefinash) return;
  const float dt = MatchCommon::dt();
  // The timer advances only while a serve is requested, because the flag is tested first.
  if (serveball && donothingtimer.Update(dt)) {
    GameController::gamestop = false;
    if (anim) anim->SetFloat("Horizontal", 0);
    eng::GameObject* pos = gameObject().find("ServeBallPos");
    // Without a "ServeBallPos" child the offset is added in world axes: standing at (0, 0, 3) puts
    // the ball at (0, 1.1, 2.6).
    const glm::vec3 at = pos ? pos->transform().position() : transform().position() + glm::vec3(0, 1.1f, -0.4f);
    if (eng::GameObject* o = Prefabs::Instantiate(engine(), ShuttleTemplate::kRealPath, at)) {
      targetball = o->getComponent<BadmintonballController>();
      // The ball is held inactive, without gravity and kinematic, until the Serve case in
      // NormalHitEvent releases it.
      if (targetball) targetball->isactive = false;
      if (auto* body = o->getComponent<eng::Rigidbody>()) {
        body->useGravity = false;
        body->isKinematic = true;
      }
    }
    enemyState = EnemyState::ServeBall;
    // Clearing the request makes one ball per serve; otherwise the timer could spawn another.
    serveball = false;
  }
  readiness.Update(dt);
}

void EnemyAI::LateUpdate() {
  if (GameController::gamefinash) return;
  const float dt = MatchCommon::dt();
  switch (enemyState) {
    case EnemyState::FindBallAndHit:
      MoveAndHit();
      break;
    case EnemyState::Wait: {
      const EnemyMove m = EnemyRules::WaitMove(transform().position().z, movespeed, dt);
      MoveAlongZ(m.worldDz);
      if (m.horizontal && anim) anim->SetFloat("Horizontal", *m.horizontal);
      EnemyInfo::enemystate = m.enemystate;
      break;
    }
    case EnemyState::ServeBall:
      if (waitservetimer.Update(dt) && anim) anim->SetTrigger("down");
      break;
    case EnemyState::DoNothing:
      EnemyInfo::enemystate = PlayerState::Idle;
      break;
  }
}

// Every step passes through the clamp, so neither waiting nor chasing can leave the permitted z
// range.
void EnemyAI::MoveAlongZ(float dz) {
  glm::vec3 p = transform().position();
  p.z = EnemyRules::ClampZ(p.z + dz);
  transform().setPosition(p);
}

void EnemyAI::ChangeState(EnemyState state) {
  const EnemyStateChange c = EnemyRules::ChangeState(state);
  if (c.resetHorizontal && anim) anim->SetFloat("Horizontal", 0);
  if (c.chooseTarget) {
    const std::vector<eng::GameObject*> balls = engine().findAllWithTag("Ball");
    // The draw sees only the number of tagged balls, so it can't tell a decoy from the real one.
    // No index means no target, and MoveAndHit then does nothing.
    const auto i = EnemyRules::DrawTarget(balls.size(), MatchCommon::random());
    targetball = i ? balls[*i]->getComponent<BadmintonballController>() : nullptr;
  }
  if (c.drawJumpPermission) {
    const auto& e = EnemyInfo::enemyinfo;
    // Drawn once per state change and kept, so the permission doesn't flicker from frame to frame.
    // Without opponent data it is false.
    canjumphit = e && EnemyRules::DrawCanJumpHit(e->rank(), e->Trophy, MatchCommon::random());
  }
  if (c.serveball) serveball = true;
  enemyState = c.state;
}

void EnemyAI::MoveAndHit() {
  if (!targetball) return;
  const glm::vec3 world = targetball->transform().position();
  // Taken before this frame's step, and the stroke choice below uses this same position.
  const glm::vec3 local = transform().inverseTransformPoint(world);
  ChaseInput ci;
  ci.targetDirection = targetball->direction;
  ci.targetBehittype = targetball->behittype;
  ci.targetWorldZ = world.z;
  ci.targetLocalZ = local.z;
  if (const auto& e = EnemyInfo::enemyinfo) ci.trueagility = e->trueagility();
  ci.dt = MatchCommon::dt();
  const EnemyMove m = EnemyRules::ChaseMove(ci);
  MoveAlongZ(m.worldDz);
  if (m.horizontal && anim) anim->SetFloat("Horizontal", *m.horizontal);
  EnemyInfo::enemystate = m.enemystate;

  StrokeChoiceInput si;
  si.nocd = readiness.nocd();
  si.canhit = canhit;
  si.canjumphit = canjumphit;
  si.animIdleOrMove = anim && (anim->IsName("Idle") || anim->IsName("Move"));
  si.targetBehittype = targetball->behittype;
  si.targetWorld = world;
  si.targetLocal = local;
  const StrokeChoice c = EnemyRules::ChooseStroke(si);
  if (!c.attempted) return;
  // Any attempt uses up readiness, even one that returns no trigger, so the next has to wait for
  // readiness again.
  readiness.Clear();
  if (c.clearCanhit) canhit = false;
  if (c.trigger && anim) anim->SetTrigger(AnimTriggerName(*c.trigger));
  // Kept for NormalHitEvent, which passes it to ToLeft when the racket meets the ball.
  if (c.hittype) hittype = *c.hittype;
}

void EnemyAI::OnAnimationEvent(std::string_view name) {
  if (name == "NormalHitEvent") NormalHitEvent();
}

void EnemyAI::NormalHitEvent() {
  EnemyHitInput in;
  in.hasTarget = targetball != nullptr;
  if (const auto& e = EnemyInfo::enemyinfo) {
    in.endurance = e->endurance;
    in.rank = e->rank();
  }
  in.state = enemyState;
  in.successhitcount = successhitcount;
  in.hittype = hittype;
  if (targetball) in.targetLocal = transform().inverseTransformPoint(targetball->transform().position());
  const EnemyHitDecision d = EnemyRules::HitEvent(in, MatchCommon::random());
  if (d.action == EnemyHitAction::Nothing) return;
  if (d.clearBallCanhit) BadmintonballController::canhit = false;
  // Charged before the switch, so a serve, a forced miss and a strike all apply their stamina
  // change.
  EnemyInfo::AddEndurance(d.staminaChange);
  switch (d.action) {
    case EnemyHitAction::Serve: {
      ChangeState(EnemyState::Wait);
      BadmintonballController* b = targetball;
      b->direction = BallDirection::Left;
      b->isactive = true;
      if (b->thisrigidbody) {
        // The body must stop being kinematic before AddForce, since forces don't move a kinematic
        // body.
        b->thisrigidbody->isKinematic = false;
        b->thisrigidbody->useGravity = true;
      }
      b->SetPitch(EnemyRules::kServePitch);
      b->AddForce(EnemyRules::kServeForce);
      MatchHud::PlaySound(EnemyRules::kServeSound);
      break;
    }
    case EnemyHitAction::ForcedMiss:
      // The ball isn't struck; the count that ToLeft raises on each successful stroke starts again
      // from 0.
      successhitcount = 0;
      break;
    case EnemyHitAction::Strike:
      targetball->ToLeft(hittype);
      break;
    default:
      break;
  }
}
