/*
 * Binds a task's data to the widgets of one card and pays out its reward. Awake finds the widgets
 * and picks the button images, UpdateInfo then fills them from a Task and remembers it, and a
 * click on the claim button acts on that remembered task. A claim has the task panel rebuild its
 * cards, so the order of steps in the click handler matters.
 */
#include "menu/task_ui.h"

#include "core/orv_kit.h"
#include "core/task.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/add_gold_tween.h"
#include "menu/bottom_ui.h"
#include "menu/task_menu_ui.h"
#include "menu/top_ui.h"
#include "services/sound_effect_controller.h"
#include "services/sprite_manager.h"

void TaskUI::Awake() {
  eng::GameObject& root = gameObject();
  auto text = [&](const char* p) {
    eng::GameObject* o = root.find(p);
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
  };
  auto image = [&](const char* p) {
    eng::GameObject* o = root.find(p);
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
  };
  // A widget missing from the scene stays null, and UpdateInfo skips it.
  TaskName = text("TaskName/Text");
  DesText = text("DesText");
  TaskProgressBar = image("TaskBarBack/TaskBar");
  TaskProgressText = text("TaskBarBack/TaskBar/Text");
  TaskIcon = image("TaskIcon");
  TaskRewardText = text("RewardBack/Text");
  TaskXpText = text("RewardBack/XpText");
  if (eng::GameObject* o = root.find("TaskButton")) {
    GetRewardBtn = o->getComponent<eng::ui::Button>();
    GetRewardBtnImage = o->getComponent<eng::ui::Image>();
  }
  if (GetRewardBtn) GetRewardBtn->onClick.addListener([this] { OnGetRewardBtnClick(); });
  const bool english = OrvKit::IFEnglish();
  unableimage = english ? unableimage_en : unableimage_cn;
  activeimage = english ? activeimage_en : activeimage_cn;
  // A start point set beforehand wins; otherwise the coins leave from the claim button, or from
  // the card itself when there is none.
  if (!goldrtran) goldrtran = GetRewardBtn ? &GetRewardBtn->gameObject() : &root;
}

void TaskUI::UpdateInfo(Task& t) {
  // Only the address is kept, so the Task must outlive the card or its next UpdateInfo.
  task = &t;
  if (TaskIcon) TaskIcon->sprite = SpriteManager::Find(SpriteManager::TaskSpritedict, t.id);
  if (TaskName) TaskName->text = t.name;
  if (DesText) DesText->text = t.des + " " + std::to_string(t.completecount);
  if (TaskProgressBar) TaskProgressBar->fillAmount = t.fillamount();
  if (TaskProgressText) TaskProgressText->text = std::to_string(t.count) + "/" + std::to_string(t.completecount);
  if (TaskRewardText) TaskRewardText->text = std::to_string(t.rewardgold);
  if (TaskXpText) TaskXpText->text = std::to_string(t.rewardxp);
  if (GetRewardBtn) GetRewardBtn->interactable = t.compeleted;
  if (GetRewardBtnImage) GetRewardBtnImage->sprite = t.compeleted ? activeimage : unableimage;
}

void TaskUI::OnGetRewardBtnClick() {
  SoundEffectController::Play(1);
  if (!task) return;
  task->GetReward();
  // The card goes with the rebuild; the coins start from where its button was.
  eng::GameObject* from = goldrtran;
  if (AddGoldTween::addgoldtween && from && TopUI::_instance && TopUI::_instance->goldicon)
    AddGoldTween::addgoldtween->StartTween(from, TopUI::_instance->goldicon);
  // The rebuild clears this card along with the others, so nothing after this line may touch its
  // members.
  if (TaskMenuUI::_instance) TaskMenuUI::_instance->UpdateInfo();
  if (BottomUI::_instance) BottomUI::_instance->UpdateTaskNew();
}
