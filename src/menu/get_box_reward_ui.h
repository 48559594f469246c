#pragma once
// The reward chest's three-box pick (main menu child "GetBoxRewardBack"), opened from the start
// screen every ten minutes of play. The boxes fill and close, the player picks one, and its gold
// is claimed or doubled by a rewarded video. The gold is saved the moment it is paid.
#include <array>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class RewardBoxUI;

class GetBoxRewardUI : public eng::Component, public MenuScreen {
 public:
  static inline GetBoxRewardUI* _instance = nullptr;

  std::array<eng::ui::Button*, 3> BoxBtn{};
  std::array<RewardBoxUI*, 3> rewardboxui{};
  std::array<eng::GameObject*, 3> GoldTrans{};
  eng::Tween tweener1, tweener2, tweener3;  // the boxes' pulses
  eng::Tween tweener;                       // the body's show tween
  eng::Tween fader;                         // the background's fade
  eng::GameObject* recttrans = nullptr;     // "GetBoxReward"
  eng::ui::Image* imageback = nullptr;
  eng::ui::Text* title = nullptr;
  eng::GameObject* Light = nullptr;  // the glow behind the opened box; the gold-fly starts here
  eng::GameObject* PlayVideoBtn = nullptr;
  eng::GameObject* GetGoldBtn = nullptr;
  int gold = 0;  // the opened box's gold
  eng::ui::Text* PlayVideoBtnText = nullptr;
  eng::ui::Text* GetGoldBtnText = nullptr;
  eng::ui::Text* PlayVideoBtnDesText = nullptr;
  eng::GameObject* PlayVideoBtnVideoIcon = nullptr;
  eng::ui::Image* GetRewardBoxBackImg = nullptr;
  eng::GameObject* goldrect = nullptr;     // the top bar's gold counter
  eng::GameObject* Celebration = nullptr;  // the stars that burst when a box opens

  static constexpr float kShowSeconds = 0.5f;
  static constexpr float kFillDelaySeconds = 1.0f;
  static constexpr glm::vec2 kCoinStart{0.5f, 109};

  ~GetBoxRewardUI() override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void OnGetGoldClick();
  void OnPlayVideoBtnClick();
  void PlayBoxAnim();
  void PauseBoxAnim();
  void HideAllBoxBtn();
  void ShowLight();
  void Celebrate();

  // Where the dialog is: "closed", "filling" (boxes not yet pickable), "pick", "opening",
  // "opened" (Claim and Double up); for the driver.
  const char* stage() const;
  bool isOpen() const { return open_; }

 private:
  eng::Tween fillDelay_;  // the 1 s wait before the boxes fill
  bool textsSet_ = false;
  bool open_ = false;
};

// Builds "GetBoxRewardBack" under the main menu, closed.
void BuildGetBoxRewardUI(eng::GameObject& mainMenu);
// Asks for every sprite BuildGetBoxRewardUI uses (drawn ahead, see eng::art::preloadSprites).
void AskGetBoxRewardUISprites();
