/*
 * Slides the task panel in and out and rebuilds its cards. Show raises MaskUI, starts the entry
 * slide and fills the list through UpdateInfo; the end of that slide lowers MaskUI again. Show and
 * Hide share one tween, which each kills before starting its own, so the two slides never pull on
 * the panel together. Awake must run first, since it settles the pointers and the card scale that
 * the rest reads.
 */
#include "menu/task_menu_ui.h"

#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "menu/menu_rules.h"
#include "menu/task_ui.h"
#include "platform/analytics.h"
#include "save/tools_class.h"
#include "services/mask_ui.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kOffX = 1334;
}  // namespace

TaskMenuUI::~TaskMenuUI() {
  if (_instance == this) _instance = nullptr;
}

void TaskMenuUI::Awake() {
  _instance = this;
  if (!trans) trans = &gameObject();
  if (!content) content = gameObject().find("TaskMenuBack/Content");
  if (!contenttrans) contenttrans = content;
  UIAdapt();
}

void TaskMenuUI::UIAdapt() {
  const auto& d = engine().device();
  // The height check guards the division. 2400 x 1080 gives 2.22 and takes the wide layout; 1920 x
  // 1080 gives 1.78 and leaves everything as the scene set it.
  if (d.screenHeight() <= 0 || static_cast<float>(d.screenWidth()) / static_cast<float>(d.screenHeight()) < 2.0f)
    return;
  // Wide screens: a wider, lower panel, smaller cards in cells of their own size. The panel waits
  // off to the right until its first entry.
  if (eng::GameObject* back = gameObject().find("TaskMenuBack"))
    if (eng::ui::RectTransform* r = eng::ui::rectOf(*back)) r->sizeDelta = kWidePanelSize;
  if (trans) trans->transform().localPosition = kWidePanelPosition;
  if (content)
    if (auto* grid = content->getComponent<eng::ui::GridLayoutGroup>()) grid->cellSize = kWideCellSize;
  scale = kWideCardScale;
}

void TaskMenuUI::Show() {
  Analytics::Report(AnalyticsEvents::TaskOpened);
  if (MaskUI::_instance) MaskUI::_instance->Show();
  tween.kill();
  if (eng::GameObject* back = gameObject().find("TaskMenuBack"))
    if (auto* scroll = back->getComponentInChildren<eng::ui::ScrollRect>()) {
      scroll->stopMovement();
      scroll->setVerticalNormalizedPosition(1.0f);
    }
  if (trans)
    tween = eng::Tween::localMove(*trans, glm::vec3(0.0f), kSlideSeconds).ease(eng::Ease::OutCubic).onComplete([] {
      if (MaskUI::_instance) MaskUI::_instance->Hide();
    });
  UpdateInfo();
}

void TaskMenuUI::Hide() {
  tween.kill();
  if (!trans) return;
  eng::GameObject* t = trans;
  tween = eng::Tween::localMove(*trans, glm::vec3(kOffX, 0, 0), kSlideSeconds).onComplete([t] {
    // Once out at +1334 on the right, the panel is parked at -1334, so the next Show slides it in
    // from the left.
    t->transform().localPosition = glm::vec3(-kOffX, 0, 0);
    t->setActive(false);
  });
  // An exit during the entry has killed the slide whose completion would have lowered the mask, so
  // it is lowered here.
  if (MaskUI::_instance && MaskUI::_instance->gameObject().activeSelf()) MaskUI::_instance->Hide();
}

void TaskMenuUI::UpdateInfo() {
  if (!content) return;
  for (const auto& child : content->children()) child->setActive(false);
  // The old cards go before the profile is checked, so without a profile or task list the panel
  // ends up empty.
  ToolsClass::ClearTransfromChild(*content);
  const auto& p = MainMenuPlayerInfo::playerinfo;
  if (!p || !p->playertasklist || !taskTemplate) return;
  for (Task* t : MenuRules::TaskCards(*p->playertasklist)) {
    TaskUI& card = taskTemplate(*content);
    card.gameObject().setName("Task" + std::to_string(t->id));
    card.gameObject().transform().localScale = glm::vec3(scale, scale, 1.0f);
    card.UpdateInfo(*t);
  }
}
