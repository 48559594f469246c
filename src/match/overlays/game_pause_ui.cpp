/*
 * Freezes and resumes a match around a modal dialog. Show starts the opening tweens and leaves the
 * freeze to the end of the fade; ContinueClick and ExitClick both put time back to play speed and
 * fold the dialog through Close, which finally deactivates the object. The closing_ flag, set by
 * Close and cleared by Show, makes a press count once per opening. MaskUI's flags carry the modal
 * state to the HUD controller's back key and pause button.
 */
#include "match/overlays/game_pause_ui.h"

#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/game_controller.h"
#include "match/hud/hud_text.h"
#include "match/hud/hud_to_match.h"
#include "match/match_to_menu.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/rules/match_rules_common.h"
#include "match/rules/overlay_rules.h"
#include "platform/analytics.h"
#include "platform/nativebridge.h"
#include "services/mask_ui.h"
#include "services/scene_names.h"
#include "services/sound_effect_controller.h"

namespace {

// An empty row sends nothing, so callers can pass the lookup's result unchecked.
void Report(const std::optional<EventParams>& row) {
  if (row) Analytics::Report(*row);
}

}  // namespace

void GamePauseUI::Awake() {
  eng::GameObject& root = gameObject();
  // Fields filled before Awake are kept; the lookups by path only cover empty ones.
  if (!recttrans) recttrans = root.find("PauseUIBack");
  if (!titletext) {
    if (eng::GameObject* t = root.find("PauseUIBack/Text")) titletext = t->getComponent<eng::ui::Text>();
  }
  if (!imageback) imageback = root.getComponent<eng::ui::Image>();
  if (eng::GameObject* b = root.find("PauseUIBack/Continue"))
    if (auto* btn = b->getComponent<eng::ui::Button>()) btn->onClick.addListener([this] { ContinueClick(); });
  if (eng::GameObject* b = root.find("PauseUIBack/Exit"))
    if (auto* btn = b->getComponent<eng::ui::Button>()) btn->onClick.addListener([this] { ExitClick(); });
  const bool english = OrvKit::IFEnglish();
  if (titletext) {
    titletext->text = std::string(OverlayRules::PauseTitle(english));
    if (english) HudText::ChangeToEn(*titletext);
  }
}

void GamePauseUI::Show() {
  closing_ = false;
  Report(Analytics::PauseOpened(GameController::gamemodel));
  MaskUI::masking = true;
  // Show may come while Close is still folding the dialog; left alive, that scale tween would
  // deactivate the reopened dialog when it completes.
  tweener.kill();
  fadeTween_.kill();
  if (recttrans) tweener = eng::Tween::scale(*recttrans, glm::vec3(1), OverlayRules::kPauseOpenSeconds);
  // The match runs on while the dialog opens and stops once its shade is in.
  auto freeze = [this] {
    HudReferee::Call(HudReferee::current().CancelTimeFreeze);
    engine().time().setTimeScale(MatchRulesCommon::kFrozenTimeScale);
  };
  if (imageback)
    fadeTween_ =
        eng::Tween::fade(*imageback, OverlayRules::kPauseBackAlpha, OverlayRules::kPauseOpenSeconds).onComplete(freeze);
  else
    fadeTween_ = eng::Tween::delayedCall(OverlayRules::kPauseOpenSeconds, freeze, gameObject());
}

void GamePauseUI::ContinueClick() {
  if (closing_) return;
  Report(Analytics::PauseContinue(GameController::gamemodel));
  SoundEffectController::Play(1);
  Nativebridge::Instance()->ShowBanner(false);
  Hide();
}

void GamePauseUI::Hide() {
  MaskUI::masking = false;
  // Close's tweens advance on game time, so at a frozen scale the dialog would never finish
  // folding.
  engine().time().setTimeScale(MatchRulesCommon::kPlayTimeScale);
  Close();
}

void GamePauseUI::Close() {
  closing_ = true;
  tweener.kill();
  // This also drops a freeze still waiting on the opening fade, which would otherwise stop the
  // match after the player had resumed it.
  fadeTween_.kill();
  if (imageback) fadeTween_ = eng::Tween::fade(*imageback, 0.0f, OverlayRules::kPauseCloseSeconds);
  eng::GameObject* self = &gameObject();
  if (recttrans)
    tweener = eng::Tween::scale(*recttrans, glm::vec3(1, 0, 0), OverlayRules::kPauseCloseSeconds).onComplete([self] {
      self->setActive(false);
    });
  else
    self->setActive(false);
}

void GamePauseUI::ExitClick() {
  if (closing_) return;
  const GameModel mode = GameController::gamemodel;
  Report(Analytics::PauseExit(mode));
  MaskUI::masking = true;
  MaskUI::pausebool = true;
  SoundEffectController::Play(1);
  Nativebridge::Instance()->ShowBanner(false);
  engine().time().setTimeScale(MatchRulesCommon::kPlayTimeScale);
  Close();
  HudReferee::Call(HudReferee::current().ClearBall);
  // An offer that came up while the dialog was opening goes with the match.
  if (GameSceneUIController::_instance) GameSceneUIController::_instance->CloseContinueOffer();
  // One branch goes straight to the menu. The other treats the exit as a give-up, which
  // ShowRewardMenu plays as a loss before it opens the outcome panel; that panel's delay needs the
  // time scale restored above.
  if (OverlayRules::ExitAction(mode) == PauseExit::ReturnToMenu) {
    MatchToMenu::SetSceneReturn(SceneReturnType::NormalBattle);
    // The match's modal flag must not follow the player into the menu, whose back key it would block.
    MaskUI::masking = false;
    engine().loadScene(SceneNames::StartMenu);
  } else if (GameSceneUIController::_instance) {
    GameSceneUIController::_instance->ShowRewardMenu(GameOverModel::GiveUp);
  }
}
