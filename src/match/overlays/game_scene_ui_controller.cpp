/*
 * Routes the match's events to the HUD and the player's pause and back presses to the right
 * dialog. Awake publishes the instance, links HUD and referee both ways and finds the child
 * panels; Start then closes them until a Show call activates one. Update gathers the state of the
 * dialogs and the shared MaskUI flags, and OverlayRules decides what a press means. Notices and
 * flashes are chains of tweens whose handles are kept, so that a new call can cancel a running
 * one. The outcome is latched once per match and released by NoteNextMatch.
 */
#include "match/overlays/game_scene_ui_controller.h"

#include "core/orv_kit.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/game_controller.h"
#include "match/hud/hud_text.h"
#include "match/hud/hud_to_match.h"
#include "match/hud/match_to_hud.h"
#include "match/overlays/game_pause_ui.h"
#include "match/overlays/play_video_replay_ui.h"
#include "match/overlays/reward_menu_ui.h"
#include "match/overlays/show_round_ui.h"
#include "match/rules/overlay_rules.h"
#include "platform/nativebridge.h"
#include "services/mask_ui.h"
#include "services/sound_effect_controller.h"

GameSceneUIController* GameSceneUIController::_instance = nullptr;

namespace {

// Null when either the object or the component is missing, so the panel fields have to be tested
// before use.
template <typename T>
T* ChildComponent(eng::GameObject& root, std::string_view path) {
  eng::GameObject* obj = root.find(path);
  return obj ? obj->getComponent<T>() : nullptr;
}

}  // namespace

GameSceneUIController::~GameSceneUIController() {
  // When a newer controller has already woken, _instance names that one and the hooks belong to
  // it, so they must stay.
  if (_instance != this) return;
  _instance = nullptr;
  ClearMatchHudHooks();
}

void GameSceneUIController::Awake() {
  _instance = this;
  // Linked here, not while the scene is built: a match scene loaded over a match scene is built
  // before the outgoing controller goes, and that one clears the links it made.
  InstallMatchHudHooks();
  LinkHudToReferee();
  eng::GameObject& root = gameObject();
  rewardmenu = ChildComponent<RewardMenuUI>(root, "RewardMenu");
  gamepauseui = ChildComponent<GamePauseUI>(root, "GamePauseUI");
  showroundui = ChildComponent<ShowRoundUI>(root, "ShowRound");
  playvideoui = ChildComponent<PlayVideoRePlayUI>(root, "PlayVideoRePlay");
  if (auto* pause = ChildComponent<eng::ui::Button>(root, "PauseBtn"))
    pause->onClick.addListener([this] { OnPauseBtnClick(); });
  if (OutSideText && OrvKit::IFEnglish()) {
    OutSideText->text = std::string(OverlayRules::kOutOfLimitText);
    HudText::ChangeToEn(*OutSideText);
  }
}

void GameSceneUIController::Start() {
  // Closed until called for.
  if (rewardmenu) rewardmenu->gameObject().setActive(false);
  if (gamepauseui) gamepauseui->gameObject().setActive(false);
  if (playvideoui) playvideoui->gameObject().setActive(false);
  // A round banner called for before Start ran stays up.
  if (showroundui && !showroundui->show) showroundui->gameObject().setActive(false);
  if (OutSideTrans) OutSideTrans->setActive(false);
}

void GameSceneUIController::Update() {
  const eng::Input* input = eng::Input::current();
  HandleBackKey(input && input->backPressed());
}

// Only collects the state and carries out the rule's answer. The last three actions use their
// panel without a null test, so the rule may return them only when the matching open flag is set.
bool GameSceneUIController::HandleBackKey(bool backDown) {
  BackKeyInput in;
  in.backDown = backDown;
  in.masking = MaskUI::masking;
  in.pausebool = MaskUI::pausebool;
  in.mode = GameController::gamemodel;
  in.pauseDialogOpen = gamepauseui && gamepauseui->gameObject().activeInHierarchy();
  in.outcomePanelOpen = rewardmenu && rewardmenu->gameObject().activeInHierarchy();
  in.continueOfferOpen = ContinueOfferOpen();
  in.gamefinash = GameController::gamefinash;
  // A panel stays active while it folds away, so the open flags alone can't tell that its press
  // has already been taken.
  in.dialogClosing = (in.pauseDialogOpen && gamepauseui->closing()) || (in.outcomePanelOpen && rewardmenu->leaving());
  switch (OverlayRules::OnBackKey(in)) {
    case BackKeyAction::None:
      return false;
    case BackKeyAction::OpenPause:
      OnPauseBtnClick();
      return true;
    case BackKeyAction::ContinuePause:
      gamepauseui->ContinueClick();
      return true;
    case BackKeyAction::OutcomeOk:
      rewardmenu->OnOkBtnClick();
      return true;
    case BackKeyAction::DeclineContinue:
      playvideoui->OnCancelBtnClick();
      return true;
  }
  return false;
}

void GameSceneUIController::OnPauseBtnClick() {
  if (!OverlayRules::PauseButtonOpens(GameController::gamefinash, ContinueOfferOpen(), MaskUI::pausebool)) return;
  SoundEffectController::Play(1);
  if (gamepauseui) {
    gamepauseui->gameObject().setActive(true);
    gamepauseui->Show();
  }
  Nativebridge::Instance()->ShowBanner(true);
}

void GameSceneUIController::PauseForBackground() {
  // A dialog that is folding away does not count as open: the call goes on to the button's own
  // checks, which may still refuse it.
  if (gamepauseui && gamepauseui->gameObject().activeInHierarchy() && !gamepauseui->closing()) return;
  OnPauseBtnClick();
}

void GameSceneUIController::ShowroundUI(int round) {
  if (!showroundui) return;
  showroundui->gameObject().setActive(true);
  showroundui->Show(round);
}

void GameSceneUIController::ShowOutSideTrans() {
  if (!OutSideTrans) return;
  eng::GameObject* notice = OutSideTrans;
  notice->setActive(true);
  // Killing this one handle stops the whole chain, because each completion stores the next step in
  // it. The hold step scales to the size already reached and so acts as a timer. The last step
  // shrinks only x to 0, which makes the next notice widen from a line.
  outsideTween_.kill();
  // In, hold, out: each step starts when the one before it ends.
  outsideTween_ = eng::Tween::scale(*notice, glm::vec3(1), OverlayRules::kOutInSeconds).onComplete([this, notice] {
    outsideTween_ = eng::Tween::scale(*notice, glm::vec3(1), OverlayRules::kOutHoldSeconds).onComplete([this, notice] {
      outsideTween_ = eng::Tween::scale(*notice, glm::vec3(0, 1, 0), OverlayRules::kOutOutSeconds).onComplete([notice] {
        notice->setActive(false);
      });
    });
  });
}

void GameSceneUIController::ShowPa(glm::vec3 worldpos, int index) {
  const eng::Camera* cam = eng::Camera::main();
  const eng::DeviceServices& device = engine().device();
  const int w = device.screenWidth(), h = device.screenHeight();
  // Without a camera the flash falls back to the middle of the screen. With one, on a screen 1080
  // pixels high, a point 300 rows from the top is passed on as y = 780.
  const glm::vec3 screen = cam ? cam->worldToScreenPoint(worldpos, glm::vec2(w, h)) : glm::vec3(w / 2, h / 2, 0);
  // The camera counts pixel rows from the top; the flash rule counts them from the bottom.
  ShowPaAtScreen({screen.x, static_cast<float>(h) - screen.y}, w, h, index);
}

void GameSceneUIController::ShowPaAtScreen(glm::vec2 screen, int width, int height, int index) {
  const glm::vec2 at = OverlayRules::FlashCanvasPosition(screen, width, height);
  const FlashStyle style = OverlayRules::FlashFor(index);
  for (int i = 0; i < 2; ++i) {
    eng::ui::Image* img = pas[static_cast<std::size_t>(i)];
    eng::ui::RectTransform* rt = pastrans[static_cast<std::size_t>(i)];
    if (!img || !rt) continue;
    // Each image owns two neighbouring slots, scale then fade: image 0 uses 0 and 1, image 1 uses
    // 2 and 3.
    eng::Tween& scaleTween = flashTweens_[static_cast<std::size_t>(i) * 2];
    eng::Tween& fadeTween = flashTweens_[static_cast<std::size_t>(i) * 2 + 1];
    // Both must go before the reset below, or the previous hit's fade would keep dimming the new
    // flash.
    scaleTween.kill();
    fadeTween.kill();
    rt->gameObject().setActive(true);
    rt->setAnchoredPosition(at);
    rt->localScale = glm::vec3(0);
    img->color = glm::vec4(1, 1, 1, style.alpha);
    const glm::vec3 target = i == 0 ? style.innerScale : style.outerScale;
    const float seconds = i == 0 ? style.innerSeconds : style.outerSeconds;
    const float fadeSeconds = i == 0 ? OverlayRules::kInnerFadeSeconds : OverlayRules::kOuterFadeSeconds;
    // The fade starts once the growth ends. fadeTween refers to an element of the member array,
    // not to a local, so the callback can still store into it after this function has returned.
    scaleTween = eng::Tween::scale(rt->gameObject(), target, seconds).onComplete([img, &fadeTween, fadeSeconds] {
      fadeTween = eng::Tween::fade(*img, 0.0f, fadeSeconds);
    });
  }
}

void GameSceneUIController::ShowCaidai() {
  for (eng::GameObject* r : {caidai1, caidai2})
    if (r) r->setActive(true);
}

void GameSceneUIController::HideCaidai() {
  for (eng::GameObject* r : {caidai1, caidai2})
    if (r) r->setActive(false);
}

void GameSceneUIController::NoteNextMatch() { outcomeTaken_ = false; }

void GameSceneUIController::NoteMatchStarting() {
  // Other modes leave the last stage read in place, so matchStage() has meaning only for a
  // championship match.
  if (GameController::gamemodel == GameModel::ChampionShips) matchStage_ = HudTournament::current().Stage();
}

void GameSceneUIController::ShowRewardMenu(GameOverModel winorlose) {
  // One outcome per match: a later call (a give-up reaching the HUD after the last point) would
  // cancel the pending panel and pay a second time.
  if (outcomeTaken_) return;
  // Stays set until NoteNextMatch, so another match in this scene shows no outcome without that
  // call.
  outcomeTaken_ = true;
  const HudReferee& referee = HudReferee::current();
  if (winorlose == GameOverModel::Win) {
    SoundEffectController::Stop();
    SoundEffectController::Play(7);
    referee.RoleBool(Side::Player, "Win", true);
    referee.RoleBool(Side::Computer, "Lose", true);
    // Scaling to the present size changes nothing visible and serves as a timer of 0.02 s. The
    // callback fetches the referee table again instead of holding the reference, and lowers only
    // "Win"; "Lose" stays raised here.
    eng::Tween::scale(gameObject(), gameObject().transform().localScale, kCheerSeconds).onComplete([] {
      HudReferee::current().RoleBool(Side::Player, "Win", false);
    });
  } else {
    // Whatever is not Win lands here, a give-up included, so the computer cheers. The panel below
    // still receives the original value and can tell the cases apart.
    SoundEffectController::Play(3);
    referee.RoleBool(Side::Player, "Lose", true);
    referee.RoleBool(Side::Computer, "Win", true);
    eng::Tween::scale(gameObject(), gameObject().transform().localScale, kCheerSeconds).onComplete([] {
      HudReferee::current().RoleBool(Side::Computer, "Win", false);
    });
  }
  // The panel opens after the roles have reacted; the delay runs on the game's time.
  tweener.kill();
  // Another timer made from a scale tween, kept in tweener so that it can be cancelled. It does
  // not advance while time is frozen, which is why GamePauseUI::ExitClick restores the time scale
  // before it reports a give-up.
  tweener = eng::Tween::scale(gameObject(), gameObject().transform().localScale, kOutcomeDelaySeconds)
                .onComplete([this, winorlose] {
                  if (!rewardmenu) return;
                  rewardmenu->gameObject().setActive(true);
                  rewardmenu->Show(winorlose);
                });
}

bool GameSceneUIController::ContinueOfferOpen() const {
  return playvideoui && playvideoui->gameObject().activeInHierarchy();
}

void GameSceneUIController::CloseContinueOffer() {
  if (playvideoui) playvideoui->Close();
}

void GameSceneUIController::ShowPlayVideoUI() {
  if (!playvideoui) return;
  playvideoui->gameObject().setActive(true);
  playvideoui->Show();
}
