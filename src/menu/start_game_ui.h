#pragma once
// The start screen's way into a match: the battle button (a random opponent of the player's
// rank, then the VS preview) and the practice button.
#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class Engine;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng
class RoleInfoClass;

class StartGameUI : public eng::Component {
 public:
  static StartGameUI* _instance;

  eng::ui::Button* BattleGameBtn = nullptr;
  eng::ui::Button* PracticeGameBtn = nullptr;
  eng::GameObject* trans = nullptr;  // the screen's own rectangle
  eng::Tween tween;
  std::array<eng::ui::Text*, 2> texts{};  // 0 the battle caption, 1 the practice caption
  eng::ui::Image* Traing_img = nullptr;
  // The championship button and its in-progress marker ("ChampionshipsGameBtn/ING").
  eng::ui::Button* ChampionshipsGameBtn = nullptr;
  eng::GameObject* championising = nullptr;
  eng::ui::Text* championshipText = nullptr;

  // The VS preview (under the main menu, so a tournament match can show it too).
  eng::GameObject* vsbackimage = nullptr;
  eng::GameObject* vsimage = nullptr;
  eng::GameObject* startbutton = nullptr;
  eng::GameObject* playervsinfoimage = nullptr;
  eng::GameObject* enemyvsinfoimage = nullptr;
  // The portrait cameras of the two panels (each draws its role's head into the panel's picture).
  eng::GameObject* playercamera = nullptr;
  eng::GameObject* enemycamera = nullptr;
  std::array<eng::ui::Text*, 5> playervsinfotexts{};  // 0 name, 1 stamina, 2 skill, 3 speed, 4 trophies
  std::array<eng::ui::Text*, 5> enemyinfotexts{};

  // The login calendar's button with its can-sign marker, and the reward chest's button with its
  // countdown (`timego`, text `timer`) and its chest-ready marker (`cangetreward`, pulsing by the
  // looping "BoxTimer" animation).
  eng::ui::Button* DailyLogin = nullptr;
  eng::ui::Button* RewardBox = nullptr;
  eng::GameObject* ifsignicongo = nullptr;  // "DailyLogin/cansign"
  eng::GameObject* timego = nullptr;
  eng::ui::Text* timer = nullptr;
  eng::GameObject* cangetreward = nullptr;

  ~StartGameUI() override;
  void Awake() override;
  void Start() override;

  void Show();
  void Hide();
  void ShowVsMenu();
  void UpdateVsInfoText();
  void OnBattleGameBtnClick();
  void OnPracticeGameBtnClick();
  // The difficulty dialog when no tournament runs, else the running tournament's screen.
  void OnChampionshipsGameBtnClick();
  void OnStartBtnClick();
  void UIAdapt();
  void Update() override;
  // The can-sign marker: shown exactly while today's date differs from "LastSignDay".
  void HideOrShowIfSign();
  // The chest button: opens the chest only while it is ready.
  void OnGetBoxBtnClick();
  void OnDailyLoginBtnClick();
  // The chest markers as the timer stands (GameTimer::UpdateCanGetRewardActive).
  void UpdateCanGetRewardActive();

  // "00:MM:SS" of the chest countdown (seconds truncated), "00:00:00" while the chest is ready.
  static std::string CountdownText(bool ready, int min, float second);

  bool vsShowing() const { return vsShowing_; }

  // A preview panel's five texts: name, the three derived stats with their labels, trophies.
  static std::array<std::string, 5> VsInfoTexts(const RoleInfoClass& role, bool english);

 private:
  void SetWin(bool on);
  void WireRewards();
  void AdaptRewards(bool wide);
  // Before the first frame: the tutorial offer while it is due, else the calendar on a new day.
  void OpenStartDialogs();
  void LoadBattle();
  bool vsShowing_ = false;
  bool loading_ = false;
};

// Builds "StartMenu" under the main menu with its battle and practice buttons, the VS preview
// beside it, and the StartGameUI component.
void BuildStartGameUI(eng::Engine& engine, eng::GameObject& mainMenu);
// Asks for every sprite BuildStartGameUI uses (for drawing them ahead, see eng::art::preloadSprites).
void AskStartGameUISprites();
// Adds the login calendar's and the reward chest's buttons to the start screen (before it wakes).
void BuildStartScreenRewards(eng::GameObject& startScreen);
void AskStartScreenRewardsSprites();
