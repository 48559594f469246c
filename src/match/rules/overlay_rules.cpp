/*
 * Decides what the match overlays do from values passed in: the back key's action, the round
 * picture, the out-of-limit notice and the hit flash's place and look. Those decisions are
 * stateless; StaminaWarning alone keeps a cooldown between calls.
 */
#include "match/rules/overlay_rules.h"

#include "match/rules/flight_rules.h"
#include "match/rules/match_rules_common.h"

BackKeyAction OverlayRules::OnBackKey(const BackKeyInput& in) {
  // The order of tests is the priority: a closing dialog swallows the key first, then an open
  // dialog gets it, and only then do the flags that forbid a new pause count.
  if (!in.backDown || in.dialogClosing) return BackKeyAction::None;
  if (in.pauseDialogOpen) return BackKeyAction::ContinuePause;
  if (in.continueOfferOpen) return BackKeyAction::DeclineContinue;
  if (in.outcomePanelOpen) return BackKeyAction::OutcomeOk;
  if (in.masking || in.pausebool || in.mode == GameModel::Toturial || in.gamefinash) return BackKeyAction::None;
  return BackKeyAction::OpenPause;
}

std::optional<int> OverlayRules::RoundSprite(int round, int spriteCount) {
  if (round < 1 || round > spriteCount) return std::nullopt;
  // Rounds count from 1 and sprites from 0, so round 3 of 3 gives index 2.
  return round - 1;
}

bool OverlayRules::ShowsOutOfLimit(float landingZ) { return FlightRules::ScoreLanding(landingZ).outOfLimit; }

glm::vec2 OverlayRules::FlashCanvasPosition(glm::vec2 screen, int width, int height) {
  // Guards the divisions below; a window without area maps to the canvas centre.
  if (width <= 0 || height <= 0) return glm::vec2(0);
  // Integer division drops the half pixel: a width of 1281 gives 640. At width 1920, screen x 1920
  // becomes (1920 - 960) / 1920 * 1280 = 640, the right edge.
  const float halfW = static_cast<float>(width / 2);
  const float halfH = static_cast<float>(height / 2);
  return glm::vec2((screen.x - halfW) / static_cast<float>(width) * kCanvasWidth,
                   (screen.y - halfH) / static_cast<float>(height) * kCanvasHeight);
}

FlashStyle OverlayRules::FlashFor(int index) {
  switch (index) {
    case 0:
      return {1, glm::vec3(1), 0.05f, glm::vec3(1.4f), 0.1f};
    case 1:
      return {1, glm::vec3(2), 0.05f, glm::vec3(2.4f), 0.1f};
    default:
      return {0.5f, glm::vec3(0.3f), 0.05f, glm::vec3(0.3f), 0.05f};
  }
}

bool StaminaWarning::ShowMessage(float dt) {
  if (nocd_) {
    nocd_ = false;
    cdtimer_ = kCooldown;
    return true;
  }
  // The showing call returned before this, so its own dt does not shorten the cooldown.
  cdtimer_ -= dt;
  if (MatchRulesCommon::ReachedZero(cdtimer_)) {
    nocd_ = true;
    cdtimer_ = kCooldown;
  }
  return false;
}
