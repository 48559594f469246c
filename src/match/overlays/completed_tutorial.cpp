/*
 * Runs the dialog that closes the tutorial. Awake wires the button and picks the language, Show
 * opens the card and freezes game time, and OnBtnClick, reached from the button or from Update's
 * poll of the back key, loads the menu and sets time running. Two flags gate the exit: a press
 * before Show does nothing, and after it only the first one counts.
 */
#include "match/overlays/completed_tutorial.h"

#include "core/orv_kit.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "save/tools_class.h"
#include "services/scene_names.h"
#include "services/sound_effect_controller.h"

// Clears the pointer only while it still names this object, since another dialog's Awake may have
// replaced it.
CompletedTutorial::~CompletedTutorial() {
  if (_instance == this) _instance = nullptr;
}

void CompletedTutorial::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  recttrans = root.find("Back");
  imageback = root.getComponent<eng::ui::Image>();
  if (eng::GameObject* o = root.find("Back/OK"))
    if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener([this] { OnBtnClick(); });
  const bool english = OrvKit::IFEnglish();
  if (texts[0]) texts[0]->text = english ? kEnglishMessage : kChineseMessage;
  if (texts[1]) texts[1]->text = english ? "OK" : "确定";
  if (english)
    for (eng::ui::Text* t : texts)
      if (t) ToolsClass::ChangeToEn(*t);
}

void CompletedTutorial::Update() {
  if (!shown_) return;
  const eng::Input* input = eng::Input::current();
  if (input && input->backPressed()) OnBtnClick();
}

void CompletedTutorial::Show() {
  // Set before the tweens end, so a press is already taken during the fade.
  shown_ = true;
  tweener.kill();
  fader.kill();
  if (recttrans) tweener = eng::Tween::scale(*recttrans, 1.0f, kShowSeconds);
  // The match stops once the dialog is fully in.
  auto freeze = [this] { engine().time().setTimeScale(0); };
  if (imageback)
    fader = eng::Tween::fade(*imageback, 0.3f, kShowSeconds).onComplete(freeze);
  else
    freeze();
}

void CompletedTutorial::OnBtnClick() {
  if (!shown_ || leaving_) return;
  leaving_ = true;
  SoundEffectController::Play(1);
  engine().loadScene(SceneNames::StartMenu);
  engine().time().setTimeScale(1);
}
