/*
 * Slides a banner in when a task is completed, holds it, then slides it back and hides it. Awake
 * records the resting place that Show returns to, so it has to run first. Show chains the three
 * stages through the one tween member, so a new call stops whichever stage is running.
 */
#include "menu/task_complete_ui.h"

#include "core/orv_kit.h"
#include "core/task.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "save/tools_class.h"

void TaskCompleteUI::Awake() {
  _instance = this;
  if (!recetran) recetran = &gameObject();
  if (eng::ui::RectTransform* r = eng::ui::rectOf(*recetran)) InitAnchorPos = r->anchoredPosition();
  // Zero scale hides the banner while its object stays active.
  recetran->transform().localScale = glm::vec3(0.0f);
}

void TaskCompleteUI::Show(const Task& task) {
  Analytics::Report(AnalyticsEvents::TaskDoneNotice);
  if (!recetran) return;
  recetran->transform().localScale = glm::vec3(1.0f);
  // In other languages the caption keeps the text it already has.
  if (OrvKit::IFEnglish() && texts[0]) {
    texts[0]->text = "Task Completed";
    ToolsClass::ChangeToEn(*texts[0]);
  }
  if (texts[1]) texts[1]->text = task.name;
  // Killed where it stands: the next movement starts from the banner's present place.
  tween.kill();
  showing_ = true;
  eng::GameObject* banner = recetran;
  const glm::vec2 rest = InitAnchorPos;
  tween = eng::Tween::anchoredMove(*banner, kShownAnchor, kMoveSeconds)
              .ease(eng::Ease::OutCubic)
              .onComplete([this, banner, rest] {
                tween = eng::Tween::delayedCall(
                    kHoldSeconds,
                    [this, banner, rest] {
                      tween = eng::Tween::anchoredMove(*banner, rest, kMoveSeconds).onComplete([this, banner] {
                        // Hidden only once back at rest, so showing_ stays true through all three
                        // stages.
                        banner->transform().localScale = glm::vec3(0.0f);
                        showing_ = false;
                      });
                    },
                    *banner);
              });
}
