#pragma once
// The menu's top bar: the gold and trophy counters, the get-gold button and the settings button.
// The profile refreshes it through `_instance` whenever gold, experience or trophies change while
// the menu scene is loaded; the gold then counts up (or down) to its new value.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class SettingBackUI;

class TopUI : public eng::Component {
 public:
  static inline TopUI* _instance = nullptr;

  // Looked up below the bar at creation.
  eng::ui::Text* goldtext = nullptr;      // "GoldIcon/GoldValueBack/GoldValueText"
  eng::ui::Text* cuptext = nullptr;       // "CupIcon/CupBack/CupCountValue"
  eng::ui::Text* nametext = nullptr;      // "PlayerInfo/NameBack/NameText": the player's name
  eng::ui::Button* gobackbtn = nullptr;   // "GoBack": shown while a sub-screen is current
  eng::ui::Button* settingbtn = nullptr;  // "SettingBtn"
  eng::ui::Button* plusbtn = nullptr;     // "GoldIcon/GoldValueBack/GoldPlus"
  SettingBackUI* setting = nullptr;       // "SettingBack", below the bar's parent
  // The landing point of flying-gold effects: the gold icon's object.
  eng::GameObject* goldicon = nullptr;

  // The gold counter's pop, restarted on every refresh and when a purchase lacks gold. Its kind
  // and timing are the scene's: a punch of the counter's scale by `dtpunch` over `dtseconds`.
  eng::Tween dt;
  glm::vec3 dtpunch{0.18f, 0.18f, 0.0f};
  float dtseconds = 0.35f;

  // Silences the first refresh after the bar is created.
  bool firstsave = true;

  // Seconds between two steps of the gold count.
  static constexpr float kCountStepSeconds = 0.02f;
  static constexpr int kCountPasses = 50;

  ~TopUI() override;
  void Awake() override;
  void OnDisable() override;

  // Redraws the counts; `first` shows the gold at once, otherwise it counts to the new value.
  // Virtual so that the records' tests can listen in place of the bar.
  virtual void UpdateInfo(bool first);
  // Restarts the gold counter's pop only (the shop's warning when gold is short).
  void PlayGoldSnake();
  // The get-gold button: a rewarded video for gold by rank.
  void OnPlusBtnClick();
  void OnSettingBtnClick();
  // The back button: to the start screen.
  void OnGoBackBtnClick();

  // The count step for a change of `delta`: |delta| / 50 from 50 on, else 2.
  static long long CountStep(long long delta);

 private:
  eng::Routine ChangeGoldText(int gold);
  void restartDt();
  eng::RoutineId countRoutine_{};
  // The value a running count ends on; shown at once if the bar is hidden mid-count.
  int countTarget_ = 0;
  bool counting_ = false;
};
