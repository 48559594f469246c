#pragma once
// The quit dialog: Yes ends the game, No (or the back key) closes the dialog. It holds the modal
// flag while open, so a back-key press closes it and reaches no other handler.
#include <vector>

#include "menu/dialog_ui.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Text;
}

class ConfirmQuitUI : public DialogUI, public MenuScreen {
 public:
  struct Texts {
    const char* question;
    const char* confirm;
    const char* cancel;
  };
  static constexpr Texts kEnglish{"Are you sure to exit the game?", "Yes", "No"};
  static constexpr Texts kChinese{"确定要退出游戏吗？", "确定", "取消"};

  // Scene-set: 0 the question, 1 the confirm button's label; then the cancel button's label.
  std::vector<eng::ui::Text*> texts;

  void Awake() override;
  void Show() override;
  void OnConfirmBtnClick();
  void OnCancelBtnClick();

 protected:
  void OnBackKey() override { OnCancelBtnClick(); }
};
