// The keyboard on a running match scene with its HUD: a key presses an on-screen control only
// where a touch on that control would reach it, so the HUD's blockers (the "Ready" countdown, the
// pause dialog's shade) stop the keys as they stop a finger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "match/hud/countdown_ui.h"
#include "match/hud/hit_button.h"
#include "match/hud/move_button.h"
#include "match/hud/player_controller_ui.h"
#include "match/overlays/game_pause_ui.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match_fixture.h"

namespace {

struct KeysOnAMatch {
  SavingMatchFolder saving;
  MatchFixture f{GameModel::Battle, 1001, 7, RoleRank::Rank1, /*withHud=*/true};
  std::unique_ptr<eng::Input> input = std::make_unique<eng::Input>();

  KeysOnAMatch() { input->attach(f.engine); }
  ~KeysOnAMatch() { input->detach(); }

  float playerZ() { return f.player().transform().position().z; }
  // Where a finger on the control at `path` would land: the receiver's path.
  std::string touchReceiver(const char* path) {
    const auto r = f.ui.pressPath(path);
    f.ui.releasePath(path);
    return r.path;
  }
  bool readyBlocks() {
    eng::GameObject* back = f.engine.find("UI/GameSceneUI/CountdownBack");
    return back && back->getComponent<eng::ui::Image>()->raycastTarget;
  }
};

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(MatchKeysTest, ArrowsDoNotWalkThePlayerWhileTheReadyCountdownBlocksTheButtons) {
  KeysOnAMatch k;
  k.f.frames(1);
  ASSERT_TRUE(k.readyBlocks());
  EXPECT_FALSE(EndsWith(k.touchReceiver("PlayerControllerUI/MoveForward"), "MoveForward")) << "a finger is stopped";
  const float home = k.playerZ();
  k.input->injectKey(eng::Key::Right, true);
  k.f.frames(30);
  EXPECT_TRUE(k.readyBlocks());
  EXPECT_FLOAT_EQ(k.playerZ(), home) << "the held arrow walked the player during Ready";
  EXPECT_EQ(MoveButton::horizontal, 0.0f);

  // Once the blocker is down, the arrow still held walks the player toward the net.
  ASSERT_TRUE(k.f.until([&] { return !k.readyBlocks(); }, 4));
  k.f.frames(20);
  EXPECT_GT(k.playerZ(), home + 0.1f);
  EXPECT_EQ(MoveButton::horizontal, 1.0f);
  k.input->injectKey(eng::Key::Right, false);
  k.f.frames(2);
  EXPECT_EQ(MoveButton::horizontal, 0.0f);
}

TEST(MatchKeysTest, AStrokeKeyUnderThePauseDialogIsNotKeptForTheContinue) {
  KeysOnAMatch k;
  k.f.frames(1);  // the countdown raises its blocker
  ASSERT_TRUE(k.f.until([&] { return !k.readyBlocks(); }, 4));
  HitButton* hard = PlayerControllerUI::_instance->ButtonFor(static_cast<int>(HitType::HardHit));
  ASSERT_NE(hard, nullptr);
  GameSceneUIController* hud = GameSceneUIController::_instance;
  hud->OnPauseBtnClick();
  k.f.frames(20);
  ASSERT_FLOAT_EQ(k.f.engine.time().timeScale(), 0.0f) << "paused";
  EXPECT_FALSE(EndsWith(k.touchReceiver("PlayerControllerUI/HardHitBtn"), "HardHitBtn")) << "a finger is stopped";
  k.input->tapKey(eng::Key::K);
  k.f.frames(3);
  EXPECT_TRUE(hard->nocd()) << "K pressed the stroke button under the pause dialog";
  hud->gamepauseui->ContinueClick();
  k.f.frames(30);
  EXPECT_TRUE(hard->nocd()) << "the stroke swung on Continue";

  // With the dialog gone the key presses the button, as a finger would.
  EXPECT_TRUE(EndsWith(k.touchReceiver("PlayerControllerUI/HardHitBtn"), "HardHitBtn"));
  k.f.frames(30);
  k.input->tapKey(eng::Key::K);
  k.f.frames(2);
  EXPECT_FALSE(hard->nocd());
}

}  // namespace
