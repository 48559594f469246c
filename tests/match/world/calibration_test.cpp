// Where every stroke of the match rules lands with the shuttlecock's chosen mass and air drag,
// flown by the real physics world over the real court (floor and net colliders). The forces come
// from the rules themselves (their tables, and their stroke functions for the random factors).
// One row per stroke from a typical place and height; BM_PRINT_CALIBRATION=1 prints the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "match/rules/enemy_rules.h"
#include "match/rules/flight_rules.h"
#include "match/rules/stroke_rules.h"
#include "match/rules/time_freeze.h"
#include "match/world/court_builder.h"
#include "match/world/court_layout.h"
#include "match/world/shuttlecock_template.h"

namespace {

enum class Lands { OpponentCourt, PlayerCourt, Net, Long };

const char* name(Lands l) {
  switch (l) {
    case Lands::OpponentCourt:
      return "opponent's court";
    case Lands::PlayerCourt:
      return "player's court";
    case Lands::Net:
      return "net";
    case Lands::Long:
      return "long";
  }
  return "?";
}

// What the shuttlecock's controller does on the way down: a touch of the net stops it dead, and
// it has landed once it is below 0.7 m or touches the floor.
class FlightProbe : public eng::Component {
 public:
  void OnCollisionEnter(const eng::Contact& c) override {
    if (c.otherTag == "Net") {
      touchedNet = true;
      gameObject().getComponent<eng::Rigidbody>()->setVelocity(glm::vec3(0.0f));
    }
    if (c.otherTag == "Ground") touchedGround = true;
  }
  bool touchedNet = false, touchedGround = false;
};

struct Stroke {
  const char* what;
  glm::vec3 from;   // the shuttlecock at the stroke
  glm::vec3 force;  // after its factor
  Lands expected;
};

// Player's strokes use truetechnic 40 and the opponent's technic 40: a fresh profile with a
// little equipment, and a beginner opponent.
constexpr float kT = 40;
constexpr float kX = CourtLayout::kRoleLineX;

enum class Pick { Min, Mid, Max };

Stroke player(const char* what, HitType ht, float z, float y, Pick p, Lands expected) {
  const StrokeRules::GroundRow r = StrokeRules::PlayerGroundRow(ht, z, kT);
  const float f = p == Pick::Min ? r.factorMin : p == Pick::Max ? r.factorMax : 0.5f * (r.factorMin + r.factorMax);
  return {what, {kX, y, z}, r.force * f, expected};
}

// The player's jump strokes as HitToRight makes them (the shuttlecock inside the jump window).
Stroke playerJump(const char* what, HitType ht, float z, float y, Lands expected) {
  PlayerStrikeInput in;
  in.ht = ht;
  in.ball.position = {kX, y, z};
  in.ball.direction = BallDirection::Left;
  in.local = {0.0f, 3.0f, 0.3f};
  in.truetechnic = kT;
  eng::Random random(1);
  const auto stroke = StrokeRules::HitToRight(in, random);
  return {what, in.ball.position, stroke ? stroke->force : glm::vec3(0.0f), expected};
}

// The opponent's returns as ToLeft makes them; its ground returns draw a factor, so the weakest,
// the middle and the strongest of many draws stand for the range.
Stroke enemyStroke(const char* what, HitType ht, float z, float y, Pick p, Lands expected, int skill = 0) {
  EnemyStrikeInput in;
  in.ht = ht;
  in.ball.position = {kX, y, z};
  in.ball.direction = BallDirection::Right;
  in.animInJump = ht == HitType::JumpHit;
  in.skillId = skill;
  in.skillmodel = skill ? SkillModel::SkillING : SkillModel::SkillCD;
  in.technic = kT;
  in.truetechnic = kT;
  std::vector<glm::vec3> forces;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Random random(seed);
    if (auto r = StrokeRules::ToLeft(in, random); r.stroke) forces.push_back(r.stroke->force);
  }
  if (forces.empty()) return {what, in.ball.position, glm::vec3(0.0f), expected};
  std::sort(forces.begin(), forces.end(),
            [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a) < glm::length(b); });
  const glm::vec3 f = p == Pick::Min ? forces.front() : p == Pick::Max ? forces.back() : forces[forces.size() / 2];
  return {what, in.ball.position, f, expected};
}

// The feeder's throw nearest one corner of its range (the most height or length it gives).
glm::vec3 feederThrow(float upWeight, float backWeight) {
  glm::vec3 best(0.0f);
  float score = -1e9f;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    eng::Random random(seed);
    const glm::vec3 f = FlightRules::FeederForce(random);
    const float s = upWeight * f.y - backWeight * f.z;
    if (s > score) score = s, best = f;
  }
  return best;
}

struct Result {
  Lands lands;
  float z;
  float seconds;
  std::vector<glm::vec3> velocity;  // after each 0.02 s step
  std::vector<glm::vec3> nose;      // the model's nose (its -z) in the world, same steps
};

// `frozen`: the force comes with the drop skill's freeze, so the world is stopped when it is
// added and recovers as the match's freeze does (60 frames a second); else at match speed.
Result fly(const Stroke& s, bool frozen = false) {
  eng::Engine e;
  BuildCourt(e);
  eng::GameObject& ball = ShuttleTemplate::Build(e, BallType::Trueball);
  auto& probe = ball.addComponent<FlightProbe>();
  ball.transform().setPosition(s.from);
  auto* body = ball.getComponent<eng::Rigidbody>();
  e.step(0.0f);  // bodies enter the world
  body->setVelocity(glm::vec3(0.0f));
  body->AddForce(s.force);
  TimeFreeze freeze;
  if (frozen) e.time().setTimeScale(freeze.Start());
  float seconds = 0;
  std::vector<glm::vec3> velocity, nose;
  eng::GameObject* model = ball.find("Model");
  for (int frame = 1; frame < 600 * (frozen ? 3 : 1); ++frame) {
    if (frozen) {
      e.step(1.0f / 60.0f);
      e.time().setTimeScale(freeze.Update(e.time().timeScale()));
    } else {
      e.step(0.02f);  // one fixed step a frame
    }
    seconds += e.time().deltaTime();
    velocity.push_back(body->velocity());
    nose.push_back(model ? model->transform().rotation() * glm::vec3(0, 0, -1) : glm::vec3(0.0f));
    const glm::vec3 p = ball.transform().position();
    if (p.y < 0.7f || probe.touchedGround) {
      const float z = p.z;
      Lands l = probe.touchedNet                ? Lands::Net
                : (z > -1.998f && z <= 4.812f)  ? Lands::OpponentCourt
                : (z > -8.671f && z <= -1.998f) ? Lands::PlayerCourt
                                                : Lands::Long;
      return {l, z, seconds, velocity, nose};
    }
  }
  return {Lands::Long, 1e9f, 12.0f, velocity, nose};
}

TEST(CalibrationTest, EveryStrokeLandsWhereThePlayerExpects) {
  const glm::vec3 feeder = CourtLayout::kFeederPosition;
  const float serveZ = CourtLayout::kPlayerHomeZ + CourtLayout::kServeBallLocal.z,
              serveY = CourtLayout::kServeBallLocal.y;
  const Lands O = Lands::OpponentCourt, P = Lands::PlayerCourt;
  const Stroke table[] = {
      // The player's ground strokes in each band, weakest and strongest factor, low and high.
      player("hard, back court, low, weakest", HitType::HardHit, -8.0f, 1.2f, Pick::Min, O),
      player("hard, back court, low, strongest", HitType::HardHit, -8.0f, 1.2f, Pick::Max, O),
      player("hard, back court, overhead", HitType::HardHit, -8.0f, 2.8f, Pick::Mid, O),
      player("hard, mid court", HitType::HardHit, -6.5f, 1.2f, Pick::Mid, O),
      player("hard, front band, weakest", HitType::HardHit, -5.0f, 1.2f, Pick::Min, O),
      player("hard, front band, strongest", HitType::HardHit, -5.0f, 1.2f, Pick::Max, O),
      player("hard, at the net, overhead, strongest", HitType::HardHit, -3.0f, 2.8f, Pick::Max, O),
      player("hard, close to the net", HitType::HardHit, -2.3f, 2.0f, Pick::Max, O),
      player("light, behind -7, weakest", HitType::LightHit, -8.0f, 1.2f, Pick::Min, O),
      player("light, behind -7, strongest", HitType::LightHit, -8.0f, 1.2f, Pick::Max, O),
      player("light, behind -7, overhead", HitType::LightHit, -7.5f, 2.8f, Pick::Mid, O),
      player("light, -7..-5.5, weakest", HitType::LightHit, -6.5f, 1.2f, Pick::Min, O),
      player("light, -7..-5.5, strongest", HitType::LightHit, -6.5f, 1.2f, Pick::Max, O),
      player("light, -7..-5.5, overhead", HitType::LightHit, -6.0f, 2.8f, Pick::Mid, O),
      player("light, front, weakest", HitType::LightHit, -5.0f, 1.2f, Pick::Min, O),
      player("light, front, strongest", HitType::LightHit, -5.0f, 1.2f, Pick::Max, O),
      player("light, near the net", HitType::LightHit, -3.0f, 1.5f, Pick::Max, O),
      player("light, close to the net, weakest", HitType::LightHit, -2.3f, 2.0f, Pick::Min, O),
      // Exactly -7 takes the short front row: from that far back only the strongest factor clears.
      player("light, exactly -7, strongest", HitType::LightHit, -7.0f, 1.2f, Pick::Max, O),
      player("light, exactly -7, weakest", HitType::LightHit, -7.0f, 1.2f, Pick::Min, Lands::Net),
      player("serve, light", HitType::LightHit, serveZ, serveY, Pick::Mid, O),
      player("serve, hard", HitType::HardHit, serveZ, serveY, Pick::Mid, O),
      // Jump smashes: steep and fast; from the very back the plain one meets the net.
      playerJump("jump, mid court", HitType::JumpHit, -6.0f, 3.2f, O),
      playerJump("jump, front", HitType::JumpHit, -4.0f, 3.5f, O),
      playerJump("jump, at the net", HitType::JumpHit, -2.5f, 3.8f, O),
      playerJump("jump, from the baseline", HitType::JumpHit, -8.0f, 3.2f, Lands::Net),
      playerJump("super jump, mid court", HitType::SuperJumpHit, -6.0f, 3.2f, O),
      playerJump("super jump, front", HitType::SuperJumpHit, -4.0f, 3.5f, O),
      playerJump("super jump, at the net", HitType::SuperJumpHit, -2.5f, 3.8f, O),
      playerJump("super jump, from the baseline", HitType::SuperJumpHit, -8.0f, 3.2f, O),
      // The opponent's ground returns: front of its court (technic row) and back (z > 1.5).
      enemyStroke("opponent, front, low, weakest", HitType::LightHit, 0.5f, 1.2f, Pick::Min, P),
      enemyStroke("opponent, front, low, strongest", HitType::LightHit, 0.5f, 1.2f, Pick::Max, P),
      enemyStroke("opponent, front, overhead", HitType::LightHit, 1.0f, 2.8f, Pick::Mid, P),
      enemyStroke("opponent, at the net, strongest", HitType::LightHit, -1.0f, 1.5f, Pick::Max, P),
      enemyStroke("opponent, back, weakest", HitType::LightHit, 2.5f, 1.6f, Pick::Min, P),
      enemyStroke("opponent, back, strongest", HitType::LightHit, 2.5f, 1.6f, Pick::Max, P),
      enemyStroke("opponent, deep", HitType::LightHit, 3.5f, 1.6f, Pick::Mid, P),
      enemyStroke("opponent, baseline, overhead, strongest", HitType::LightHit, 4.3f, 2.8f, Pick::Max, P),
      // Its jump returns (it jumps for shuttlecocks above 4 m).
      enemyStroke("opponent jump, front", HitType::JumpHit, 1.0f, 4.0f, Pick::Mid, P),
      enemyStroke("opponent jump, back", HitType::JumpHit, 2.5f, 4.3f, Pick::Mid, P),
      enemyStroke("opponent jump, deep", HitType::JumpHit, 3.5f, 3.8f, Pick::Mid, P),
      enemyStroke("opponent weight smash, back", HitType::JumpHit, 2.5f, 4.3f, Pick::Mid, P, 1002),
      enemyStroke("opponent weight smash, deep", HitType::JumpHit, 3.5f, 3.8f, Pick::Mid, P, 1002),
      // A full-weight smash from the front of its court flies over the player's baseline.
      enemyStroke("opponent weight smash, front", HitType::JumpHit, 1.0f, 4.0f, Pick::Mid, Lands::Long, 1002),
      // Its serve from home and from its waiting place; the practice feeder's range.
      {"opponent serve, home",
       {kX, serveY, CourtLayout::kEnemyHomeZ - CourtLayout::kServeBallLocal.z},
       EnemyRules::kServeForce,
       P},
      {"opponent serve, forward", {kX, serveY, 0.58f}, EnemyRules::kServeForce, P},
      {"feeder, softest", feeder, feederThrow(-1, -1), P},
      {"feeder, high short", feeder, feederThrow(1, -1), P},
      {"feeder, flat long", feeder, feederThrow(-1, 1), P},
      {"feeder, hardest", feeder, feederThrow(1, 1), P},
      // The drop skill fires as the shuttlecock passes the net guard, at any height.
      {"drop skill, low", {kX, 2.0f, -1.7f}, FlightRules::kPlayerDropForce, O},
      {"drop skill, high", {kX, 4.0f, -1.7f}, FlightRules::kPlayerDropForce, O},
      {"opponent drop skill, low", {kX, 2.0f, -2.3f}, FlightRules::kEnemyDropForce, P},
      {"opponent drop skill, high", {kX, 4.0f, -2.3f}, FlightRules::kEnemyDropForce, P},
  };
  const bool print = std::getenv("BM_PRINT_CALIBRATION") != nullptr;
  for (const Stroke& s : table) {
    const Result r = fly(s);
    if (print)
      std::printf("%-44s z %6.2f y %4.2f  ->  lands z %7.2f after %4.2f s  (%s)\n", s.what, s.from.z, s.from.y, r.z,
                  r.seconds, name(r.lands));
    EXPECT_EQ(r.lands, s.expected) << s.what << ": landed at z " << r.z << " (" << name(r.lands) << ")";
  }
}

// The flight numbers matter beyond the table: a lighter or draggier shuttlecock changes every
// landing. A clear from the back court must get past the front service line, and the
// opponent's back-court return must reach the player's half beyond the service line.
TEST(CalibrationTest, ClearsGoDeepAndReturnsReachTheBackHalf) {
  const Result clear = fly(player("hard, back court", HitType::HardHit, -7.0f, 2.6f, Pick::Mid, Lands::OpponentCourt));
  EXPECT_GT(clear.z, CourtLayout::kNetZ + CourtLayout::kShortServiceFromNet);
  const Result ret = fly(enemyStroke("opponent, back", HitType::LightHit, 3.0f, 2.6f, Pick::Mid, Lands::PlayerCourt));
  EXPECT_LT(ret.z, CourtLayout::kNetZ - CourtLayout::kShortServiceFromNet);
  // A smash is over sooner than a clear from the same place.
  const Result smash = fly(playerJump("jump", HitType::JumpHit, -6.0f, 3.2f, Lands::OpponentCourt));
  const Result lob = fly(player("light", HitType::LightHit, -6.0f, 2.8f, Pick::Mid, Lands::OpponentCourt));
  EXPECT_LT(smash.seconds, 0.6f * lob.seconds);
}

// The shape of a shuttlecock's flight rather than a ball's: off the racket fast, then the air
// takes the forward speed away, so the last part of a clear comes down steeply; a smash slows
// even harder. The old light-ball numbers (0.9 kg, drag 0.05) kept 82% of a clear's forward
// speed after 0.5 s and came down at 71 degrees.
TEST(CalibrationTest, FlightsSlowHardAndFallSteeply) {
  struct Case {
    Stroke stroke;
    float maxKeptAtHalfSecond;  // forward speed after 0.5 s over the speed off the racket
    float minDescentDegrees;    // below the horizontal over the last step
  };
  const Case cases[] = {
      {player("clear, back court", HitType::HardHit, -8.0f, 2.8f, Pick::Mid, Lands::OpponentCourt), 0.68f, 74},
      {player("lob, mid court", HitType::LightHit, -6.0f, 2.8f, Pick::Mid, Lands::OpponentCourt), 0.72f, 66},
      {enemyStroke("opponent's clear", HitType::LightHit, 2.5f, 1.6f, Pick::Mid, Lands::PlayerCourt), 0.70f, 72},
      {playerJump("smash", HitType::JumpHit, -6.0f, 3.2f, Lands::OpponentCourt), 0.70f, 20},
  };
  for (const Case& c : cases) {
    const Result r = fly(c.stroke);
    ASSERT_GT(r.velocity.size(), 25u) << c.stroke.what;
    const float start = std::abs(r.velocity.front().z), kept = std::abs(r.velocity[24].z) / start;
    const glm::vec3 last = r.velocity.back();
    const float descent = glm::degrees(std::atan2(-last.y, std::abs(last.z)));
    if (std::getenv("BM_PRINT_CALIBRATION"))
      std::printf("%-20s keeps %3.0f%% of its forward speed after 0.5 s, comes down at %2.0f degrees\n", c.stroke.what,
                  100 * kept, descent);
    EXPECT_LT(kept, c.maxKeptAtHalfSecond) << c.stroke.what;
    EXPECT_GT(descent, c.minDescentDegrees) << c.stroke.what;
  }
}

// The drop skill stops the shuttlecock dead over the net and drops it into the front court: the
// freeze holds the world still, and the force comes in over the first slowed step, so from any
// height it fires at it falls steeply just past the net (never into it, never deep), slowly
// enough that an opponent standing in mid-court can come forward to it.
TEST(CalibrationTest, TheDropSkillFallsDeadInTheFrontCourt) {
  for (float y : {2.0f, 3.0f, 4.0f, 4.8f}) {
    const Result r = fly({"drop", {kX, y, -1.7f}, FlightRules::kPlayerDropForce, Lands::OpponentCourt}, true);
    EXPECT_EQ(r.lands, Lands::OpponentCourt) << "from " << y << " m";
    EXPECT_LT(r.z, -1.7f + 1.5f) << "from " << y << " m";
    ASSERT_FALSE(r.velocity.empty());
    const glm::vec3 first = r.velocity.front();
    EXPECT_LT(std::abs(first.z), 3.0f) << "from " << y << " m";
    // Time to fall: at least 0.45 s of game time from 2 m, more from higher.
    EXPECT_GT(r.seconds, 0.45f) << "from " << y << " m";
  }
  // Without the freeze the same force is a fast dive that lands deep: the freeze is what makes it a drop.
  const Result unfrozen = fly({"drop", {kX, 3.0f, -1.7f}, FlightRules::kPlayerDropForce, Lands::OpponentCourt});
  EXPECT_GT(unfrozen.z, 0.5f);
}

// The skirt turns the shuttlecock cork-first: after the apex of a lob or a clear (the velocity
// turns from up to down) the model's nose follows the flight within a few frames, where a
// model that kept the heading of the stroke would climb and fall feathers-first.
TEST(CalibrationTest, TheShuttlecockTurnsCorkFirstSoonAfterTheApex) {
  const Stroke strokes[] = {
      player("clear, back court", HitType::HardHit, -8.0f, 2.8f, Pick::Mid, Lands::OpponentCourt),
      player("lob, front", HitType::LightHit, -5.0f, 1.2f, Pick::Mid, Lands::OpponentCourt),
      enemyStroke("opponent's clear", HitType::LightHit, 2.5f, 1.6f, Pick::Mid, Lands::PlayerCourt),
  };
  for (const Stroke& s : strokes) {
    const Result r = fly(s);
    auto offDegrees = [&](size_t i) {
      const glm::vec3 v = glm::normalize(r.velocity[i]);
      return glm::degrees(std::acos(std::clamp(glm::dot(v, glm::normalize(r.nose[i])), -1.0f, 1.0f)));
    };
    size_t apex = 0;
    while (apex + 1 < r.velocity.size() && r.velocity[apex].y > 0) ++apex;
    ASSERT_GT(apex, 5u) << s.what;
    ASSERT_LT(apex + 6, r.velocity.size()) << s.what;
    // Within five frames of the apex the nose points within 20 degrees of the flight, and stays so.
    for (size_t i = apex + 5; i < r.velocity.size(); ++i) EXPECT_LT(offDegrees(i), 20.0f) << s.what << " step " << i;
    for (size_t i = 0; i < apex; ++i) EXPECT_LT(offDegrees(i), 20.0f) << s.what << " step " << i;
  }
}

}  // namespace
