#pragma once
// The buy dialog: the good's icon, name and price, a buy button that cannot be pressed while the
// gold is short, and an advert button that pays gold by rank instead. Closing it (Cancel, the back
// key, after a buy or an advert) dresses the role from the profile again, ending any preview.
#include <array>

#include "engine/render/image.h"
#include "menu/dialog_ui.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class Good;

class ConfirmBuyUI : public DialogUI {
 public:
  static inline ConfirmBuyUI* _instance = nullptr;

  Good* good = nullptr;
  eng::ui::Button* ConfirmBtn = nullptr;  // "ConfirmBuy/Confirm"
  eng::ui::Button* CancelBtn = nullptr;   // "ConfirmBuy/Cancel"
  eng::ui::Button* VideoBtn = nullptr;    // "ConfirmBuy/PlayVideoBuy"
  // Scene-set.
  eng::ui::Text* GoldValue = nullptr;
  eng::ui::Text* PlayVideoGoldValue = nullptr;
  eng::ui::Image* GoodIcon = nullptr;
  eng::ui::Text* GoodName = nullptr;
  std::array<eng::ui::Text*, 3> buttontexts{};  // 0 the buy label, 1 the advert's caption, 2 Cancel
  eng::ui::Image* ButtonImage = nullptr;
  std::array<eng::ImagePtr, 2> ButtonSprite{};  // 0 affordable, 1 too expensive

  ~ConfirmBuyUI() override;
  void Awake() override;
  void Start() override;
  void Show(Good& g);
  void Hide();
  void OnConfirmBtnClick(bool playvedio);
  void OnPlayVideoBtnClick();
  void OnCancelBtnClick();

 protected:
  void OnBackKey() override { OnCancelBtnClick(); }
};
