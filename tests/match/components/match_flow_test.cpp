// The match components on a running match scene: serves, strokes reaching the rules through the
// buttons and the animation events, meters, the bot.
#include <gtest/gtest.h>

#include "match/badmintonball_controller.h"
#include "match/enemy_ai.h"
#include "match/match_autoplay.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match_fixture.h"

namespace {

// A whole match with the bot on the player's side; a continue offer is declined.
struct Played {
  int playerPoints = 0, comPoints = 0;
  bool finished = false;
};
Played PlayAutoplayMatch(uint64_t seed, RoleRank rank) {
  MatchFixture f(GameModel::Battle, 1001, seed, rank);
  MatchAutoplay::enabled = true;
  Played p;
  p.finished = f.until([] { return GameController::gamefinash; }, 1500);
  p.playerPoints = f.hud.playerPoints;
  p.comPoints = f.hud.comPoints;
  return p;
}

TEST(MatchFlowTest, AutoplayWinsMorePointsAgainstABeginnerThanAgainstTheTopRank) {
  Played vs1, vs4;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    for (auto [rank, total] : {std::pair{RoleRank::Rank1, &vs1}, std::pair{RoleRank::Rank4, &vs4}}) {
      const Played p = PlayAutoplayMatch(seed, rank);
      ASSERT_TRUE(p.finished) << "seed " << seed << " rank " << static_cast<int>(rank);
      total->playerPoints += p.playerPoints;
      total->comPoints += p.comPoints;
    }
  }
  const double share1 = double(vs1.playerPoints) / (vs1.playerPoints + vs1.comPoints);
  const double share4 = double(vs4.playerPoints) / (vs4.playerPoints + vs4.comPoints);
  EXPECT_GT(share1, 0.5) << "the bot wins rallies against a beginner";
  EXPECT_GT(share1, share4 + 0.03) << vs1.playerPoints << "-" << vs1.comPoints << " against " << vs4.playerPoints << "-"
                                   << vs4.comPoints;
}

}  // namespace
