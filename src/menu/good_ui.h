#pragma once
// One item of the shop's list: the good's icon, its price with the gold symbol while it is not
// bought, and a background that tells not bought, bought and equipped apart.
#include <array>

#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class Good;
class ShopMenuUI;

class GoodUI : public eng::Component {
 public:
  eng::ui::Image* Icon = nullptr;       // "Icon"
  eng::GameObject* Gold = nullptr;      // "Gold"
  eng::ui::Text* GoldValue = nullptr;   // "GoldValue"
  eng::ui::Text* NameText = nullptr;    // "Name": the good's name
  eng::GameObject* Equipped = nullptr;  // "Equipped": the tick on the equipped good
  eng::GameObject* Owned = nullptr;     // "Owned": the word on a bought good
  eng::ui::Image* background = nullptr;
  eng::ui::Button* button = nullptr;
  Good* good = nullptr;
  ShopMenuUI* shop = nullptr;
  // Scene-set backgrounds: 0 not bought, 1 bought, 2 equipped.
  std::array<eng::ImagePtr, 3> GoodState{};

  void Awake() override;
  void UpdateInfo(Good& g);
  void OnButtonClick();
  void OnClick();

  // The picture registered for a good of its kind (role model, cloth, racket, skill).
  static eng::ImagePtr IconOf(const Good& g);
};
