/*
 * Asks the player to confirm a rating and pays gold for it, with its own opening and closing
 * animation. Show and Hide each stop the running tweens and start new ones, and the end of the
 * closing one switches the object off. The modal flag in MaskUI is shared with other dialogs, so
 * holdsMask_ remembers whether this one set it.
 */
#include "menu/confirm_app_rate_ui.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "save/profile_file.h"
#include "services/mask_ui.h"
#include "services/sound_effect_controller.h"

void ConfirmAppRateUI::Awake() {
  eng::GameObject& root = gameObject();
  recttrans = root.find("ConfirmAppRate");
  imageback = root.getComponent<eng::ui::Image>();
  auto wire = [&](const char* path, auto fn) {
    if (eng::GameObject* o = root.find(path))
      if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener(fn);
  };
  wire("ConfirmAppRate/Confirm", [this] { OnConfirmBtnClick(); });
  wire("ConfirmAppRate/Cancel", [this] { OnCancelBtnClick(); });
  const bool english = OrvKit::IFEnglish();
  if (images[0] && sprites[english ? 1 : 0]) images[0]->sprite = sprites[english ? 1 : 0];
  if (images[1] && sprites[english ? 3 : 2]) images[1]->sprite = sprites[english ? 3 : 2];
}

void ConfirmAppRateUI::LateUpdate() {
  if (!open_) return;
  const eng::Input* input = eng::Input::current();
  if (input && input->backPressed()) {
    // Notes the frame in which the key was used, so other readers of the back key can tell that it
    // is spent.
    MaskUI::backKeyTakenFrame = engine().time().frameCount();
    Hide();
  }
}

void ConfirmAppRateUI::Show() {
  // A closing tween still carries the callback that deactivates the object, so it is stopped
  // before opening again.
  tweener.kill();
  fader.kill();
  open_ = true;
  // If reopened during its own closing, the flag is still set and holdsMask_ still true, so the
  // claim is kept.
  if (!MaskUI::masking) holdsMask_ = true;
  MaskUI::masking = true;
  if (recttrans) tweener = eng::Tween::scale(*recttrans, OrvKit::DialogScale(), kOpenSeconds);
  if (imageback) fader = eng::Tween::fade(*imageback, kOpenAlpha, kOpenSeconds);
}

void ConfirmAppRateUI::Hide() {
  tweener.kill();
  fader.kill();
  open_ = false;
  if (imageback) fader = eng::Tween::fade(*imageback, 0.0f, kCloseSeconds);
  // Runs after the shrinking, so the modal flag stays set for those 0.3 seconds although open_ is
  // already false.
  auto done = [this] {
    gameObject().setActive(false);
    if (holdsMask_) MaskUI::masking = false;
    holdsMask_ = false;
  };
  if (recttrans)
    tweener = eng::Tween::scale(*recttrans, 0.0f, kCloseSeconds).onComplete(done);
  else
    done();
}

void ConfirmAppRateUI::OnConfirmBtnClick() {
  SoundEffectController::Play(1);
  if (auto& p = MainMenuPlayerInfo::playerinfo) {
    p->replay = true;
    p->GetGold(kRateGold);
    // Saved after both changes, so the mark and the gold are stored together.
    ProfileFile::SavePlayer();
  }
  Hide();
}

void ConfirmAppRateUI::OnCancelBtnClick() { Hide(); }
