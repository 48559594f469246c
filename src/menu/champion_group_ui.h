#pragma once
// The tournament screen: the eight group tables or the bracket of sixteen, the stage's title, a
// toggle between the two views, Start/Continue into the player's next match (with the VS preview)
// and Cancel back to the start screen. The first time it shows a finished tournament it shows the
// result, ends the tournament and saves the profile.
#include <array>
#include <string>
#include <vector>

#include "championship/champion_ships_match.h"
#include "core/enums.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "menu/group_ui.h"
#include "menu/knockout_match_ui.h"
#include "menu/menu_screen.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class ChampionShipsClass;
class ChampionShipResultUI;

class ChampionGroupUI : public eng::Component, public MenuScreen {
 public:
  static inline ChampionGroupUI* _instance = nullptr;

  std::array<GroupUI*, 8> Groups{};
  eng::ui::Text* TitleText = nullptr;
  eng::ui::Button* KnockoutOrGroup = nullptr;
  eng::ui::Image* kogbtnimage = nullptr;
  eng::ui::Text* kogbtntext = nullptr;  // the toggle's caption, which names the view it offers
  ChampionShipsSchedule nowui = ChampionShipsSchedule::GroupMatch;
  eng::GameObject* groupmatchobject = nullptr;
  eng::GameObject* Knockoutmatchobject = nullptr;
  std::array<KnockoutMatchUI*, 30> knockoutmatchs{};
  ChampionShipResultUI* csresultui = nullptr;
  eng::ImagePtr KnocketBtnSprite;  // the toggle offering the bracket
  eng::ImagePtr GroupBtnSprite;    // the toggle offering the groups
  std::array<eng::ImagePtr, 7> KnocketBackSprite{};
  std::array<eng::GameObject*, 6> UIAdaptTrans{};
  std::array<eng::ui::Text*, 2> finaltext{};
  std::array<eng::ImagePtr, 2> btnimages_cn{};  // 0 offers the groups, 1 the bracket
  std::array<eng::ImagePtr, 2> btnimages_en{};
  eng::ui::Text* continuetext = nullptr;

  // Titles, the same in both languages.
  static std::string GroupTitle(int groupround);
  static const char* StageTitle(ChampionShipsSchedule stage);
  // The wide layout applies from width / height 2.0 up.
  static bool WideLayout(int width, int height);

  ~ChampionGroupUI() override;
  void Awake() override;
  void Update() override;
  // The running tournament (nowChampionShip), if any.
  void Show() override;
  void Show(ChampionShipsClass& championship);
  void ShowGroup();
  void ShowKnockOut();
  void OnKnockoutBtnClick();
  void OnContinueBtnClick();
  void OnCancerBtnClick();
  void UpdateEightUI(const ChampionShipsClass& championship);
  void UpdateFourUI(const ChampionShipsClass& championship);
  void UpdateTwoUI(const ChampionShipsClass& championship);
  void UpdateFinalUI(const ChampionShipsClass& championship);
  void ShowChampionShipResultUI(ChampionShipsState result);
  void UIAdapt();

 private:
  void create(const ChampionShipsClass& championship);
  void fillSlots(const ChampionShipsClass& championship, std::size_t first, const std::vector<ChampionShipsMatch>& ms);
  bool created_ = false;
  bool adapted_ = false;
};

// Builds "Group" under the main menu (hidden): the title, the eight tables, the bracket of 30
// slots, the buttons, the result dialog and the ChampionGroupUI component.
void BuildChampionGroupUI(eng::GameObject& mainMenu);
// Builds "GameDifficultySelect" under the main menu (hidden) with its component.
void BuildGameDifficultySelectUI(eng::GameObject& mainMenu);
// Asks for every picture the two builders above draw, so they can be drawn ahead.
void AskChampionshipScreenSprites();
