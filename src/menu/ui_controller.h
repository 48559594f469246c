#pragma once
// Navigation of the menu scene: it holds every menu screen and dialog, found by object path below
// its own object at creation, remembers which of the four main screens is current, and opens and
// closes screens for buttons, keys and the scene's start-up.
//
// A screen is an object with a MenuScreen component on it (Show / Hide; the start screen's
// StartGameUI has its own pair, used the same way); to activate and show a
// screen is to make its object active, then call its Show. A screen whose object is not in the
// scene (its feature is not part of this build) is skipped with a warning, and the operation
// changes nothing else.
#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"

class ConfirmQuitUI;
class TopUI;

class UIController : public eng::Component {
 public:
  static UIController* _instance;
  ~UIController() override;

  // The current main screen.
  NOWUIMENU nowmenu = NOWUIMENU::StartMenu;

  // Looked up at creation below this object.
  eng::GameObject* createroleui = nullptr;        // "BackImage/CreateRole"
  eng::GameObject* mainMenu = nullptr;            // "BackImage/MainMenu"
  eng::GameObject* groupUI = nullptr;             // "BackImage/MainMenu/Group"
  eng::GameObject* startgameui = nullptr;         // "BackImage/MainMenu/StartMenu"
  TopUI* topui = nullptr;                         // "BackImage/MainMenu/Top"
  eng::GameObject* gobackbtn = nullptr;           // "BackImage/MainMenu/Top/GoBack"
  eng::GameObject* attributeMenu = nullptr;       // "BackImage/MainMenu/AttributeMenu"
  eng::GameObject* shopmenu = nullptr;            // "BackImage/MainMenu/ShopMenu"
  eng::GameObject* taskmenu = nullptr;            // "BackImage/MainMenu/TaskMenu"
  eng::GameObject* bottomui = nullptr;            // "BackImage/MainMenu/Bottom"
  eng::GameObject* difficultyselectui = nullptr;  // "BackImage/MainMenu/GameDifficultySelect"
  eng::GameObject* dailyrewardui = nullptr;       // "BackImage/MainMenu/DailyReward"
  ConfirmQuitUI* confirmquitui = nullptr;         // "BackImage/MainMenu/ConfirmQuitBack"
  eng::GameObject* playvideoforgold = nullptr;    // "BackImage/MainMenu/PlayVideoForGold"
  eng::GameObject* confirmapprateui = nullptr;    // "BackImage/MainMenu/ConfirmAppRate"
  eng::GameObject* getBoxRewardUI = nullptr;      // "BackImage/MainMenu/GetBoxRewardBack"

  void Awake() override;
  // The back key of the main menu, once a frame while the main menu is up.
  void Update() override;

  // Activates the main menu and refreshes the top bar at once (silently the first time).
  void ShowMainMenu();
  void ShowCreateNewRole();
  // The four main screens: the current one starts its exit, the back button shows for a
  // sub-screen and hides for the start screen, `nowmenu` follows, the new screen is shown.
  void ShowStartMenu();
  void ShowShopMenu();
  void ShowTaskMenu();
  void ShowAttributeMenu();
  // Calls Hide of the screen `nowmenu` names.
  void HideNowThisMenu();
  // The tournament screen replaces the start screen and both bars; `nowmenu` stays.
  void ShowChampionGroupUI();
  void HideChampionGroupUI();
  void ShowDifficultySelectUI();
  void HideDifficultySelectUI();
  void ShowConfirmQuit();
  void ShowPlayVideoForGold();
  void ShowConfirmAppRateUI();
  void ShowGetBoxRewardUI();

  // The back key on the main menu: nothing while a modal dialog holds MaskUI::masking (or one
  // took this frame's key); on a sub-screen back to the start screen; on the start screen the
  // quit dialog. One press is handled once, however many callers ask in its frame.
  void HandleBackKey();

  // The last screen asked for (opened, or absent from this build), for the driver and tests.
  const std::string& lastShown() const { return lastShown_; }
  // The object of the main screen `menu` names (null when absent).
  eng::GameObject* screenOf(NOWUIMENU menu) const;

 private:
  // Activates `screen` and calls its Show; false (and a warning) when the screen is absent.
  bool showScreen(eng::GameObject* screen, const char* what);
  void switchTo(NOWUIMENU menu);
  void setBackButton(bool visible);
  std::string lastShown_;
  long long backKeyFrame_ = -1;
};
