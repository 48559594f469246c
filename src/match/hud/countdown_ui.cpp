/*
 * Runs the countdown before play and blocks touches while it lasts. Show raises the label, turns
 * on the parent image's raycast and starts the count; Update takes off the frame time until zero,
 * and Finish then hides the label, announces round 1 and sets the play time scale. Start calls
 * Show for the first match, and calling Show again restarts the count for a later one.
 */
#include "match/hud/countdown_ui.h"

#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/hud/hud_text.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/rules/match_rules_common.h"
#include "match/rules/scoreboard_rules.h"
#include "services/mask_ui.h"

CountdownUI* CountdownUI::_instance = nullptr;
bool CountdownUI::GameStart = false;

CountdownUI::~CountdownUI() {
  if (_instance == this) _instance = nullptr;
}

void CountdownUI::Awake() {
  _instance = this;
  if (!thiscount) thiscount = gameObject().getComponent<eng::ui::Text>();
}

void CountdownUI::Start() {
  if (eng::GameObject* parent = gameObject().parent()) parentimage = parent->getComponent<eng::ui::Image>();
  if (thiscount) {
    const bool english = OrvKit::IFEnglish();
    thiscount->text = std::string(ScoreboardRules::CountdownText(english));
    if (english) HudText::ChangeToEn(*thiscount);
  }
  Show();
}

void CountdownUI::Show() {
  MaskUI::masking = true;
  // Finish switches the label's object off, so a repeated countdown has to switch it on first.
  gameObject().setActive(true);
  if (parentimage) parentimage->raycastTarget = true;
  // A new match is about to start in this scene: the outcome panel needs the tournament stage
  // as it is now, before the match is booked.
  if (GameSceneUIController::_instance) GameSceneUIController::_instance->NoteMatchStarting();
  // A tween left from an earlier Show or Finish would fight over the same scale.
  tweener.kill();
  tweener = eng::Tween::scale(gameObject(), glm::vec3(1, 1, 0), ScoreboardRules::kCountdownScaleSeconds)
                .ease(eng::Ease::OutBack);
  GameStart = true;
  timer = ScoreboardRules::kCountdownSeconds;
  // left_ carries the running count; timer is its float copy, refreshed each frame.
  left_ = timer;
}

void CountdownUI::Update() {
  if (!GameStart) return;
  left_ -= engine().time().deltaTime();
  timer = static_cast<float>(left_);
  if (MatchRulesCommon::ReachedZero(left_)) Finish();
}

void CountdownUI::Finish() {
  eng::GameObject& label = gameObject();
  tweener.kill();
  tweener = eng::Tween::scale(label, glm::vec3(1, 0, 0), ScoreboardRules::kCountdownScaleSeconds).onComplete([&label] {
    label.setActive(false);
  });
  if (GameSceneUIController::_instance) GameSceneUIController::_instance->ShowroundUI(1);
  // Stops Update from counting on, so Finish runs once per countdown while the label is still
  // shrinking.
  GameStart = false;
  timer = ScoreboardRules::kCountdownSeconds;
  left_ = timer;
  // Play time starts here, whatever scale was in force during the countdown.
  engine().time().setTimeScale(MatchRulesCommon::kPlayTimeScale);
  // The second squash is only a timer: the touches stay blocked until it ends.
  eng::ui::Image* blocker = parentimage;
  eng::Tween::scale(label, glm::vec3(1, 0, 0), ScoreboardRules::kCountdownUnblockSeconds).onComplete([blocker] {
    if (blocker) blocker->raycastTarget = false;
  });
}
