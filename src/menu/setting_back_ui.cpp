/*
 * Runs three on/off switches whose state lives outside the dialog: two shared audio flags and the
 * current anti-aliasing mode. Awake finds the widgets by path and wires the buttons, so it has to
 * come before Show. A switch's click handler changes the state, hands it on for storing and then
 * calls Show, which redraws all three rows from the live values. The dialog therefore keeps no
 * copy that could drift from the real settings.
 */
#include "menu/setting_back_ui.h"

#include "core/orv_kit.h"
#include "engine/io/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/ui_controller.h"
#include "save/pref_keys.h"
#include "save/tools_class.h"
#include "services/anti_aliasing_setting.h"

namespace {
// Without a preference store nothing is written, and the new choice lives only in the process-wide
// flag.
void storeSwitch(const PrefKeys::IntKey& key, bool on) {
  if (eng::io::PrefStore* prefs = eng::io::PrefStore::instance()) key.set(*prefs, on ? 0 : 1);
}
}  // namespace

void SettingBackUI::Awake() {
  eng::GameObject& root = gameObject();
  recttrans = root.find("Setting");
  imageback = root.getComponent<eng::ui::Image>();
  auto imageAt = [&](const char* path) {
    eng::GameObject* o = root.find(path);
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
  };
  image1 = imageAt("Setting/Music");
  image2 = imageAt("Setting/Sound");
  musicOpen = root.find("Setting/Music/Open");
  musicClose = root.find("Setting/Music/Close");
  soundOpen = root.find("Setting/Sound/Open");
  soundClose = root.find("Setting/Sound/Close");
  image3 = imageAt("Setting/Smooth");
  smoothOpen = root.find("Setting/Smooth/Open");
  smoothClose = root.find("Setting/Smooth/Close");

  auto wire = [&](const char* path, auto fn) {
    if (eng::GameObject* o = root.find(path))
      if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener(fn);
  };
  wire("Setting/Close", [this] {
    SoundEffectController::Play(1);
    Hide();
  });
  wire("Setting/Music", [this] { OnMusicBtnClick(); });
  wire("Setting/Sound", [this] { OnSoundBtnClick(); });
  wire("Setting/Smooth", [this] { OnSmoothBtnClick(); });
  wire("Setting/ExitGame", [this] {
    SoundEffectController::Play(1);
    Hide();
    if (UIController::_instance) UIController::_instance->ShowConfirmQuit();
  });

  const bool english = OrvKit::IFEnglish();
  const Texts& t = english ? kEnglish : kChinese;
  auto label = [&](const char* path, const char* text) {
    eng::GameObject* o = root.find(path);
    eng::ui::Text* widget = o ? o->getComponent<eng::ui::Text>() : nullptr;
    if (!widget) return;
    widget->text = text;
    if (english) ToolsClass::ChangeToEn(*widget);
  };
  label("Setting/Title", t.title);
  label("Setting/MusicText", t.music);
  label("Setting/SoundText", t.sound);
  label("Setting/SmoothText", t.smooth);
  label("Setting/ExitGame/Text", t.exit);
  for (const char* sw : {"Setting/Music", "Setting/Sound", "Setting/Smooth"}) {
    const std::string base = sw;
    label((base + "/Open/Text").c_str(), t.on);
    label((base + "/Close/Text").c_str(), t.off);
  }

  // A 1024 x 768 screen gives about 1.33 and takes the narrow size; 1280 x 720 gives about 1.78
  // and keeps its own.
  const float ratio = OrvKit::Ratio();
  if (recttrans && narrowPanelSize != glm::vec2(0.0f) && ratio >= 1.3f && ratio <= 1.39f)
    if (auto* rt = eng::ui::rectOf(*recttrans)) rt->sizeDelta = narrowPanelSize;
}

void SettingBackUI::showSwitch(bool on, eng::ui::Image* image, eng::GameObject* open, eng::GameObject* close) {
  if (open) open->setActive(on);
  if (close) close->setActive(!on);
  if (image && Sprites[on ? 0 : 1]) image->sprite = Sprites[on ? 0 : 1];
}

// Also serves as the refresh after each switch click, so OpenDialog is called on a dialog that is
// already open, and the audio players are notified on opening even if no switch moved.
void SettingBackUI::Show() {
  OpenDialog();
  showSwitch(musicopen, image1, musicOpen, musicClose);
  showSwitch(soundopen, image2, soundOpen, soundClose);
  showSwitch(AntiAliasingSetting::current() != eng::AntiAliasing::Off, image3, smoothOpen, smoothClose);
  musicupdate();
}

void SettingBackUI::Hide() { CloseDialog(); }

void SettingBackUI::OnMusicBtnClick() {
  SoundEffectController::Play(1);
  musicopen = !musicopen;
  storeSwitch(PrefKeys::MusicOpen, musicopen);
  Show();
}

void SettingBackUI::OnSoundBtnClick() {
  SoundEffectController::Play(1);
  // The click is requested before the flip, while the old flag still holds; storing and Show come
  // after it because both read the new value.
  soundopen = !soundopen;
  storeSwitch(PrefKeys::SoundOpen, soundopen);
  Show();
}

void SettingBackUI::OnSmoothBtnClick() {
  SoundEffectController::Play(1);
  // This is the state wanted, not the present one: Off gives true and selects kSwitchedOn, while
  // any other mode counts as on and goes to Off.
  const bool on = AntiAliasingSetting::current() == eng::AntiAliasing::Off;
  AntiAliasingSetting::set(eng::io::PrefStore::instance(),
                           on ? AntiAliasingSetting::kSwitchedOn : eng::AntiAliasing::Off);
  Show();
}
