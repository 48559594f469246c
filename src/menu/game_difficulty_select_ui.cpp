/*
 * Lets the player pick a tournament level and start it. Awake finds the child objects by path and
 * wires the buttons; Plus and Sub then change `levelindex` and call Show, which rewrites the texts
 * from it and the current player. Start closes the dialog, draws the tournament for the level's
 * rank and then opens the group screen. Levels count from 1 and rank values from 0, and the static
 * helpers convert between them.
 */
#include "menu/game_difficulty_select_ui.h"

#include <algorithm>

#include "championship/champion_ships_class.h"
#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/ui_controller.h"
#include "save/tools_class.h"
#include "services/sound_effect_controller.h"

// Out-of-range levels take the nearest name: 0 reads as level 1, 7 as level 4. The views point at
// string literals, so they stay valid.
std::string_view GameDifficultySelectUI::LevelName(int levelindex, bool english) {
  switch (std::clamp(levelindex, 1, 4)) {
    case 1:
      return english ? "Novice" : "新手";
    case 2:
      return english ? "Amateur" : "业余";
    case 3:
      return english ? "Master" : "高手";
    default:
      return english ? "Pro" : "专家";
  }
}

std::string_view GameDifficultySelectUI::RankName(RoleRank rank, bool english) {
  return LevelName(static_cast<int>(rank) + 1, english);
}

// A rank of value 2 allows level 3, so repeated presses go 1, 2, 3, 3. A level above the limit is
// brought down to it: 4 becomes 3.
int GameDifficultySelectUI::PlusLevel(int levelindex, RoleRank rank) {
  return std::min(levelindex + 1, static_cast<int>(rank) + 1);
}

// Level 1 gives rank value 0 and level 4 gives 3; other levels are clamped first, so the cast
// stays within those four values.
RoleRank GameDifficultySelectUI::RankOfLevel(int levelindex) {
  return static_cast<RoleRank>(std::clamp(levelindex, 1, 4) - 1);
}

GameDifficultySelectUI::~GameDifficultySelectUI() {
  if (_instance == this) _instance = nullptr;
}

void GameDifficultySelectUI::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  recttrans = root.find("Back");
  imageback = root.getComponent<eng::ui::Image>();
  auto text = [&](const char* path) {
    eng::GameObject* o = root.find(path);
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
  };
  RankText = text("Back/Rank");
  CupCountText = text("Back/CupCount");
  leveltext = text("Back/DifficultyBack/DifficultyText");
  title = text("Back/Title");
  startText = text("Back/StartBtn/Text");
  auto wire = [&](const char* path, auto fn) {
    if (eng::GameObject* o = root.find(path))
      if (auto* b = o->getComponent<eng::ui::Button>()) b->onClick.addListener(fn);
  };
  wire("Back/Close", [this] {
    SoundEffectController::Play(1);
    Hide();
  });
  wire("Back/StartBtn", [this] { OnStartBtnClick(); });
  wire("Back/Plus", [this] { OnPlusBtnClick(); });
  wire("Back/Sub", [this] { OnSubBtnClick(); });
  const bool english = OrvKit::IFEnglish();
  if (startText) {
    startText->text = english ? "Start" : "开始";
    if (english) ToolsClass::ChangeToEn(*startText);
  }
  for (const char* path : {"Back/RankLabel", "Back/CupLabel", "Back/DifficultyLabel"})
    if (eng::ui::Text* t = text(path); t && english) ToolsClass::ChangeToEn(*t);
  if (eng::ui::Text* t = text("Back/RankLabel")) t->text = english ? "Your rank" : "当前段位";
  if (eng::ui::Text* t = text("Back/CupLabel")) t->text = english ? "Trophies" : "奖杯";
  if (eng::ui::Text* t = text("Back/DifficultyLabel")) t->text = english ? "Difficulty" : "难度";
}

// Also the refresh after Plus and Sub: the isOpen test keeps the opening animation from starting
// again on each press. Without a player it shows Rank1 and 0 trophies. Clearing `starting_` arms
// Start again.
void GameDifficultySelectUI::Show() {
  starting_ = false;
  if (!isOpen()) OpenDialog();
  const bool english = OrvKit::IFEnglish();
  const RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  const RoleRank rank = p ? p->rank() : RoleRank::Rank1;
  if (title) title->text = english ? "Select Difficulty" : "难度选择";
  if (RankText) {
    RankText->text = std::string(RankName(rank, english));
    if (english) ToolsClass::ChangeToEn(*RankText);
  }
  if (leveltext) {
    leveltext->text = std::string(LevelName(levelindex, english));
    if (english) ToolsClass::ChangeToEn(*leveltext);
  }
  if (CupCountText) CupCountText->text = std::to_string(p ? p->Trophy : 0);
}

void GameDifficultySelectUI::Hide() { CloseDialog(); }

void GameDifficultySelectUI::OnPlusBtnClick() {
  SoundEffectController::Play(1);
  const RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  levelindex = PlusLevel(levelindex, p ? p->rank() : RoleRank::Rank1);
  Show();
}

void GameDifficultySelectUI::OnSubBtnClick() {
  SoundEffectController::Play(1);
  levelindex = std::max(levelindex - 1, 1);
  Show();
}

void GameDifficultySelectUI::OnStartBtnClick() {
  // One press draws one tournament, however fast the second one comes.
  if (starting_ || !isOpen()) return;
  starting_ = true;
  SoundEffectController::Play(1);
  // Closes without the animation, so the dialog is already inactive when the tournament screen
  // opens.
  CloseNow();
  StartMenuSceneController* menu = StartMenuSceneController::_instance;
  // New takes a name list even when no menu scene is registered; it then gets this empty one.
  std::vector<std::string> spare;
  ChampionShipsClass::New(RankOfLevel(levelindex), menu ? menu->namelist : spare);
  if (UIController::_instance) UIController::_instance->ShowChampionGroupUI();
}
