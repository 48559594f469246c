/*
 * Draws the player's gold, trophies and name in the bar and routes its three buttons. UpdateInfo
 * reads the profile; unless told to show the gold at once, it hands the change to the
 * ChangeGoldText routine, which walks the number on display to the new value. `counting_`,
 * `countTarget_` and `countRoutine_` describe that one running count, so a new refresh stops it
 * before starting another, and OnDisable finishes its number.
 */
#include "menu/top_ui.h"

#include <cstdlib>

#include "core/main_menu_player_info.h"
#include "engine/io/xml_util.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menu/setting_back_ui.h"
#include "menu/ui_controller.h"
#include "services/sound_effect_controller.h"

TopUI::~TopUI() {
  // A newer bar may have taken `_instance` by now, and its pointer must survive the end of this
  // one.
  if (_instance == this) _instance = nullptr;
}

void TopUI::Awake() {
  _instance = this;
  eng::GameObject& bar = gameObject();
  auto textAt = [&](const char* path) {
    eng::GameObject* o = bar.find(path);
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
  };
  auto buttonAt = [&](const char* path) {
    eng::GameObject* o = bar.find(path);
    return o ? o->getComponent<eng::ui::Button>() : nullptr;
  };
  goldtext = textAt("GoldIcon/GoldValueBack/GoldValueText");
  cuptext = textAt("CupIcon/CupBack/CupCountValue");
  nametext = textAt("PlayerInfo/NameBack/NameText");
  gobackbtn = buttonAt("GoBack");
  settingbtn = buttonAt("SettingBtn");
  plusbtn = buttonAt("GoldIcon/GoldValueBack/GoldPlus");
  goldicon = bar.find("GoldIcon");
  if (eng::GameObject* parent = bar.parent())
    if (eng::GameObject* s = parent->find("SettingBack")) setting = s->getComponent<SettingBackUI>();

  if (plusbtn) plusbtn->onClick.addListener([this] { OnPlusBtnClick(); });
  if (settingbtn) settingbtn->onClick.addListener([this] { OnSettingBtnClick(); });
  if (gobackbtn) gobackbtn->onClick.addListener([this] { OnGoBackBtnClick(); });
}

void TopUI::OnDisable() {
  // A count cut short by hiding the bar would leave a number that is not the player's gold.
  if (counting_ && goldtext) goldtext->text = std::to_string(countTarget_);
  counting_ = false;
}

long long TopUI::CountStep(long long delta) {
  // A change of 1020 steps by 20 and one of 50 by 1; one of 30 steps by 2, which takes 15 passes
  // instead of 30.
  const long long magnitude = std::llabs(delta);
  return magnitude >= kCountPasses ? magnitude / kCountPasses : 2;
}

void TopUI::UpdateInfo(bool first) {
  const auto& player = MainMenuPlayerInfo::playerinfo;
  if (!player) return;
  if (goldtext) {
    if (first) {
      if (counting_) stopRoutine(countRoutine_);
      counting_ = false;
      goldtext->text = std::to_string(player->gold);
    } else {
      if (counting_) stopRoutine(countRoutine_);
      counting_ = false;
      // A routine needs an active bar; a hidden bar just shows the value.
      if (gameObject().activeInHierarchy())
        countRoutine_ = startRoutine(ChangeGoldText(player->gold));
      else
        goldtext->text = std::to_string(player->gold);
    }
  }
  if (cuptext) cuptext->text = std::to_string(player->Trophy);
  if (nametext) nametext->text = player->name;
  restartDt();
  // The flag is spent by the first refresh that finds a profile, whatever `first` says; later ones
  // play the sound.
  if (firstsave)
    firstsave = false;
  else
    SoundEffectController::Play(0);
}

eng::Routine TopUI::ChangeGoldText(int gold) {
  // The number on display, not the old gold: a refresh during a count continues from it.
  long long n = eng::io::parseInt32(goldtext->text).value_or(gold);
  // Text that is not a number was read as `gold`, so the difference is 0 and the value is simply
  // written. The wide type keeps the subtraction of two ints from overflowing.
  const long long d = static_cast<long long>(gold) - n;
  if (d == 0) {
    goldtext->text = std::to_string(gold);
    co_return;
  }
  counting_ = true;
  countTarget_ = gold;
  const long long step = CountStep(d);
  for (int pass = 1; pass <= kCountPasses; ++pass) {
    co_await eng::WaitForSeconds{kCountStepSeconds};
    n += d > 0 ? step : -step;
    // Leaves before writing, so an overshoot is never seen: a change of 49 in steps of 2 would
    // reach 50 on pass 25.
    if (d > 0 ? n >= gold : n <= gold) break;
    goldtext->text = std::to_string(n);
  }
  // Covers what the steps leave over: a change of 99 moves 50 in 50 passes of 1, about a second,
  // and the last 49 come here.
  goldtext->text = std::to_string(gold);
  counting_ = false;
}

void TopUI::restartDt() {
  if (!goldtext) return;
  eng::GameObject* counter = goldtext->gameObject().parent();  // the value's back plate
  if (!counter) return;
  dt.kill(true);  // back to the resting scale first, so the new pop starts from it
  dt = eng::Tween::punchScale(*counter, dtpunch, dtseconds);
}

void TopUI::PlayGoldSnake() { restartDt(); }

void TopUI::OnPlusBtnClick() {
  SoundEffectController::Play(1);
  if (MainMenuPlayerInfo::playerinfo) MainMenuPlayerInfo::playerinfo->GetPlayTimes();
}

void TopUI::OnGoBackBtnClick() {
  SoundEffectController::Play(1);
  if (UIController::_instance) UIController::_instance->ShowStartMenu();
}

void TopUI::OnSettingBtnClick() {
  SoundEffectController::Play(1);
  if (!setting) return;
  setting->gameObject().setActive(true);
  setting->Show();
}
