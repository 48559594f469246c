#pragma once
// The match HUD's overlays: what the back key does, the pause dialog's timings and exit, the
// game banner, the out-of-limit notice, the hit flash and the stamina warning's cadence.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/enums.h"

enum class BackKeyAction {
  None,
  OpenPause,        // GameSceneUIController.OnPauseBtnClick
  ContinuePause,    // the open pause dialog's Continue
  OutcomeOk,        // the open outcome panel's OK
  DeclineContinue,  // the open continue offer's No
};

struct BackKeyInput {
  bool backDown = false;   // the back key went down this frame
  bool masking = false;    // MaskUI.masking
  bool pausebool = false;  // MaskUI.pausebool
  GameModel mode = GameModel::Battle;
  bool pauseDialogOpen = false;    // GamePauseUI active
  bool outcomePanelOpen = false;   // RewardMenuUI active
  bool continueOfferOpen = false;  // PlayVideoRePlayUI active
  bool gamefinash = false;         // the match is over
  // A dialog is folding away after its answer (the pause dialog's Continue or Exit, the outcome
  // panel's Next or OK): it takes no second answer, and nothing opens over it.
  bool dialogClosing = false;
};

enum class PauseExit { ReturnToMenu, GiveUpOutcome };

// The two images of the hit flash for one size.
struct FlashStyle {
  float alpha = 1;
  glm::vec3 innerScale{1};
  float innerSeconds = 0.05f;
  glm::vec3 outerScale{1};
  float outerSeconds = 0.1f;
};

class OverlayRules {
 public:
  OverlayRules() = delete;

  static constexpr float kPauseOpenSeconds = 0.1f;  // then the time scale is 0
  static constexpr float kPauseCloseSeconds = 0.1f;
  static constexpr float kPauseBackAlpha = 0.5f;
  static constexpr float kRoundBannerSeconds = 1;  // shown, then folded
  static constexpr float kRoundBannerScaleSeconds = 0.2f;
  static constexpr float kOutInSeconds = 0.1f;  // out-of-limit notice: in, hold, out
  static constexpr float kOutHoldSeconds = 0.8f;
  static constexpr float kOutOutSeconds = 0.1f;
  static constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
  static constexpr float kInnerFadeSeconds = 0.3f, kOuterFadeSeconds = 0.5f;
  static constexpr std::string_view kOutOfLimitText = "OUT OF LIMIT";

  // One decision per back-key press, so the HUD and an open dialog never both act on it. The
  // HUD opens the pause dialog only with neither flag set, outside the tutorial, and while the
  // match is still running: after the last point a give-up would book the finished match again.
  // An open dialog takes the key as its own closing answer (pause: Continue, continue offer: No,
  // outcome panel: OK), so no pause dialog opens over the modal continue offer. A dialog on its
  // way out takes the key and does nothing with it, as it takes a touch.
  static BackKeyAction OnBackKey(const BackKeyInput& in);
  // The HUD's pause button obeys the same rule as the back key: no pause over the continue offer,
  // once the match is over, or after Exit while its give-up is on the way to the outcome panel
  // (the new dialog's freeze would hold that panel back until a Continue).
  static bool PauseButtonOpens(bool gamefinash, bool continueOfferOpen, bool pausebool) {
    return !gamefinash && !continueOfferOpen && !pausebool;
  }

  // Exit: practice goes straight back to the menu (scene return NormalBattle); every other mode
  // books a give-up on the outcome panel.
  static PauseExit ExitAction(GameModel mode) {
    return mode == GameModel::Practice ? PauseExit::ReturnToMenu : PauseExit::GiveUpOutcome;
  }
  static std::string_view PauseTitle(bool english) { return english ? "PAUSE" : "暂停"; }

  // Banner picture of game `round` (1..3) among `spriteCount`; none for a round without one.
  static std::optional<int> RoundSprite(int round, int spriteCount);

  // The notice shows for a landing beyond the opponent's line or the odd out bands.
  static bool ShowsOutOfLimit(float landingZ);

  // Screen pixels to the 1280 x 720 reference canvas, centred; the halves in whole pixels.
  static glm::vec2 FlashCanvasPosition(glm::vec2 screen, int width, int height);
  static FlashStyle FlashFor(int index);
};

// The stamina warning's cooldown (GameMessageBackUI.ShowMessage): the first call shows at once,
// then calls count the cooldown down and the call that finds it run out re-arms without showing.
// Only calls advance it.
class StaminaWarning {
 public:
  static constexpr float kCooldown = 2;      // seconds
  static constexpr float kLineLifetime = 2;  // seconds a warning line lives
  static constexpr float kRiseSpeed = 5;     // canvas units per second upward

  // Returns true when this call shows a line. `dt` is the current frame time.
  bool ShowMessage(float dt);

  bool nocd() const { return nocd_; }
  float cdtimer() const { return static_cast<float>(cdtimer_); }

 private:
  bool nocd_ = true;
  double cdtimer_ = kCooldown;
};
