#pragma once
// The menu's bottom bar: three tabs (Store, Task, Attribute), each an unselected button with a
// selected twin drawn over it while its screen is current, and the task badge. The bar does
// nothing at creation; the first UpdateTaskNew looks everything up (InitButton).
#include <array>

#include "engine/scene/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class BottomUI : public eng::Component {
 public:
  static inline BottomUI* _instance = nullptr;

  // Below "BottombarBack", looked up by InitButton.
  eng::GameObject* ShopButtonUnSelect = nullptr;
  eng::GameObject* TaskButtonUnSelect = nullptr;
  eng::GameObject* AttributeButtonUnSelect = nullptr;
  eng::GameObject* ShopButtonSelect = nullptr;
  eng::GameObject* TaskButtonSelect = nullptr;
  eng::GameObject* AttributeButtonSelect = nullptr;
  eng::GameObject* taskcomplete = nullptr;  // the badge "new" below "TaskButtonUnSelect"
  // Scene-set labels: Attribute, Task, Store (unselected), then Attribute, Task, Store (selected).
  std::array<eng::ui::Text*, 6> Texts{};

  ~BottomUI() override;
  void Awake() override;

  void InitButton();
  // The badge shows while a task waits for its reward.
  void UpdateTaskNew();
  void HideAllSelectButon();
  void OnShopButtonUnSelectClick();
  void OnTaskButtonUnSelectClick();
  void OnAttributeButtonUnSelectClick();

 private:
  void select(eng::GameObject* selected);
};
