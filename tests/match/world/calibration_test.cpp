// Where every stroke of the match rules lands with the shuttlecock's chosen mass and air drag,
// flown by the real physics world over the real court (floor and net colliders). One row per
// stroke from a typical place and height; set BM_PRINT_CALIBRATION=1 to print the whole table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "match/world/court_builder.h"
#include "match/world/court_layout.h"
#include "match/world/shuttlecock_template.h"
#include "match/world/stroke_forces.h"

namespace {

using namespace StrokeForces;

enum class Lands { OpponentCourt, PlayerCourt, Net, Long };

const char* name(Lands l) {
  switch (l) {
    case Lands::OpponentCourt: return "opponent's court";
    case Lands::PlayerCourt: return "player's court";
    case Lands::Net: return "net";
    case Lands::Long: return "long";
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
float pick(Factor f, Pick p) { return p == Pick::Min ? f.min : p == Pick::Max ? f.max : f.mid(); }

Stroke player(const char* what, HitType ht, float z, float y, Pick p, Lands expected) {
  const Row r = PlayerGround(ht, z, kT);
  return {what, {kX, y, z}, r.force * pick(r.factor, p), expected};
}
Stroke enemy(const char* what, float z, float y, Pick p, Lands expected) {
  const Row r = EnemyGround(z, kT, kT);
  return {what, {kX, y, z}, r.force * pick(r.factor, p), expected};
}
Stroke aimed(const char* what, float z, float y, glm::vec3 aim, float magnitude, Lands expected) {
  const glm::vec3 from{kX, y, z};
  return {what, from, Toward(from, aim, magnitude), expected};
}

struct Result {
  Lands lands;
  float z;
  float seconds;
};

Result fly(const Stroke& s) {
  eng::Engine e;
  BuildCourt(e);
  eng::GameObject& ball = ShuttleTemplate::Build(e, BallType::Trueball);
  auto& probe = ball.addComponent<FlightProbe>();
  ball.transform().setPosition(s.from);
  auto* body = ball.getComponent<eng::Rigidbody>();
  e.step(0.0f);  // bodies enter the world
  body->setVelocity(glm::vec3(0.0f));
  body->AddForce(s.force);
  for (int frame = 1; frame < 600; ++frame) {
    e.step(0.02f);  // one fixed step a frame
    const glm::vec3 p = ball.transform().position();
    if (p.y < 0.7f || probe.touchedGround) {
      const float z = p.z;
      Lands l = probe.touchedNet ? Lands::Net
                : (z > -1.998f && z <= 4.812f) ? Lands::OpponentCourt
                : (z > -8.671f && z <= -1.998f) ? Lands::PlayerCourt
                                                : Lands::Long;
      return {l, z, 0.02f * static_cast<float>(frame)};
    }
  }
  return {Lands::Long, 1e9f, 12.0f};
}

TEST(CalibrationTest, EveryStrokeLandsWhereThePlayerExpects) {
  const glm::vec3 playerAim = kPlayerJumpAim, enemyAim = kEnemyJumpAim;
  const glm::vec3 feeder = CourtLayout::kFeederPosition;
  const float serveZ = CourtLayout::kPlayerHomeZ + CourtLayout::kServeBallLocal.z, serveY = CourtLayout::kServeBallLocal.y;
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
      player("light, exactly -7, typical", HitType::LightHit, -7.0f, 1.2f, Pick::Mid, Lands::Net),
      player("serve, light", HitType::LightHit, serveZ, serveY, Pick::Mid, O),
      player("serve, hard", HitType::HardHit, serveZ, serveY, Pick::Mid, O),
      // Jump smashes: steep and fast; from the very back the plain one meets the net.
      aimed("jump, mid court", -6.0f, 3.2f, playerAim, kJumpMagnitude, O),
      aimed("jump, front", -4.0f, 3.5f, playerAim, kJumpMagnitude, O),
      aimed("jump, at the net", -2.5f, 3.8f, playerAim, kJumpMagnitude, O),
      aimed("jump, from the baseline", -8.0f, 3.2f, playerAim, kJumpMagnitude, Lands::Net),
      aimed("super jump, mid court", -6.0f, 3.2f, playerAim, kWeightMagnitude, O),
      aimed("super jump, front", -4.0f, 3.5f, playerAim, kWeightMagnitude, O),
      aimed("super jump, at the net", -2.5f, 3.8f, playerAim, kWeightMagnitude, O),
      aimed("super jump, from the baseline", -8.0f, 3.2f, playerAim, kWeightMagnitude, O),
      // The opponent's ground returns: front of its court (technic row) and back (z > 1.5).
      enemy("opponent, front, low, weakest", 0.5f, 1.2f, Pick::Min, P),
      enemy("opponent, front, low, strongest", 0.5f, 1.2f, Pick::Max, P),
      enemy("opponent, front, overhead", 1.0f, 2.8f, Pick::Mid, P),
      enemy("opponent, at the net, strongest", -1.0f, 1.5f, Pick::Max, P),
      enemy("opponent, back, weakest", 2.5f, 1.6f, Pick::Min, P),
      enemy("opponent, back, strongest", 2.5f, 1.6f, Pick::Max, P),
      enemy("opponent, deep", 3.5f, 1.6f, Pick::Mid, P),
      enemy("opponent, baseline, overhead, strongest", 4.3f, 2.8f, Pick::Max, P),
      // Its jump returns (it jumps for shuttlecocks above 4 m).
      aimed("opponent jump, front", 1.0f, 4.0f, enemyAim, kJumpMagnitude, P),
      aimed("opponent jump, back", 2.5f, 4.3f, enemyAim, kJumpMagnitude, P),
      aimed("opponent jump, deep", 3.5f, 3.8f, enemyAim, kJumpMagnitude, P),
      aimed("opponent weight smash, back", 2.5f, 4.3f, enemyAim, kWeightMagnitude, P),
      aimed("opponent weight smash, deep", 3.5f, 3.8f, enemyAim, kWeightMagnitude, P),
      // A full-weight smash from the front of its court flies over the player's baseline.
      aimed("opponent weight smash, front", 1.0f, 4.0f, enemyAim, kWeightMagnitude, Lands::Long),
      // Its serve from home and from its waiting place; the practice feeder's range.
      {"opponent serve, home", {kX, serveY, CourtLayout::kEnemyHomeZ - CourtLayout::kServeBallLocal.z}, kEnemyServe, P},
      {"opponent serve, forward", {kX, serveY, 0.58f}, kEnemyServe, P},
      {"feeder, softest", feeder, Feeder(300, 280), P},
      {"feeder, high short", feeder, Feeder(499, 280), P},
      {"feeder, flat long", feeder, Feeder(300, 329), P},
      {"feeder, hardest", feeder, Feeder(499, 329), P},
      // The drop skill fires as the shuttlecock passes the net guard, at any height.
      {"drop skill, low", {kX, 2.0f, -1.7f}, kPlayerDrop, O},
      {"drop skill, high", {kX, 4.0f, -1.7f}, kPlayerDrop, O},
      {"opponent drop skill, low", {kX, 2.0f, -2.3f}, kEnemyDrop, P},
      {"opponent drop skill, high", {kX, 4.0f, -2.3f}, kEnemyDrop, P},
  };
  const bool print = std::getenv("BM_PRINT_CALIBRATION") != nullptr;
  for (const Stroke& s : table) {
    const Result r = fly(s);
    if (print)
      std::printf("%-44s z %6.2f y %4.2f  ->  lands z %7.2f after %4.2f s  (%s)\n", s.what, s.from.z, s.from.y, r.z, r.seconds, name(r.lands));
    EXPECT_EQ(r.lands, s.expected) << s.what << ": landed at z " << r.z << " (" << name(r.lands) << ")";
  }
}

// The flight numbers matter beyond the table: a lighter or draggier shuttlecock changes every
// landing. A clear from the back court must get past the front service line, and the
// opponent's back-court return must reach the player's half beyond the service line.
TEST(CalibrationTest, ClearsGoDeepAndReturnsReachTheBackHalf) {
  const Result clear = fly(player("hard, back court", HitType::HardHit, -7.0f, 2.6f, Pick::Mid, Lands::OpponentCourt));
  EXPECT_GT(clear.z, CourtLayout::kNetZ + CourtLayout::kShortServiceFromNet);
  const Result ret = fly(enemy("opponent, back", 3.0f, 2.6f, Pick::Mid, Lands::PlayerCourt));
  EXPECT_LT(ret.z, CourtLayout::kNetZ - CourtLayout::kShortServiceFromNet);
  // A smash is over sooner than a clear from the same place.
  const Result smash = fly(aimed("jump", -6.0f, 3.2f, kPlayerJumpAim, kJumpMagnitude, Lands::OpponentCourt));
  const Result lob = fly(player("light", HitType::LightHit, -6.0f, 2.8f, Pick::Mid, Lands::OpponentCourt));
  EXPECT_LT(smash.seconds, 0.6f * lob.seconds);
}

}  // namespace
