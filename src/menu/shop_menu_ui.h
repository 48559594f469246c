#pragma once
// The shop: four tabs (role models, clothes, rackets, skills), the list of one kind ordered by
// price, the description of the good last looked at, and the buy dialog. Equipping an owned good
// moves the equip flag, dresses the role and saves at once.
#include <array>
#include <functional>
#include <vector>

#include "core/enums.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class ConfirmBuyUI;
class Good;
class GoodUI;

class ShopMenuUI : public eng::Component, public MenuScreen {
 public:
  static inline ShopMenuUI* _instance = nullptr;

  eng::ui::Button* Rolebtn = nullptr;  // "ShopBack/RolelBtn"
  eng::ui::Button* Clothbtn = nullptr;  // "ShopBack/ClothBtn"
  eng::ui::Button* Skillbtn = nullptr;  // "ShopBack/SkillBtn"
  eng::ui::Button* Racketbtn = nullptr;  // "ShopBack/RacketBtn"
  eng::ui::Image* RoleBtnImage = nullptr;
  eng::ui::Image* ClothBtnImage = nullptr;
  eng::ui::Image* SkillBtnImage = nullptr;
  eng::ui::Image* RacketBtnImage = nullptr;
  eng::GameObject* content = nullptr;  // "ShopBack/Scorll/Content"
  // The list item's template: builds one item (with its GoodUI) under the given parent.
  std::function<GoodUI&(eng::GameObject& parent)> goodTemplate;
  eng::ui::Text* GoodDesText = nullptr;  // "GoodDesBack/GoodDesText/Text"
  eng::ui::Text* GoodNameText = nullptr;  // "GoodDesBack/GoodName": the good described
  ConfirmBuyUI* confirmBuyUI = nullptr;  // "ConfirmBuy" below the shop's parent
  GoodType nowmenutype = GoodType::RoleModel;
  // Scene-set: 0 tab selected, 1 tab not selected; the panels moved on wide screens.
  std::array<eng::ImagePtr, 2> backsprites{};
  std::vector<eng::GameObject*> Adapttrans;
  // The tabs' labels (role, cloth, skill, racket), set by language.
  std::array<eng::ui::Text*, 4> TabTexts{};
  eng::GameObject* trans = nullptr;
  eng::Tween tween;

  ~ShopMenuUI() override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void OnRoleBtnClick();
  void OnClothBtnClick();
  void OnRacketBtnClick();
  void OnSkillBtnClick();
  void ResetAllBtnImage();
  void UpdateDes(const Good& good);
  void ShowThisMenuEquipDes();
  void UIAdapt();
  // An item was pressed (its click sound already played).
  void OnGoodClick(Good& good);
  // Rebuilds the list of `type` with the click its builder plays (none for role models).
  void RebuildList(GoodType type);

  // The profile's goods of one kind, in the profile's order (empty without a profile).
  static std::vector<Good*> GoodsOf(GoodType type);

 private:
  void buildList(GoodType type);
  void onTab(GoodType type);
};
