/*
 * Number keys that try out role animations and shuttlecock strokes in a running world. Each frame
 * Update reads the keys: 0 to 7 put both roles into a pose, 8 steps to the next stroke and 9
 * launches it. The strokes come from a table that Launches rebuilds on every call from the match's
 * own rule functions, with fixed skill and fixed random seeds, so a given position gives the same
 * force each time. The chosen index is the only state carried from one key press to the next.
 */
#include "scenes/world_debug_keys.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "match/rules/enemy_rules.h"
#include "match/rules/flight_rules.h"
#include "match/rules/stroke_rules.h"
#include "match/world/court_layout.h"
#include "match/world/shuttlecock_template.h"

namespace {

constexpr float kTechnic = 40;       // a fresh profile's stroke skill with a little equipment
constexpr float kLaunchLife = 6.0f;  // seconds before a launched shuttlecock goes

glm::vec3 playerGround(HitType ht, const glm::vec3& at) {
  const StrokeRules::GroundRow r = StrokeRules::PlayerGroundRow(ht, at.z, kTechnic);
  // Takes the midpoint of the factor range instead of a random roll: factors 1 and 3 would scale
  // the force by 2.
  return r.force * (0.5f * (r.factorMin + r.factorMax));
}

glm::vec3 playerJump(HitType ht, const glm::vec3& at) {
  PlayerStrikeInput in;
  in.ht = ht;
  in.ball.position = at;
  in.ball.direction = BallDirection::Left;
  in.local = {0.0f, 3.0f, 0.3f};  // inside the jump window
  in.truetechnic = kTechnic;
  eng::Random random(1);
  const auto s = StrokeRules::HitToRight(in, random);
  // When the rules give no stroke the force is zero, which LaunchChosen must allow for.
  return s ? s->force : glm::vec3(0.0f);
}

glm::vec3 enemyReturn(const glm::vec3& at) {
  EnemyStrikeInput in;
  in.ht = HitType::LightHit;
  in.ball.position = at;
  in.ball.direction = BallDirection::Right;
  in.technic = in.truetechnic = kTechnic;
  eng::Random random(3);
  const EnemyStrikeResult r = StrokeRules::ToLeft(in, random);
  return r.stroke ? r.stroke->force : glm::vec3(0.0f);
}

}  // namespace

const std::vector<std::string>& WorldDebugKeys::PoseStates() {
  // The order is the key mapping: PlayPose reads entry key - 1, so key 3 plays "jump".
  static const std::vector<std::string> states = {"down", "up", "jump", "serve", "win", "lose", "change"};
  return states;
}

std::vector<WorldDebugKeys::Launch> WorldDebugKeys::Launches(float playerZ, float enemyZ) {
  using namespace CourtLayout;
  // Contact points shift with the roles: a player at z = -3 is given the low ball at z = -2.6,
  // while the opponent's offsets are subtracted.
  const glm::vec3 low(kRoleLineX, 1.2f, playerZ + 0.4f), high(kRoleLineX, 3.2f, playerZ + 0.3f);
  const glm::vec3 enemyAt(kRoleLineX, 1.6f, enemyZ - 0.4f);
  eng::Random feeder(5);
  return {
      {"player light hit", low, playerGround(HitType::LightHit, low)},
      {"player hard hit", low, playerGround(HitType::HardHit, low)},
      {"player jump smash", high, playerJump(HitType::JumpHit, high)},
      {"player super jump smash", high, playerJump(HitType::SuperJumpHit, high)},
      {"opponent return", enemyAt, enemyReturn(enemyAt)},
      {"opponent serve", {kRoleLineX, kServeBallLocal.y, enemyZ - kServeBallLocal.z}, EnemyRules::kServeForce},
      {"practice feeder", kFeederPosition, FlightRules::FeederForce(feeder)},
  };
}

void WorldDebugKeys::PlayPose(int key) {
  for (const char* tag : {"Player", "Enemy"}) {
    eng::GameObject* role = engine().findWithTag(tag);
    eng::Animator* anim = role ? role->getComponent<eng::Animator>() : nullptr;
    if (!anim) continue;
    // Key 0 is Idle, so the valid range runs up to and including the list's size.
    if (key < 0 || key > static_cast<int>(PoseStates().size())) return;
    const std::string state = key == 0 ? "Idle" : PoseStates()[static_cast<std::size_t>(key - 1)];
    // The result poses hold while their flag is up, as at the end of a match.
    anim->SetBool("Win", state == "win");
    anim->SetBool("Lose", state == "lose");
    anim->Play(state);
  }
}

void WorldDebugKeys::ChooseNext() {
  // Names and count don't depend on the role positions, so zeros will do here. With seven entries,
  // index 6 wraps back to 0.
  const auto n = static_cast<int>(Launches(0, 0).size());
  chosen = (chosen + 1) % n;
  eng::logInfo("debug keys: stroke force " + Launches(0, 0)[static_cast<std::size_t>(chosen)].name);
}

eng::GameObject* WorldDebugKeys::LaunchChosen() {
  eng::GameObject* player = engine().findWithTag("Player");
  eng::GameObject* enemy = engine().findWithTag("Enemy");
  // A role that isn't in the scene is replaced by its home position, so a launch works without it.
  const float pz = player ? player->transform().position().z : CourtLayout::kPlayerHomeZ;
  const float ez = enemy ? enemy->transform().position().z : CourtLayout::kEnemyHomeZ;
  const std::vector<Launch> all = Launches(pz, ez);
  const Launch& l = all[static_cast<std::size_t>(chosen) % all.size()];
  eng::GameObject& ball = ShuttleTemplate::Build(engine(), BallType::Trueball);
  ball.transform().setPosition(l.from);
  // Nose first along the stroke (the model's nose is its local -z).
  if (glm::length(l.force) > 0)
    ball.transform().setRotation(glm::quatLookAt(glm::normalize(l.force), glm::vec3(0, 1, 0)));
  if (auto* body = ball.getComponent<eng::Rigidbody>()) {
    // Clears any velocity first, so that the stroke's force alone decides the flight.
    body->setVelocity(glm::vec3(0.0f));
    body->AddForce(l.force);
  }
  // The destruction is delayed, so the returned pointer must not be kept beyond kLaunchLife
  // seconds.
  engine().destroy(&ball, kLaunchLife);
  eng::logInfo("debug keys: launched " + l.name);
  return &ball;
}

void WorldDebugKeys::Update() {
  if (!enabled) return;
  const eng::Input* in = eng::Input::current();
  if (!in) return;
  using eng::Key;
  const Key poses[] = {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6, Key::Num7};
  for (int k = 0; k < 8; ++k)
    if (in->getKeyDown(poses[k])) PlayPose(k);
  // Handled before the launch key, so pressing both in one frame launches the newly chosen stroke.
  if (in->getKeyDown(Key::Num8)) ChooseNext();
  if (in->getKeyDown(Key::Num9)) LaunchChosen();
}

void BuildWorldDebugKeys(eng::Engine& engine) { engine.createObject("WorldDebugKeys").addComponent<WorldDebugKeys>(); }
