#pragma once
// The tutorial match: all six player controls start hidden, and each step reveals the control it
// teaches with a hint panel pointing at it. The player's serve shuttlecock opens step 1 (the move
// buttons); a move opens 2 (short hit), a short hit 3 (long hit), a long hit 4 (smash) and a smash
// 5 (the skill bar, stamina and skill-icon hints), after which the completion dialog follows 3 s
// later. The step value (`BadmintonballController::toturialprogress`) never goes back.
#include <array>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Text;
}
class CompletedTutorial;

class GameTutorials : public eng::Component {
 public:
  static inline GameTutorials* _instance = nullptr;

  // 0 short hit, 1 long hit, 2 smash, 3 and 4 the move buttons, 5 the pause button (never shown
  // again: the tutorial has no pause).
  std::array<eng::GameObject*, 6> hitbuttons{};
  // The hint panels of steps 1..5: toturials[0] is toturials1; step 5 shows the last three.
  std::array<eng::GameObject*, 7> toturials{};
  std::array<eng::ui::Text*, 7> tutorialstexts{};
  CompletedTutorial* completedturoial = nullptr;

  struct Hint {
    const char* english;
    const char* chinese;
  };
  // In the order of the panels: step 1, 2, 3, 4, then the three hints of step 5.
  static constexpr std::array<Hint, 7> kHints{{
      {"Go Forward", "点击向前移动"},
      {"Click to use short hit", "点击使用轻击"},
      {"Click to use long hit", "点击使用重击"},
      {"Click to use smash", "点击使用跳杀"},
      {"Skill will be ready when the skill bar is full", "技能条充满后即可使用技能"},
      {"You can not receive the ball when you are short of endurance", "耐力不足时无法接球"},
      {"Skill Icons", "技能图标"},
  }};
  static constexpr float kCompleteDelaySeconds = 3;

  ~GameTutorials() override;
  void Awake() override;

  // Hides the six controls (a tutorial match starts with none).
  void HideAllControls();
  // Shows step i (1..5) and records it as the step reached; any other i only records it.
  void ShowToturials(int i);

  // The driver's "tutorial" state: step, completed dialog shown; null outside a tutorial match.
  static bool completedShown();

 private:
  void SetActive(eng::GameObject* o, bool on);
  eng::Tween wait_;  // the 3 s before the completion dialog
};

// Builds the hint panels and the completion dialog under the match HUD and, in a tutorial match,
// hides the controls and answers the match's step calls.
void BuildTutorialOverlays(eng::GameObject& uiRoot);
