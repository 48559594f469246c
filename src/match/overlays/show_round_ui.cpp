/*
 * Runs the game banner in three phases: Show sets the picture and caption and starts the pop,
 * Update counts the hold down, and the fold's completion hides the object and clears
 * MaskUI::masking. The show flag covers the countdown alone and is already false during the fold.
 * Time is summed in the double left_, and hidetimer is its float copy.
 */
#include "match/overlays/show_round_ui.h"

#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/hud/hud_text.h"
#include "match/rules/match_rules_common.h"
#include "match/rules/overlay_rules.h"
#include "services/mask_ui.h"

void ShowRoundUI::Awake() {
  if (!Round) Round = gameObject().getComponent<eng::ui::Image>();
}

void ShowRoundUI::Show(int round) {
  show = true;
  hidetimer = OverlayRules::kRoundBannerSeconds;
  left_ = hidetimer;
  if (Round) {
    if (const std::optional<int> i = OverlayRules::RoundSprite(round, static_cast<int>(RoundSprite.size())))
      Round->sprite = RoundSprite[static_cast<std::size_t>(*i)];
  }
  if (roundtext) {
    const bool english = OrvKit::IFEnglish();
    roundtext->text = Caption(round, english);
    if (english) HudText::ChangeToEn(*roundtext);
  }
  // Also drops an unfinished fold with its completion, which would hide the new banner and lift
  // the modal flag too early.
  tweener.kill();
  tweener =
      eng::Tween::scale(gameObject(), glm::vec3(1), OverlayRules::kRoundBannerScaleSeconds).ease(eng::Ease::OutBack);
}

std::string ShowRoundUI::Caption(int round, bool english) {
  static constexpr const char* kEnglish[] = {"GAME 1", "GAME 2", "FINAL GAME"};
  static constexpr const char* kChinese[] = {"第一局", "第二局", "决胜局"};
  // Games 1 to 3 index the tables from zero, so game 3 gives "FINAL GAME"; game 4 falls outside
  // them and gives "GAME 4".
  if (round < 1 || round > 3) return english ? "GAME " + std::to_string(round) : "第" + std::to_string(round) + "局";
  return (english ? kEnglish : kChinese)[round - 1];
}

void ShowRoundUI::Update() {
  if (!show) return;
  left_ -= engine().time().deltaTime();
  hidetimer = static_cast<float>(left_);
  if (!MatchRulesCommon::ReachedZero(left_)) return;
  // Cleared before the fold starts, or Update would restart the fold on later frames.
  show = false;
  hidetimer = OverlayRules::kRoundBannerSeconds;
  left_ = hidetimer;
  eng::GameObject* self = &gameObject();
  tweener.kill();
  tweener = eng::Tween::scale(*self, glm::vec3(0, 0, 1), OverlayRules::kRoundBannerScaleSeconds).onComplete([self] {
    self->setActive(false);
    MaskUI::masking = false;
  });
}
