#pragma once
// The outcome panel: the games score, what the match paid, and the way back to the menu or on to
// the next match in the same scene.
#include <vector>

#include "core/enums.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "match/rules/reward_rules.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class RewardMenuUI : public eng::Component {
 public:
  eng::ui::Text* PlayerScore = nullptr;      // "RewardMenuBack/Title/PlayerScore"
  eng::ui::Text* CompuerScore = nullptr;     // "RewardMenuBack/Title/ComputerScore"
  eng::ui::Text* GoldText = nullptr;         // "RewardMenuBack/Gold/Text"
  eng::ui::Text* ExpText = nullptr;          // "RewardMenuBack/XP/Text"
  eng::ui::Text* ChampionText = nullptr;     // "RewardMenuBack/Cup/Text"
  std::vector<eng::ui::Image*> Images;       // 0: the outcome title
  std::vector<eng::ImagePtr> btnsprites_cn;  // 1 win, 2 lose
  std::vector<eng::ImagePtr> btnsprites_en;
  eng::GameObject* recttrans = nullptr;  // "RewardMenuBack"
  eng::ui::Image* imageback = nullptr;
  eng::ui::Text* backbtntext = nullptr;
  eng::ui::Text* nextbtntext = nullptr;
  eng::ui::Text* titletext = nullptr;  // the words on the title picture
  eng::Tween tweener;
  GameOverModel winorloseTemp = GameOverModel::Win;

  void Awake() override;

  void Show(GameOverModel winorlose);
  void GetRewardAndUpdate(int gold, int xp, int cup);
  void OnOkBtnClick();
  void OnNextOneBtnClick();

  // What the last Show paid.
  const Reward& lastReward() const { return lastReward_; }
  // OK or Next has been pressed: the panel is on its way out (Next folds it for 0.5 s, OK loads
  // the menu) and takes no more presses, from a finger or the back key. Show opens it again.
  bool leaving() const { return leaving_; }

 private:
  void OnOpened();
  void ReturnToMenu();
  bool Championship() const;
  eng::Tween fadeTween_;
  Reward lastReward_;
  bool leaving_ = false;
};
