#pragma once
// The difficulty dialog that starts a new tournament: the player's rank and trophies, a level from
// 1 to 4 that Plus raises no higher than the player's rank, and Start, which draws the tournament
// and opens its screen. Close and the back key close it.
#include <string_view>

#include "core/enums.h"
#include "menu/dialog_ui.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Text;
}

class GameDifficultySelectUI : public DialogUI, public MenuScreen {
 public:
  static inline GameDifficultySelectUI* _instance = nullptr;
  // Kept while the scene lives; limited only when Plus is pressed.
  int levelindex = 1;

  eng::ui::Text* RankText = nullptr;      // "Back/Rank"
  eng::ui::Text* CupCountText = nullptr;  // "Back/CupCount"
  eng::ui::Text* leveltext = nullptr;     // "Back/DifficultyBack/DifficultyText"
  eng::ui::Text* title = nullptr;         // "Back/Title"
  eng::ui::Text* startText = nullptr;     // "Back/StartBtn/Text"

  // Level (1 to 4) and rank names.
  static std::string_view LevelName(int levelindex, bool english);
  static std::string_view RankName(RoleRank rank, bool english);
  // The level after Plus for a player of `rank` (at most the rank's level).
  static int PlusLevel(int levelindex, RoleRank rank);
  static RoleRank RankOfLevel(int levelindex);

  ~GameDifficultySelectUI() override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void OnPlusBtnClick();
  void OnSubBtnClick();
  void OnStartBtnClick();

 protected:
  void OnBackKey() override { Hide(); }

 private:
  bool starting_ = false;
};
