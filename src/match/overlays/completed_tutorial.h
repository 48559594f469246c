#pragma once
// The tutorial's last dialog: it fades in over the running match and then stops the game (time
// scale 0); its button, or the back key, goes back to the menu at time scale 1.
#include <array>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class CompletedTutorial : public eng::Component {
 public:
  static inline CompletedTutorial* _instance = nullptr;

  eng::GameObject* recttrans = nullptr;  // the body
  eng::ui::Image* imageback = nullptr;   // the full-screen background
  std::array<eng::ui::Text*, 2> texts{};  // the message and the button's caption
  eng::Tween tweener;
  eng::Tween fader;

  static constexpr const char* kEnglishMessage = "You have completed all the tutorials";
  static constexpr const char* kChineseMessage = "恭喜你完成了全部教程";
  static constexpr float kShowSeconds = 0.3f;

  ~CompletedTutorial() override;
  void Awake() override;
  void Update() override;
  void Show();
  void OnBtnClick();

  // Shown (or showing) and not yet left.
  bool isShown() const { return shown_; }

 private:
  bool shown_ = false;
  bool leaving_ = false;
};
