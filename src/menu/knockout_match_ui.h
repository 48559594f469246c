#pragma once
// One name slot of the bracket: a role's name, its games in the slot's stage and its trophies, on
// one of seven backgrounds (empty; lost, left or right; being played, left or right; won, left or
// right), with a border when it is the player in the stage being played.
#include <array>

#include "core/enums.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class ChampionShipsRoleClass;
class ChampionShipsClass;

class KnockoutMatchUI : public eng::Component {
 public:
  eng::ui::Text* RoleName = nullptr;   // "Text"
  eng::ui::Text* RoleScore = nullptr;  // "Score"
  ChampionShipsSchedule type = ChampionShipsSchedule::SixTeen;
  bool left = true;
  eng::GameObject* CupIcon = nullptr;  // "CupIcon"
  eng::ui::Text* CupCount = nullptr;   // "CupIcon/Text"
  eng::ui::Image* BackSprite = nullptr;
  eng::GameObject* border = nullptr;  // "border"
  // The seven backgrounds (KnocketBackSprite of the tournament screen).
  const std::array<eng::ImagePtr, 7>* backs = nullptr;

  void Awake() override;
  // Fills the slot with `roleClass` of the running tournament.
  void UpdateInfo(const ChampionShipsRoleClass& roleClass);
  void UpdateInfo(const ChampionShipsRoleClass& roleClass, const ChampionShipsClass& championship);
  // Empty: no border or cup, background 0, the stage's name.
  void ResetThis();

  // Which of the seven backgrounds: 3/4 while the slot's stage is played, else 5/6 for a winner
  // (more than one game) and 1/2 for a loser; the second of each pair on the right half.
  static int BackIndex(ChampionShipsSchedule now, ChampionShipsSchedule slot, bool left, int score);
  static const char* EmptyName(ChampionShipsSchedule slot);

 private:
  void setBack(int index);
};
