#pragma once
// One task card: icon, name, the description ending in the target, a bar with the progress, the
// reward, and the claim button (pressable only once the task is completed).
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class Task;

class TaskUI : public eng::Component {
 public:
  Task* task = nullptr;
  eng::ui::Text* TaskName = nullptr;          // "TaskName/Text"
  eng::ui::Text* DesText = nullptr;           // "DesText"
  eng::ui::Image* TaskProgressBar = nullptr;  // "TaskBarBack/TaskBar"
  eng::ui::Text* TaskProgressText = nullptr;  // "TaskBarBack/TaskBar/Text"
  eng::ui::Image* TaskIcon = nullptr;         // "TaskIcon"
  eng::ui::Text* TaskRewardText = nullptr;    // "RewardBack/Text"
  eng::ui::Text* TaskXpText = nullptr;        // "RewardBack/XpText": the XP it pays too
  eng::ui::Image* GetRewardBtnImage = nullptr;
  eng::ui::Button* GetRewardBtn = nullptr;  // "TaskButton"
  // Chosen at creation by language from the scene-set pairs.
  eng::ImagePtr unableimage, activeimage;
  eng::ImagePtr unableimage_cn, activeimage_cn, unableimage_en, activeimage_en;
  eng::GameObject* goldrtran = nullptr;  // where the flying gold starts

  void Awake() override;
  void UpdateInfo(Task& t);
  void OnGetRewardBtnClick();
};
