/*
 * Wires the two buttons, fills the labels in the current language, and either quits the engine or
 * closes the dialog. Awake finds the buttons by scene path and connects them to the click
 * handlers; opening and closing come from DialogUI.
 */
#include "menu/confirm_quit_ui.h"

#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "save/tools_class.h"
#include "services/sound_effect_controller.h"

void ConfirmQuitUI::Awake() {
  eng::GameObject& root = gameObject();
  recttrans = root.find("ConfirmQuit");
  imageback = root.getComponent<eng::ui::Image>();
  auto wire = [&](const char* path, auto fn) {
    if (eng::GameObject* o = root.find(path))
      if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener(fn);
  };
  wire("ConfirmQuit/Confirm", [this] { OnConfirmBtnClick(); });
  wire("ConfirmQuit/Cancel", [this] { OnCancelBtnClick(); });

  const bool english = OrvKit::IFEnglish();
  const Texts& t = english ? kEnglish : kChinese;
  const char* words[] = {t.question, t.confirm, t.cancel};
  // The list may be shorter or longer than expected or hold nulls; the two bounds keep the index
  // inside both texts and words.
  for (std::size_t i = 0; i < texts.size() && i < 3; ++i) {
    if (!texts[i]) continue;
    texts[i]->text = words[i];
    if (english) ToolsClass::ChangeToEn(*texts[i]);
  }
}

void ConfirmQuitUI::Show() { OpenDialog(); }

void ConfirmQuitUI::OnConfirmBtnClick() {
  SoundEffectController::Play(1);
  CloseNow();
  engine().quit();
}

void ConfirmQuitUI::OnCancelBtnClick() {
  SoundEffectController::Play(1);
  CloseDialog();
}
