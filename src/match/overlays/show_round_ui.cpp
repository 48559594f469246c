#include "match/overlays/show_round_ui.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "match/rules/match_rules_common.h"
#include "match/rules/overlay_rules.h"
#include "menu/mask_ui.h"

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
  tweener.kill();
  tweener = eng::Tween::scale(gameObject(), glm::vec3(1), OverlayRules::kRoundBannerScaleSeconds).ease(eng::Ease::OutBack);
}

void ShowRoundUI::Update() {
  if (!show) return;
  left_ -= engine().time().deltaTime();
  hidetimer = static_cast<float>(left_);
  if (!MatchRulesCommon::ReachedZero(left_)) return;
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
