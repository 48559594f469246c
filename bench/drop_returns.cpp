// How often the computer returns the player's drop skill. Seeded autoplay matches with the drop
// skill equipped; at every freeze it records whether the opponent was ready (its "down" swing
// fires), whether the shuttlecock's strike flag survived the one-in-four draw, and then follows
// the shuttlecock to its return or its landing: the opponent's stroke events with the shuttlecock
// in the opponent's local frame, and the distance between the two where it lands.
//   build/bench/bench_drop_returns [matches] [first seed]
// Prints one line per drop with BM_DROP_VERBOSE=1, a summary always.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "match/components/match_fixture.h"
#include "match/match_autoplay.h"

namespace {

constexpr int kDrop = 1004;
constexpr int kMatchFrameCap = 60 * 1500;

struct Drop {
  bool ready = false;       // the opponent was ready at the freeze ("down" fired)
  bool canhit = false;      // the strike flag survived the draw
  bool returned = false;
  int events = 0;           // the opponent's stroke events before the landing
  float eventLocalY = NAN, eventLocalZ = NAN;  // the shuttlecock at the first of them
  float landZ = NAN, enemyZ = NAN;             // where it landed, where the opponent stood
  float freezeY = NAN, freezeEnemyZ = NAN;
  float flight = 0;                            // game seconds from the freeze to the landing
  bool afterHard = false;                      // the player's stroke was a hard one
};

}  // namespace

int main(int argc, char** argv) {
  eng::setLogQuiet(true);
  const int matches = argc > 1 ? std::atoi(argv[1]) : 40;
  const uint64_t firstSeed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool verbose = std::getenv("BM_DROP_VERBOSE") != nullptr;
  std::vector<Drop> drops;
  for (int m = 0; m < matches; ++m) {
    const uint64_t seed = firstSeed + static_cast<uint64_t>(m);
    auto f = std::make_unique<MatchFixture>(GameModel::Battle, kDrop, seed, static_cast<RoleRank>(seed % 4));
    MatchAutoplay::enabled = true;
    Drop* open = nullptr;
    BadmintonballController* ball = nullptr;
    EnemyAI* ai = EnemyAI::enemy;
    int handler = -1;
    if (ai && ai->anim)
      handler = ai->anim->addEventHandler("NormalHitEvent", [&] {
        if (!open || !ball || open->returned) return;
        if (++open->events == 1) {
          const glm::vec3 l = ai->transform().inverseTransformPoint(ball->transform().position());
          open->eventLocalY = l.y;
          open->eventLocalZ = l.z;
        }
      });
    float prevScale = 1;
    for (int frame = 0; frame < kMatchFrameCap && !GameController::gamefinash; ++frame) {
      const bool nocdBefore = ai && ai->nocd();
      (void)nocdBefore;
      f->step();
      const float scale = f->engine.time().timeScale();
      if (scale == 0 && prevScale != 0) {
        ball = BadmintonballController::ReturnActiveBall();
        drops.push_back({});
        open = &drops.back();
        open->canhit = BadmintonballController::canhit;
        open->ready = ai && ai->anim && (ai->anim->GetBool("down") || ai->anim->IsName("down") ||
                                         ai->anim->nextStateInfo().name == "down");
        if (ball) open->freezeY = ball->transform().position().y;
        if (ball) open->afterHard = ball->behittype == HitType::HardHit;
        if (ai) open->freezeEnemyZ = ai->transform().position().z;
      } else if (open) {
        open->flight += f->engine.time().deltaTime();
        if (ball && ball->direction == BallDirection::Left && ball->isactive) {
          open->returned = true;
          open = nullptr;
        } else if (!ball || !ball->isactive) {
          if (ball) open->landZ = ball->transform().position().z;
          if (ai) open->enemyZ = ai->transform().position().z;
          open = nullptr;
        }
      }
      prevScale = scale;
    }
    if (handler >= 0 && EnemyAI::enemy && EnemyAI::enemy->anim) EnemyAI::enemy->anim->removeEventHandler(handler);
  }
  int ready = 0, live = 0, returned = 0, liveReturned = 0, withEvent = 0, liveHard = 0, liveHardReturned = 0;
  double dist = 0, flight = 0;
  int landed = 0;
  for (const Drop& d : drops) {
    ready += d.ready;
    live += d.canhit;
    returned += d.returned;
    liveReturned += d.canhit && d.returned;
    withEvent += d.canhit && d.events > 0;
    liveHard += d.canhit && d.afterHard;
    liveHardReturned += d.canhit && d.afterHard && d.returned;
    if (!std::isnan(d.landZ)) {
      dist += std::fabs(d.enemyZ - d.landZ);
      ++landed;
    }
    flight += d.flight;
    if (verbose)
      std::printf("hard %d ready %d canhit %d returned %d events %d (local y %.2f z %.2f) freeze y %.2f enemy z %.2f -> "
                  "land z %.2f enemy z %.2f after %.3f s\n",
                  d.afterHard, d.ready, d.canhit, d.returned, d.events, d.eventLocalY, d.eventLocalZ, d.freezeY, d.freezeEnemyZ,
                  d.landZ, d.enemyZ, d.flight);
  }
  const int n = static_cast<int>(drops.size());
  std::printf("%d matches, %d drops: opponent ready at %d, strike flag kept in %d, returned %d (%d of the kept)\n",
              matches, n, ready, live, returned, liveReturned);
  std::printf("kept drops with an opponent stroke event before landing: %d\n", withEvent);
  std::printf("kept drops after a hard stroke: %d, returned %d; after a light one: %d, returned %d\n", liveHard,
              liveHardReturned, live - liveHard, liveReturned - liveHardReturned);
  if (landed)
    std::printf("mean distance opponent-landing %.2f m, mean flight %.3f game s\n", dist / landed, n ? flight / n : 0);
  return 0;
}
