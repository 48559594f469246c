/*
 * Runs a modal dialog's opening and closing from one open flag. Both kill the running tweens
 * first, so an opening and a closing never pull at the same scale and alpha at once.
 */
#include "menu/dialog_ui.h"

#include "core/orv_kit.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "services/mask_ui.h"

void DialogUI::Update() {
  if (!open_) return;
  const eng::Input* input = eng::Input::current();
  if (input && input->backPressed()) {
    // Marked before OnBackKey, which may close the dialog and clear masking: the frame number
    // still shows that this press was taken.
    MaskUI::backKeyTakenFrame = engine().time().frameCount();
    OnBackKey();
  }
}

void DialogUI::killTweens() {
  tweener.kill();
  fader.kill();
}

void DialogUI::OpenDialog() {
  MaskUI::masking = true;
  open_ = true;
  killTweens();
  if (recttrans) tweener = eng::Tween::scale(*recttrans, OrvKit::DialogScale(), openSeconds);
  if (imageback) fader = eng::Tween::fade(*imageback, openAlpha, openSeconds);
}

void DialogUI::CloseDialog(std::function<void()> after) {
  MaskUI::masking = false;
  open_ = false;
  killTweens();
  if (imageback) fader = eng::Tween::fade(*imageback, 0.0f, closeSeconds);
  auto done = [this, after = std::move(after)] {
    gameObject().setActive(false);
    if (after) after();
  };
  // Without a body there is no scale tween to wait for, so the dialog deactivates at once.
  if (recttrans)
    tweener = eng::Tween::scale(*recttrans, 0.0f, closeSeconds).onComplete(done);
  else
    done();
}

void DialogUI::CloseNow() {
  MaskUI::masking = false;
  open_ = false;
  killTweens();
  gameObject().setActive(false);
}
