/*
 * Switches the menu between its three tabs and keeps the task badge current. Each tab press goes
 * through select, which refreshes the badge, clears the selected twins and lights one; the handler
 * then asks UIController for the screen and plays the click. Awake only publishes the instance, so
 * the tabs have no listeners until InitButton has run, which the first UpdateTaskNew sees to.
 */
#include "menu/bottom_ui.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menu/menu_rules.h"
#include "menu/ui_controller.h"
#include "save/tools_class.h"
#include "services/sound_effect_controller.h"

BottomUI::~BottomUI() {
  if (_instance == this) _instance = nullptr;
}

void BottomUI::Awake() { _instance = this; }

void BottomUI::InitButton() {
  eng::GameObject* back = gameObject().find("BottombarBack");
  if (!back) return;
  ShopButtonUnSelect = back->find("ShopButtonUnSelect");
  TaskButtonUnSelect = back->find("TaskButtonUnSelect");
  AttributeButtonUnSelect = back->find("AttributeButtonUnSelect");
  ShopButtonSelect = back->find("ShopButtonSelect");
  TaskButtonSelect = back->find("TaskButtonSelect");
  AttributeButtonSelect = back->find("AttributeButtonSelect");
  if (TaskButtonUnSelect) taskcomplete = TaskButtonUnSelect->find("new");
  // Takes any callable, and skips an object that is missing or carries no Button, leaving that tab
  // without a response but the others wired.
  auto wire = [](eng::GameObject* o, auto fn) {
    if (o)
      if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener(fn);
  };
  wire(ShopButtonUnSelect, [this] { OnShopButtonUnSelectClick(); });
  wire(TaskButtonUnSelect, [this] { OnTaskButtonUnSelectClick(); });
  wire(AttributeButtonUnSelect, [this] { OnAttributeButtonUnSelectClick(); });

  const bool english = OrvKit::IFEnglish();
  static constexpr const char* kEnglish[] = {"Attribute", "Task", "Store", "Attribute", "Task", "Store"};
  static constexpr const char* kChinese[] = {"属性", "任务", "商城", "属性", "任务", "商城"};
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    if (!Texts[i]) continue;
    Texts[i]->text = english ? kEnglish[i] : kChinese[i];
    if (english) ToolsClass::ChangeToEn(*Texts[i]);
  }
}

void BottomUI::UpdateTaskNew() {
  // A found badge doubles as the mark that the lookup is done, so later calls neither search again
  // nor add the listeners a second time.
  if (!taskcomplete) InitButton();
  if (!taskcomplete) return;
  const auto& player = MainMenuPlayerInfo::playerinfo;
  // The tests run left to right, so without a player or a task list the badge goes dark.
  const bool lit = player && player->playertasklist && MenuRules::TaskBadge(*player->playertasklist);
  taskcomplete->setActive(lit);
}

void BottomUI::HideAllSelectButon() {
  for (eng::GameObject* o : {ShopButtonSelect, TaskButtonSelect, AttributeButtonSelect})
    if (o) o->setActive(false);
}

void BottomUI::select(eng::GameObject* selected) {
  UpdateTaskNew();
  // The twins go dark before one is lit, so at most one tab looks current.
  HideAllSelectButon();
  if (selected) selected->setActive(true);
}

void BottomUI::OnShopButtonUnSelectClick() {
  select(ShopButtonSelect);
  if (UIController::_instance) UIController::_instance->ShowShopMenu();
  SoundEffectController::Play(1);
}

void BottomUI::OnTaskButtonUnSelectClick() {
  select(TaskButtonSelect);
  if (UIController::_instance) UIController::_instance->ShowTaskMenu();
  SoundEffectController::Play(1);
}

void BottomUI::OnAttributeButtonUnSelectClick() {
  select(AttributeButtonSelect);
  if (UIController::_instance) UIController::_instance->ShowAttributeMenu();
  SoundEffectController::Play(1);
}
