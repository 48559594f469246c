#pragma once
// One of the chest dialog's three boxes. When the dialog opens the box fills: its coins drop in,
// the lid closes, the three boxes gather in the middle, squash, hop and go back to their places,
// and the box draws its gold (50, 100 or 150) and becomes pickable. A pick opens it: the lid
// swings up, the lower half drops away, the coins grow, and the dialog shows Claim and Double.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class RewardBoxUI : public eng::Component {
 public:
  int index = 1;  // 1, 2 or 3: left, middle, right
  int Gold = 0;   // this box's gold, drawn when it closes
  eng::GameObject* GoldTrans = nullptr;  // the coin pile
  eng::ui::Text* GoldText = nullptr;     // the pile's caption (unused by the sequences)
  eng::GameObject* BoxTrans = nullptr;   // the box body
  eng::ui::Text* GoldValueText = nullptr;
  eng::ui::Button* BoxBtn = nullptr;
  eng::Tween tweener;
  eng::GameObject* BottomTrans = nullptr;  // the lower half
  eng::GameObject* TopTrans = nullptr;     // the lid
  eng::ui::Image* BottomImage = nullptr;
  eng::ui::Image* TopImage = nullptr;
  glm::vec2 BottomTrans_initpos{0}, TopTrans_initpos{0}, goldinitpos{0}, traninitpos{0};

  // Seconds of the fill-and-close steps and of the opening steps.
  static constexpr float kFillSeconds = 1.0f;
  static constexpr float kLidCloseSeconds = 0.5f;
  static constexpr float kGatherSeconds = 0.1f;
  static constexpr float kSquashSeconds = 0.3f;
  static constexpr float kHopSeconds = 0.1f;
  static constexpr float kSpreadSeconds = 0.3f;
  static constexpr float kToMiddleSeconds = 0.7f;
  static constexpr float kOpenStepSeconds = 0.5f;
  static constexpr float kCoinGrowSeconds = 1.5f;
  static constexpr glm::vec2 kMiddle{0, 10.3f};
  static constexpr glm::vec2 kHop{0, 100};

  void Awake() override;
  void BoxReset();
  void GetGoldTween();
  void Active();
  void OnClick();
  void OnClickAnim();

  // The value text the box shows when reset: 50, 100 or 150 by its place.
  static std::string ResetValueText(int index);
  // 50 x a whole number drawn from [1, 4).
  static int DrawGold(int draw) { return 50 * draw; }

 private:
  bool opening_ = false;
};
