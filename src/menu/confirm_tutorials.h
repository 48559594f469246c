#pragma once
// The tutorial offer (main menu child "PlayVideoForGold"), opened by the start screen while the
// preference "Tutorials" is 0. Either answer sets it to 1, so the offer is made once per install:
// Play starts the tutorial match in the training court, Cancel (or the back key) closes it.
#include <vector>

#include "menu/dialog_ui.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Text;
}

class ConfirmTutorials : public DialogUI, public MenuScreen {
 public:
  static inline ConfirmTutorials* _instance = nullptr;

  struct Texts {
    const char* question;
    const char* play;
    const char* cancel;
  };
  // The English question ends in a full-width question mark, as the Chinese one does.
  static constexpr Texts kEnglish{"Play Tutorial\xEF\xBC\x9F", "Play", "Cancel"};
  static constexpr Texts kChinese{"是否进入游戏教程？", "进入", "取消"};

  // Scene-set: 0 the question, 1 the Play caption, 2 the Cancel caption.
  std::vector<eng::ui::Text*> texts;

  ~ConfirmTutorials() override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void OnPlayBtnClick();
  void OnCancelBtnClick();

 protected:
  void OnBackKey() override { OnCancelBtnClick(); }

 private:
  void Answer();
  bool loading_ = false;
};

// Builds "PlayVideoForGold" under the main menu, closed.
void BuildConfirmTutorials(eng::GameObject& mainMenu);
// Asks for every sprite BuildConfirmTutorials uses (drawn ahead, see eng::art::preloadSprites).
void AskConfirmTutorialsSprites();
