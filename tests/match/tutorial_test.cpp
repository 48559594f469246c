// The tutorial match's steps: which control each step reveals, that presses open the next step
// only from the step before it and never go back, and the completion dialog that stops the game
// and leads back to the menu.
#include <gtest/gtest.h>

#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "match/badmintonball_controller.h"
#include "match/game_controller.h"
#include "match/hud/hit_button.h"
#include "match/hud/move_button.h"
#include "match/hud/player_controller_ui.h"
#include "match/overlays/completed_tutorial.h"
#include "match/overlays/game_tutorials.h"

namespace {

// Fixture that loads a small battle scene holding the player's controls, a pause button and the
// tutorial overlays, then drives it with presses and fixed frames. The current step lives in a
// static of BadmintonballController, so a test has to start from step 1 whatever ran before it.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvKit::Reset();
    engine.device().overrideLanguage(eng::SystemLanguage::English);
    // The mode, stop flag and step are set before the scene loads, so anything built or woken by
    // the load already finds the tutorial at step 1.
    GameController::gamemodel = GameModel::Toturial;
    GameController::gamestop = false;
    BadmintonballController::toturialprogress = 1;
    engine.registerScene("BattleScene", [](eng::Engine& e) {
      eng::GameObject& canvas = eng::ui::createCanvas(e, "UI");
      PlayerControllerUI::Build(canvas);
      eng::ui::createRect(eng::ui::createRect(canvas, "GameSceneUI", eng::ui::RectSpec::stretch()), "PauseBtn",
                          eng::ui::RectSpec::centered({80, 80}));
      BuildTutorialOverlays(canvas);
    });
    engine.registerScene("StartMenu", [](eng::Engine& e) { e.createObject("Menu"); });
    engine.loadSceneNow("BattleScene");
    t = GameTutorials::_instance;
    ASSERT_NE(t, nullptr);
    c = PlayerControllerUI::_instance;
  }
  void TearDown() override {
    // The scenes go first, because the checks below expect the overlays to have cleared their
    // static pointers by then. A pointer left behind would lead the next test to a destroyed
    // object.
    engine.shutdownScenes();
    EXPECT_EQ(GameTutorials::_instance, nullptr);
    EXPECT_EQ(CompletedTutorial::_instance, nullptr);
    GameController::gamemodel = GameModel::Battle;
    BadmintonballController::toturialprogress = 1;
    engine.time().setTimeScale(1);
    OrvKit::Reset();
  }
  // Runs whole frames of 1/60 s and rounds a part frame up: 0.2 s gives 12 frames, 0.21 s gives
  // 13. These are unscaled seconds; the time scale decides how much match time passes in them.
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60.0f + 0.999f); i < n; ++i) engine.step(1.0f / 60.0f);
  }
  // Which of the six controls show, as a string of 0/1 in the order of `hitbuttons`.
  std::string controls() const {
    // An empty slot reads as '0', just like a hidden control, so this string alone cannot tell
    // missing from hidden.
    std::string s;
    for (eng::GameObject* b : t->hitbuttons) s += b && b->activeSelf() ? '1' : '0';
    return s;
  }
  std::string hints() const {
    std::string s;
    for (eng::GameObject* h : t->toturials) s += h && h->activeSelf() ? '1' : '0';
    return s;
  }

  // The engine is declared first because the two systems are constructed from it; members are
  // destroyed in reverse order, so they also go before it.
  eng::Engine engine;
  eng::ui::UiSystem ui{engine};
  eng::TweenSystem tweens{engine};
  GameTutorials* t = nullptr;
  PlayerControllerUI* c = nullptr;
};

TEST_F(Tutorial, StartsWithEveryControlAndHintHidden) {
  EXPECT_EQ(controls(), "000000");
  EXPECT_EQ(hints(), "0000000");
  // Rules out empty slots, which would also have given "000000" above.
  for (eng::GameObject* b : t->hitbuttons) EXPECT_NE(b, nullptr);
  EXPECT_EQ(t->tutorialstexts[0]->text, "Go Forward");
  EXPECT_EQ(t->tutorialstexts[5]->text, "You can not receive the ball when you are short of endurance");
}

TEST_F(Tutorial, EachPressOpensOnlyTheNextStepAndNothingGoesBack) {
  t->ShowToturials(1);  // the serve shuttlecock is in hand
  struct Press {
    const char* what;
    int step;
    const char* controls;
    const char* hints;
  };
  // light, hard and jump are 0, 1, 2 of hitbuttons; the move buttons 3 and 4; 5 never shows.
  const Press presses[] = {
      {"light", 1, "000110", "1000000"},  // not taught yet: nothing changes
      {"jump", 1, "000110", "1000000"},
      {"move", 2, "100110", "0100000"},
      {"move", 2, "100110", "0100000"},  // a second move does not repeat step 2
      {"hard", 2, "100110", "0100000"},
      {"light", 3, "110110", "0010000"},
      {"light", 3, "110110", "0010000"},
      {"move", 3, "110110", "0010000"},
      {"hard", 4, "111110", "0001000"},
      {"hard", 4, "111110", "0001000"},
      {"jump", 5, "111110", "0000111"},
      {"light", 5, "111110", "0000111"},
      {"move", 5, "111110", "0000111"},
  };
  // The rows share one running state, so their order matters: "light" leaves step 1 alone in the
  // first row but opens step 3 once a move has led to step 2. Each row gives the state after its
  // press.
  for (const Press& p : presses) {
    const std::string what = p.what;
    if (what == "move") {
      c->forward->Press();
      c->forward->Release();
    } else {
      c->ButtonFor(static_cast<int>(what == "light" ? HitType::LightHit
                                   : what == "hard" ? HitType::HardHit
                                                    : HitType::JumpHit))
          ->Press();
    }
    EXPECT_EQ(BadmintonballController::toturialprogress, p.step) << what;
    EXPECT_EQ(controls(), p.controls) << what << " to step " << p.step;
    EXPECT_EQ(hints(), p.hints) << what << " to step " << p.step;
    seconds(0.2f);  // past each stroke's cool-down
  }
}

TEST_F(Tutorial, APressBetweenPointsDoesNotCount) {
  t->ShowToturials(1);
  // With the game stopped, the move still goes from step 1 to 2, while the light stroke is ignored
  // although step 2 waits for it. The same press counts once the flag is cleared, so it was the
  // flag that held it back.
  GameController::gamestop = true;
  c->forward->Press();
  EXPECT_EQ(BadmintonballController::toturialprogress, 2);  // moving is always allowed
  c->ButtonFor(static_cast<int>(HitType::LightHit))->Press();
  EXPECT_EQ(BadmintonballController::toturialprogress, 2);
  GameController::gamestop = false;
  c->ButtonFor(static_cast<int>(HitType::LightHit))->Press();
  EXPECT_EQ(BadmintonballController::toturialprogress, 3);
}

TEST_F(Tutorial, StepFiveEndsInTheCompletionDialogThatStopsTheGameAndLeadsBack) {
  engine.time().setTimeScale(1.2f);  // the match's pace
  t->ShowToturials(5);
  CompletedTutorial* done = t->completedturoial;
  ASSERT_NE(done, nullptr);
  seconds(2.4f);  // 2.88 s of match time
  EXPECT_FALSE(done->gameObject().activeSelf());
  // Brings the total to 2.6 s, or 3.12 s of match time. The dialog therefore opens between 2.88
  // and 3.12 scaled seconds; a three-second wait in unscaled time would still be running here.
  seconds(0.2f);
  ASSERT_TRUE(done->gameObject().activeSelf());
  EXPECT_EQ(done->texts[0]->text, "You have completed all the tutorials");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.2f);  // still fading in
  seconds(0.4f);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  // The click sets the time scale to 1 at once, not back to the match's 1.2. The scene name is
  // read only after one more frame, which gives the requested load a chance to happen.
  done->OnBtnClick();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  engine.step(1.0f / 60.0f);
  EXPECT_EQ(engine.activeSceneName(), "StartMenu");
}

}  // namespace
