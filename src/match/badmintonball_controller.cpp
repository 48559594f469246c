/*
 * Runs a shuttlecock from stroke to landing. A stroke gathers the ball, role and skill meter state
 * into an input struct, lets the rules decide, then applies the result as pitch, force, sounds,
 * meter changes and decoys. Between strokes, Update checks for landing, turns the nose and applies
 * skills that act in flight, while contacts handle the net and the ground. Both paths end in Land,
 * which books the point or asks for the next practice ball. The static canhit is shared by all
 * balls, and EnemyAI keeps a flag of its own.
 */
#include "match/badmintonball_controller.h"

#include <vector>

#include "core/role_info_class.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/engine.h"
#include "match/enemy_ai.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/match_to_hud.h"
#include "match/hud/player_state_ui.h"
#include "match/instantiat_ball.h"
#include "match/match_common.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/rules/flight_rules.h"
#include "match/rules/stroke_rules.h"
#include "match/world/shuttlecock_template.h"
#include "services/prefabs.h"

namespace {

// Copies the ball's state by value, so the rules judge a stroke on what held before it, even
// though the caller then overwrites direction and the stroke types.
BallState stateOf(const BadmintonballController& b) {
  BallState s;
  s.position = b.transform().position();
  s.direction = b.direction;
  s.isactive = b.isactive;
  s.balltype = b.balltype;
  s.behittype = b.behittype;
  s.playerhittype = b.playerhittype;
  return s;
}

// Does nothing without an opponent or its animator; in practice enemyai stays null, so callers
// need no check.
void fireTrigger(EnemyAI* ai, AnimTrigger t) {
  if (ai && ai->anim) ai->anim->SetTrigger(AnimTriggerName(t));
}

}  // namespace

BadmintonballController::~BadmintonballController() = default;

void BadmintonballController::Awake() {
  thisrigidbody = gameObject().getComponent<eng::Rigidbody>();
  trail = gameObject().getComponent<eng::TrailRenderer>();
  if (eng::GameObject* p = engine().findWithTag("Player")) playertrans = &p->transform();
  if (!MatchCommon::practice()) enemyai = EnemyAI::enemy;
  cloneballmaterial = ShuttleTemplate::CloneMaterial();
}

// The player's event handler and the opponent may hold raw pointers to this ball, so both are told
// to drop it before it goes.
void BadmintonballController::OnDestroy() {
  if (PlayerAnimationEvent::_instance) PlayerAnimationEvent::_instance->Forget(this);
  if (EnemyAI::enemy) EnemyAI::enemy->Forget(this);
}

void BadmintonballController::Update() {
  const float dt = MatchCommon::dt();
  // Counts down before the isactive test, so the delay also runs while the ball is held or has
  // landed.
  if (jumphitwaittime > 0) jumphitwaittime -= dt;
  if (!isactive) {
    if (trail) trail->time = 0;
    return;
  }
  if (trail) trail->time = FlightRules::kFlightTrail;
  // The last argument tells the rule whether the ball touched the ground; here only its height is
  // known, so it is false.
  if (FlightRules::Lands(isactive, balltype, transform().position().y, false)) {
    Land(true);
    // Leaving here keeps a ball that has just landed from being turned or given a flight skill in
    // the same frame.
    return;
  }
  BadMintonballRotaX();
  if (!MatchCommon::practice() && enemyai) {
    const JumpReaction r = FlightRules::ReactToJump(playerjump, jumphitwaittime, enemyai->nocd());
    // The rule hands back the flag to keep, so a pending jump hit lasts over frames until the rule
    // drops it.
    playerjump = r.playerjump;
    if (r.fireUp) fireTrigger(enemyai, AnimTrigger::up);
    if (r.clearNocd) enemyai->readiness.Clear();
  }
  ApplyFlightSkills();
}

void BadmintonballController::OnCollisionEnter(const eng::Contact& c) {
  if (c.otherTag == "Net" && FlightRules::NetStops(isactive) && thisrigidbody) {
    thisrigidbody->setVelocity(glm::vec3(0));
    glm::vec3 p = transform().position();
    // Only z is corrected, and only when the rule returns a value; x and y stay where the contact
    // left them.
    if (const auto z = FlightRules::OffTheTape(p.z, c.point.z, c.normal.y, direction)) {
      p.z = *z;
      transform().setPosition(p);
    }
  }
  if (c.otherTag == "Ground" && FlightRules::Lands(isactive, balltype, transform().position().y, true)) Land(false);
}

// Trigger contacts take the same path, so the net and ground may be either solid colliders or
// triggers.
void BadmintonballController::OnTriggerEnter(const eng::Contact& c) { OnCollisionEnter(c); }

void BadmintonballController::Land(bool fromFrame) {
  // The frame check and a ground contact can both report the same landing; this latch makes it
  // count once, and nothing here resets it.
  if (landed_) return;
  landed_ = true;
  isactive = false;
  // Removal is delayed by kLandedLifetime, so the object still exists, inactive, while the point
  // is booked below.
  engine().destroy(&gameObject(), FlightRules::kLandedLifetime);
  if (fromFrame && thisrigidbody) thisrigidbody->setVelocity(glm::vec3(0));
  if (MatchCommon::practice()) {
    if (InstantiatBall::_instance) InstantiatBall::_instance->InsBall();
    return;
  }
  GameController* gc = GameController::_instance;
  if (!gc) return;
  // The landing z alone decides both who scores and whether the ball was out.
  const Landing l = FlightRules::ScoreLanding(transform().position().z);
  if (l.outOfLimit) MatchHud::ShowOutSideTrans();
  if (l.scorer == Side::Player)
    gc->PlayerAddScore();
  else
    gc->ComputerAddScore();
}

// Looks the player up again if Awake found none. Without a player it returns the world position,
// so callers then get world coordinates instead of local ones.
glm::vec3 BadmintonballController::PlayerLocal() {
  if (!playertrans)
    if (eng::GameObject* p = engine().findWithTag("Player")) playertrans = &p->transform();
  const glm::vec3 w = transform().position();
  return playertrans ? playertrans->inverseTransformPoint(w) : w;
}

void BadmintonballController::SetPitch(float pitch) { transform().setEulerAngles(glm::vec3(pitch, 0, 0)); }

bool BadmintonballController::IsInHitRange(HitType ht) {
  return StrokeRules::IsInHitRange(ht, stateOf(*this), PlayerLocal(), canhit);
}

bool BadmintonballController::hituseup() { return StrokeRules::HitUseUp(PlayerLocal().y); }

void BadmintonballController::AddForce(const glm::vec3& force) {
  rotaspeed = FlightRules::kRotaSpeedStart;
  if (!thisrigidbody) return;
  // Clearing the old velocity first makes the new flight depend on the force alone, not on how
  // fast the ball came in. The turning speed is reset even when there is no body.
  thisrigidbody->setVelocity(glm::vec3(0));
  thisrigidbody->AddForce(force);
}

BadmintonballController* BadmintonballController::ReturnActiveBall() {
  eng::Engine* e = eng::Engine::current();
  if (!e) return nullptr;
  // The two lists grow together, so the index the rule picks from flags is also valid in balls.
  // Tagged objects without this component are left out of both.
  std::vector<BadmintonballController*> balls;
  std::vector<BallFlags> flags;
  for (eng::GameObject* o : e->findAllWithTag("Ball"))
    if (auto* b = o->getComponent<BadmintonballController>()) {
      balls.push_back(b);
      flags.push_back({b->isactive, b->balltype});
    }
  const auto i = FlightRules::ReturnActiveBall(flags);
  return i ? balls[*i] : nullptr;
}

void BadmintonballController::ShowPa(const glm::vec3&, int index) { MatchHud::ShowPa(transform().position(), index); }

void BadmintonballController::BadMintonballRotaX() {
  if (!FlightRules::NoseDownApplies(isactive, behittype)) return;
  // The angle is wrapped into 0 to below 360 before the rule sees it: -30 becomes 330 and 725
  // becomes 5.
  float pitch = transform().eulerAngles().x;
  while (pitch < 0) pitch += 360;
  while (pitch >= 360) pitch -= 360;
  const NoseDownState s = FlightRules::NoseDown({pitch, rotaspeed}, direction, MatchCommon::dt());
  // The changed speed is stored and fed into the next frame's turn, until AddForce sets it back to
  // its starting value.
  rotaspeed = s.rotaspeed;
  SetPitch(s.pitch);
}

// Plays the player's stroke. The rule receives a complete snapshot and returns nothing for a miss,
// in which case the ball, the meters and the tasks all stay as they were.
void BadmintonballController::HitToRight(HitType ht) {
  PlayerStrikeInput in;
  in.ht = ht;
  in.ball = stateOf(*this);
  in.local = PlayerLocal();
  in.canhit = canhit;
  if (RoleInfoClass* p = MatchCommon::player()) in.truetechnic = p->truetechnic();
  if (PlayerStateUI* ui = PlayerStateUI::_instance) {
    in.skillId = ui->skillId();
    in.skillmodel = ui->skillmodel();
  }
  in.practice = MatchCommon::practice();
  in.eul = eul;
  const std::optional<PlayerStroke> s = StrokeRules::HitToRight(in, MatchCommon::random());
  if (!s) return;
  if (trail) trail->clear();
  playerhittype = ht;
  // Reopens the opponent's own flag, which EnemyAI::MoveAndHit clears when its chosen stroke asks
  // for that.
  EnemyAI::canhit = true;
  direction = BallDirection::Right;
  if (s->cameraShake) MatchHud::ShakeCamera();
  ShowPa(transform().position(), s->flash);
  MatchHud::PlaySound(s->soundEffect);
  SetPitch(s->orientation.x);
  AddForce(s->force);
  // The stroke's charge first (a meter still firing takes none), then the spent skill's reset, so
  // the meter starts again from empty.
  if (s->skillProgress > 0) PlayerInfo::AddSkillProgress(s->skillProgress);
  if (s->spendSkill && PlayerStateUI::_instance) PlayerStateUI::_instance->ChangeModel(SkillModel::SkillCD);
  if (s->playerjump) playerjump = true;
  if (s->jumphitwaittime) jumphitwaittime = *s->jumphitwaittime;
  // Old decoys lose the "Ball" tag, so neither the opponent's target draw nor ReturnActiveBall
  // finds them. This must come before the new decoys are launched.
  if (s->retagDecoys)
    for (eng::GameObject* o : engine().findAllWithTag("Ball"))
      if (auto* b = o->getComponent<BadmintonballController>(); b && b->balltype == BallType::Cloneball)
        o->setTag("Untagged");
  if (s->decoys)
    LaunchDecoys(0, s->decoys->orientation, s->decoys->direction, s->decoys->forces[0], s->decoys->forces[1]);
  // The chase comes after the decoy steps because ChangeState may draw its target from the objects
  // tagged "Ball" at that moment.
  if (s->enemyChase && enemyai) enemyai->ChangeState(EnemyState::FindBallAndHit);
  if (RoleInfoClass* p = MatchCommon::player())
    for (TaskType t : s->tasks) p->GetTaskCount(t, 1);
  behittype = s->behittype;
}

// Plays the opponent's stroke, called from EnemyAI::NormalHitEvent. Missing opponent data or a
// missing meter leaves the defaults in the input.
void BadmintonballController::ToLeft(HitType ht) {
  EnemyStrikeInput in;
  in.ht = ht;
  in.ball = stateOf(*this);
  in.canhit = canhit;
  if (const auto& e = EnemyInfo::enemyinfo) {
    in.rank = e->rank();
    in.technic = e->technic;
    in.truetechnic = e->truetechnic();
  }
  if (enemyai && enemyai->anim) in.animInJump = enemyai->anim->IsName("jump");
  if (EnemyStateUI* ui = EnemyStateUI::_instance) {
    in.skillId = ui->skillId();
    in.skillmodel = ui->skillmodel();
  }
  const EnemyStrikeResult r = StrokeRules::ToLeft(in, MatchCommon::random());
  // Stored before the stroke test, because the rule can change the shared flag even when the
  // stroke misses.
  canhit = r.canhit;
  if (!r.stroke) return;
  const EnemyStroke& s = *r.stroke;
  if (trail) trail->clear();
  if (enemyai) {
    ++enemyai->successhitcount;
    enemyai->ChangeState(EnemyState::Wait);
  }
  direction = BallDirection::Left;
  if (s.moveToRacket && enemyai && enemyai->hitpos) {
    // The move must precede ShowPa and LaunchDecoys, which both read the ball's current position.
    transform().setPosition(enemyai->hitpos->position());
    // Cleared again after the jump, or the trail could draw a streak from the old place to the
    // racket.
    if (trail) trail->clear();
  }
  if (s.cameraShake) MatchHud::ShakeCamera();
  ShowPa(transform().position(), s.flash);
  MatchHud::PlaySound(s.soundEffect);
  SetPitch(s.orientation.x);
  AddForce(s.force);
  if (s.staminaChange != 0) EnemyInfo::AddEndurance(s.staminaChange);
  if (EnemyStateUI* ui = EnemyStateUI::_instance) {
    if (s.spendSkill) ui->ChangeModel(SkillModel::SkillCD);
    if (s.skillProgress > 0) ui->AddSkillprogress(s.skillProgress);
  }
  if (s.decoys) LaunchDecoys(1, s.decoys->orientation, s.decoys->direction, s.decoys->forces[0], s.decoys->forces[1]);
  behittype = s.played;
}

// Spawns two decoys at the ball's own position with the same orientation and direction; only their
// forces differ, so they part in flight. If a spawn fails, the rest are skipped.
void BadmintonballController::LaunchDecoys(int, const glm::vec3& orientation, BallDirection dir, const glm::vec3& f0,
                                           const glm::vec3& f1) {
  ShuttleTemplate::FlashCloneMaterial();
  const glm::vec3 at = transform().position();
  for (const glm::vec3& f : {f0, f1}) {
    eng::GameObject* o =
        Prefabs::Instantiate(engine(), ShuttleTemplate::kClonePath, at, eng::Transform::eulerToQuat(orientation));
    if (!o) return;
    if (auto* b = o->getComponent<BadmintonballController>()) {
      b->balltype = BallType::Cloneball;
      b->direction = dir;
      b->isactive = true;
    }
    if (auto* body = o->getComponent<eng::Rigidbody>()) {
      body->setVelocity(glm::vec3(0));
      body->AddForce(f);
    }
    // The removal is scheduled at launch, so a decoy goes away even if it never lands.
    engine().destroy(o, FlightRules::kLandedLifetime);
  }
}

void BadmintonballController::ApplyFlightSkills() {
  if (balltype != BallType::Trueball) return;  // a decoy carries no skill
  const float z = transform().position().z;
  // Applies one side's effect in a fixed order: velocity is zeroed or halved first and the force
  // added last, so the force isn't reduced with the old speed. playerSide chooses whose meter is
  // spent.
  auto apply = [&](const FlightSkillEffect& e, bool playerSide) {
    if (!e.fired) return;
    if (e.freezeTime && GameController::_instance) GameController::_instance->PauseTimeScale();
    if (thisrigidbody) {
      if (e.zeroVelocity) thisrigidbody->setVelocity(glm::vec3(0));
      if (e.halveVelocity) thisrigidbody->setVelocity(thisrigidbody->velocity() * 0.5f);
    }
    if (e.orientation) SetPitch(e.orientation->x);
    if (thisrigidbody && e.force != glm::vec3(0)) thisrigidbody->AddForce(e.force);
    if (e.spendSkill) {
      if (playerSide && PlayerStateUI::_instance) PlayerStateUI::_instance->ChangeModel(SkillModel::SkillCD);
      if (!playerSide && EnemyStateUI::_instance) EnemyStateUI::_instance->ChangeModel(SkillModel::SkillCD);
    }
    if (e.task)
      if (RoleInfoClass* p = MatchCommon::player()) p->GetTaskCount(*e.task, 1);
    if (e.enemyTrigger) fireTrigger(enemyai, *e.enemyTrigger);
    if (e.clearEnemyNocd && enemyai) enemyai->readiness.Clear();
    if (e.clearCanhit) canhit = false;
  };
  if (PlayerStateUI* ui = PlayerStateUI::_instance) {
    PlayerFlightInput in;
    in.skillId = ui->skillId();
    in.skillmodel = ui->skillmodel();
    in.behittype = behittype;
    in.direction = direction;
    in.z = z;
    in.practice = MatchCommon::practice();
    in.enemyNocd = enemyai && enemyai->nocd();
    // The player's effect is fully applied before the opponent's is worked out; if both fire in
    // one frame, the second acts on the velocity and pitch left by the first.
    apply(FlightRules::PlayerFlightSkill(in, MatchCommon::random()), true);
  }
  if (EnemyStateUI* ui = EnemyStateUI::_instance) {
    EnemyFlightInput in;
    in.skillId = ui->skillId();
    in.skillmodel = ui->skillmodel();
    in.direction = direction;
    in.z = z;
    apply(FlightRules::EnemyFlightSkill(in), false);
  }
}
