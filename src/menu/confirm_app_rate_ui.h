#pragma once
// The rating dialog: Confirm marks the profile as having rated the game, pays 2000 gold and saves;
// Cancel and the back key close it. No control of the game opens it (UIController can). It opens
// like every dialog, so a second showing after a close looks as the first; it clears the modal
// flag on closing only if its own opening set it.
#include <array>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Image;
}

class ConfirmAppRateUI : public eng::Component, public MenuScreen {
 public:
  static constexpr int kRateGold = 2000;
  static constexpr float kOpenSeconds = 0.2f;
  static constexpr float kCloseSeconds = 0.3f;
  static constexpr float kOpenAlpha = 0.3f;

  eng::GameObject* recttrans = nullptr;  // "ConfirmAppRate"
  eng::ui::Image* imageback = nullptr;   // the dialog's own background
  // Scene-set: two pictures, and four sprites (0 and 2 Chinese, 1 and 3 English).
  std::array<eng::ui::Image*, 2> images{};
  std::array<eng::ImagePtr, 4> sprites{};
  eng::Tween tweener;
  eng::Tween fader;

  void Awake() override;
  // The back key, after the frame's updates.
  void LateUpdate() override;
  void Show() override;
  void Hide() override;
  void OnConfirmBtnClick();
  void OnCancelBtnClick();

  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
  bool holdsMask_ = false;
};
