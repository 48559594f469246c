#pragma once
// Attribute training: three rows (stamina, skill, speed), each with the derived value, a bar and a
// percentage toward its cap, and a train button priced in XP. Every step is saved at once.
#include <array>
#include <memory>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "menu/menu_rules.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class RoleInfoClass;

class AttributeMenuUI : public eng::Component, public MenuScreen {
 public:
  static inline AttributeMenuUI* _instance = nullptr;

  struct Row {
    eng::ui::Text* value = nullptr;
    eng::ui::Image* bar = nullptr;
    eng::ui::Text* percent = nullptr;
    eng::ui::Button* train = nullptr;
    eng::ui::Text* price = nullptr;
  };
  std::array<Row, 3> rows;  // stamina, skill, speed
  eng::ui::Text* xptext = nullptr;
  // Scene-set: the XP text's warning (a punch of its scale), the three descriptions, the panels
  // moved on wide screens.
  eng::Tween dtanim;
  std::array<eng::ui::Text*, 3> AttIntText{};
  std::vector<eng::GameObject*> adapttrans;
  eng::GameObject* trans = nullptr;
  eng::Tween tween;
  std::shared_ptr<RoleInfoClass> roleinfo;

  // Screens of width / height 2.0 or more.
  static constexpr float kWideY = -4.014339f;
  static constexpr float kWideHeight = 467.37f;

  ~AttributeMenuUI() override;
  void Awake() override;
  void Start() override;
  void Show() override;
  void Hide() override;
  void UpdateInfo();
  void OnAddEnduranceBtnClick();
  void OnAddTechnicBtnClick();
  void OnAddAgilityBtnClick();
  void UIAdapt();

 private:
  void train(MenuRules::Attribute a);
};
