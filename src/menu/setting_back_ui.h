#pragma once
// The settings dialog: music and sound-effect switches and the way out of the game. A switch
// changes the process-wide flag at once, stores it (inverted: "MusicOpen" / "SoundOpen" 0 is on,
// 1 is off) and applies it to both audio players through the MusicUpdate notification. A third
// switch smooths the 3D's edges ("AntiAliasing", services/anti_aliasing_setting.h), applied to
// the renderer at once.
#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "menu/dialog_ui.h"
#include "menu/menu_screen.h"
#include "services/sound_effect_controller.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class SettingBackUI : public DialogUI, public MenuScreen {
 public:
  // The audio switches are the audio players' process-wide flags.
  static inline bool& musicopen = AudioSwitches::musicopen;
  static inline bool& soundopen = AudioSwitches::soundopen;
  static inline MusicUpdate& musicupdate = AudioSwitches::musicupdate;

  struct Texts {
    const char* title;
    const char* music;
    const char* sound;
    const char* exit;
    const char* smooth;
    const char* on;
    const char* off;
  };
  static constexpr Texts kEnglish{"SETTING", "Music", "SFX", "Exit", "Smoothing", "ON", "OFF"};
  static constexpr Texts kChinese{"设置", "音乐", "音效", "退出游戏", "抗锯齿", "开", "关"};

  // Looked up below the dialog at creation.
  eng::ui::Image* image1 = nullptr;  // "Setting/Music"
  eng::ui::Image* image2 = nullptr;  // "Setting/Sound"
  eng::GameObject* musicOpen = nullptr;
  eng::GameObject* musicClose = nullptr;
  eng::GameObject* soundOpen = nullptr;
  eng::GameObject* soundClose = nullptr;
  eng::ui::Image* image3 = nullptr;  // "Setting/Smooth"
  eng::GameObject* smoothOpen = nullptr;
  eng::GameObject* smoothClose = nullptr;
  // Scene-set: the switch pictures, 0 on and 1 off.
  eng::ImagePtr Sprites[2];
  // Scene-set: the panel's size on screens of 1.3 to 1.39 width / height (none: keep the size).
  glm::vec2 narrowPanelSize{0.0f};

  void Awake() override;
  void Show() override;
  void Hide() override;
  void OnMusicBtnClick();
  void OnSoundBtnClick();
  // Edge smoothing off, or on (AntiAliasingSetting::kSwitchedOn), stored and applied at once.
  void OnSmoothBtnClick();

 protected:
  void OnBackKey() override { Hide(); }

 private:
  void showSwitch(bool on, eng::ui::Image* image, eng::GameObject* open, eng::GameObject* close);
};
