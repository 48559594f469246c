// The match components on a running match scene: serves, strokes reaching the rules through the
// buttons and the animation events, meters, the bot.
#include <gtest/gtest.h>

#include "engine/io/io_test_support.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "match/badmintonball_controller.h"
#include "match/enemy_ai.h"
#include "match/hud/enemy_state_ui.h"
#include "match/hud/player_controller_ui.h"
#include "match/hud/player_state_ui.h"
#include "match/instantiat_ball.h"
#include "match/match_autoplay.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/play_video_replay_ui.h"
#include "match/overlays/reward_menu_ui.h"
#include "match/player_animation_event.h"
#include "match/player_info.h"
#include "match/player_move.h"
#include "match_fixture.h"
#include "services/mask_ui.h"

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

TEST(MatchFlowTest, NoInstancePointerOutlivesTheScene) {
  {
    MatchFixture f(GameModel::Battle);
    MatchAutoplay::enabled = true;
    f.frames(600);  // serves, strokes, shuttlecocks made and gone
    ASSERT_NE(GameController::_instance, nullptr);
    ASSERT_NE(EnemyAI::enemy, nullptr);
  }
  EXPECT_EQ(GameController::_instance, nullptr);
  EXPECT_EQ(EnemyAI::enemy, nullptr);
  EXPECT_EQ(EnemyInfo::_instance, nullptr);
  EXPECT_EQ(PlayerInfo::_instance, nullptr);
  EXPECT_EQ(PlayerAnimationEvent::_instance, nullptr);
  EXPECT_EQ(PlayerStateUI::_instance, nullptr);
  EXPECT_EQ(EnemyStateUI::_instance, nullptr);
  EXPECT_EQ(PlayerControllerUI::_instance, nullptr);
  EXPECT_EQ(InstantiatBall::_instance, nullptr);
  EXPECT_EQ(MatchAutoplay::_instance, nullptr);
}

// Also in a match scene loaded over a match scene (as the driver's `load` does): the new HUD's
// calls reach the new referee, so the declined offer ends the match and Next starts another.
TEST(MatchFlowTest, TheBotDeclinesTheContinueOfferWithItsCancelButton) {
  for (const int loads : {1, 2}) {
    SCOPED_TRACE(std::to_string(loads) + " load(s) of the match scene");
    SavingMatchFolder saving;
    {
      MatchFixture f(GameModel::Battle, 1001, 7, RoleRank::Rank1, /*withHud=*/true);
      for (int i = 1; i < loads; ++i) f.engine.loadSceneNow("BattleScene");
      f.frames(1);
      for (char c : std::string("PPPPP"
                                "CCCCC"
                                "CCCCC"))
        c == 'P' ? f.gc().PlayerAddScore() : f.gc().ComputerAddScore();
      const GameSceneUIController* hud = GameSceneUIController::_instance;
      ASSERT_NE(hud, nullptr);
      ASSERT_NE(hud->playvideoui, nullptr);
      const eng::GameObject& offer = hud->playvideoui->gameObject();
      ASSERT_TRUE(offer.activeInHierarchy());
      // Without the bot the offer waits for the player.
      f.frames(120);
      EXPECT_TRUE(offer.activeInHierarchy());
      EXPECT_FALSE(GameController::gamefinash);
      MatchAutoplay::enabled = true;
      f.frames(30);
      EXPECT_TRUE(offer.activeInHierarchy()) << "read for a moment first";
      ASSERT_TRUE(f.until([] { return GameController::gamefinash; }, 2));
      EXPECT_FALSE(offer.activeInHierarchy());
      EXPECT_EQ(f.gc().combigscore, 2);
      EXPECT_EQ(f.gc().playerbigscore, 1);
      ASSERT_NE(hud->rewardmenu, nullptr);
      ASSERT_TRUE(f.until([&] { return hud->rewardmenu->gameObject().activeInHierarchy(); }, 5))
          << "the outcome panel of a lost match";
      f.frames(40);  // the panel has opened
      const auto next = f.ui.clickPath("RewardMenuBack/NextMatch");
      ASSERT_TRUE(next.ok) << next.error;
      EXPECT_FALSE(GameController::gamefinash) << "Next starts a new match";
      EXPECT_EQ(f.gc().combigscore, 0);
      EXPECT_EQ(f.gc().playerbigscore, 0);
    }
    EXPECT_EQ(GameSceneUIController::_instance, nullptr) << "the HUD goes with the scene";
  }
}

// On a nearly square screen the side view still shows both roles on the court.
TEST(MatchFlowTest, BothRolesStayInViewOnNarrowScreens) {
  MatchFixture f(GameModel::Battle);
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{1280, 720}, std::pair{1440, 720}}) {
    f.engine.device().setScreenSize(w, h);
    f.engine.loadSceneNow("BattleScene");
    f.frames(2);
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (const char* tag : {"Player", "Enemy"}) {
      const eng::GameObject* role = f.engine.findWithTag(tag);
      ASSERT_NE(role, nullptr) << tag;
      for (const float up : {0.1f, 1.7f}) {  // feet and head
        const glm::vec3 p =
            cam->worldToScreenPoint(role->transform().position() + glm::vec3(0, up, 0), glm::vec2(w, h));
        EXPECT_GT(p.z, 0) << tag << " at " << w << "x" << h;
        EXPECT_TRUE(p.x > 0 && p.x < w && p.y > 0 && p.y < h)
            << tag << " at " << w << "x" << h << ": " << p.x << "," << p.y;
      }
    }
  }
}

TEST(MatchFlowTest, ASpeedSkillLeftFiringDoesNotCarryIntoTheNextMatch) {
  MatchFixture f(GameModel::Practice, 1002);
  PlayerMove::movespeed = 6;  // the speed skill's pace, as when a match is left while it fires
  f.engine.loadSceneNow("BattleScene");
  f.frames(2);
  EXPECT_EQ(PlayerMove::movespeed, 3.0f);
}

}  // namespace
