/*
 * Moves the menu between its screens. The four main screens go through switchTo, which hides the
 * one `nowmenu` names, updates `nowmenu` and shows the new one; dialogs and the tournament screen
 * go through showScreen alone and leave `nowmenu` as it is. Awake has to run before any of this,
 * because the screens are found there by path and a null pointer means the screen is absent.
 * Update feeds the back key into HandleBackKey, which decides from the same `nowmenu` whether to
 * go back or ask about quitting.
 */
#include "menu/ui_controller.h"

#include <set>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "menu/confirm_quit_ui.h"
#include "menu/menu_screen.h"
#include "menu/start_game_ui.h"
#include "menu/top_ui.h"
#include "services/mask_ui.h"

UIController* UIController::_instance = nullptr;

namespace {
// The entry and exit of the screen on `o`: its MenuScreen, or the start screen's own.
void showPart(eng::GameObject* o) {
  if (!o) return;
  // An object that carries neither component is left alone, so showScreen then only activates it.
  if (MenuScreen* s = o->getComponent<MenuScreen>())
    s->Show();
  else if (StartGameUI* start = o->getComponent<StartGameUI>())
    start->Show();
}
void hidePart(eng::GameObject* o) {
  if (!o) return;
  if (MenuScreen* s = o->getComponent<MenuScreen>())
    s->Hide();
  else if (StartGameUI* start = o->getComponent<StartGameUI>())
    start->Hide();
}

// Each missing screen is reported once a run, not on every press.
void reportMissing(const char* what) {
  static std::set<std::string> told;
  // insert reports true only for a text not yet in the set, so a second press for the same absent
  // screen logs nothing.
  if (told.insert(what).second) eng::logWarning(std::string("the ") + what + " is not part of this build");
}
}  // namespace

UIController::~UIController() {
  if (_instance == this) _instance = nullptr;
}

void UIController::Awake() {
  _instance = this;
  eng::GameObject& root = gameObject();
  createroleui = root.find("BackImage/CreateRole");
  mainMenu = root.find("BackImage/MainMenu");
  groupUI = root.find("BackImage/MainMenu/Group");
  startgameui = root.find("BackImage/MainMenu/StartMenu");
  if (eng::GameObject* o = root.find("BackImage/MainMenu/Top")) topui = o->getComponent<TopUI>();
  gobackbtn = root.find("BackImage/MainMenu/Top/GoBack");
  attributeMenu = root.find("BackImage/MainMenu/AttributeMenu");
  shopmenu = root.find("BackImage/MainMenu/ShopMenu");
  taskmenu = root.find("BackImage/MainMenu/TaskMenu");
  bottomui = root.find("BackImage/MainMenu/Bottom");
  difficultyselectui = root.find("BackImage/MainMenu/GameDifficultySelect");
  dailyrewardui = root.find("BackImage/MainMenu/DailyReward");
  if (eng::GameObject* o = root.find("BackImage/MainMenu/ConfirmQuitBack"))
    confirmquitui = o->getComponent<ConfirmQuitUI>();
  playvideoforgold = root.find("BackImage/MainMenu/PlayVideoForGold");
  confirmapprateui = root.find("BackImage/MainMenu/ConfirmAppRate");
  getBoxRewardUI = root.find("BackImage/MainMenu/GetBoxRewardBack");
}

void UIController::Update() {
  if (!mainMenu || !mainMenu->activeInHierarchy()) return;
  const eng::Input* input = eng::Input::current();
  if (input && input->backPressed()) HandleBackKey();
}

void UIController::HandleBackKey() {
  const long long frame = engine().time().frameCount();
  if (backKeyFrame_ == frame) return;
  // Recorded before the checks below, so a press they ignore stays spent for the frame, even if
  // the mask drops later in it. The field starts at -1, so frame 0 is not taken for handled.
  backKeyFrame_ = frame;
  // A dialog that closed on this very press has already cleared the flag; it still owned the key.
  if (MaskUI::masking || MaskUI::backKeyTakenFrame == frame) return;
  // The tournament screen reads the key itself (as its Cancel).
  if (groupUI && groupUI->activeSelf()) return;
  if (nowmenu != NOWUIMENU::StartMenu)
    ShowStartMenu();
  else
    ShowConfirmQuit();
}

eng::GameObject* UIController::screenOf(NOWUIMENU menu) const {
  switch (menu) {
    case NOWUIMENU::StartMenu:
      return startgameui;
    case NOWUIMENU::ShopMenu:
      return shopmenu;
    case NOWUIMENU::TaskMenu:
      return taskmenu;
    case NOWUIMENU::AttributeMenu:
      return attributeMenu;
  }
  return nullptr;
}

bool UIController::showScreen(eng::GameObject* screen, const char* what) {
  // Set before the null check, so that lastShown() also names a screen that was asked for but is
  // absent.
  lastShown_ = what;
  if (!screen) {
    reportMissing(what);
    return false;
  }
  screen->setActive(true);
  showPart(screen);
  return true;
}

void UIController::setBackButton(bool visible) {
  if (!gobackbtn) return;
  gobackbtn->setActive(visible);
  // The back button takes the place of the player's badge at the bar's left end.
  if (eng::GameObject* bar = gobackbtn->parent())
    if (eng::GameObject* badge = bar->find("PlayerInfo")) badge->setActive(!visible);
}

void UIController::ShowMainMenu() {
  if (mainMenu) mainMenu->setActive(true);
  if (topui) topui->UpdateInfo(true);
  lastShown_ = "MainMenu";
}

void UIController::ShowCreateNewRole() {
  if (createroleui) createroleui->setActive(true);
  lastShown_ = "CreateNewRole";
}

void UIController::HideNowThisMenu() { hidePart(screenOf(nowmenu)); }

void UIController::switchTo(NOWUIMENU menu) {
  eng::GameObject* target = screenOf(menu);
  // Checked before anything changes; otherwise the current screen would leave with nothing to
  // replace it.
  if (!target) {
    reportMissing(std::string(enumName(menu)).c_str());
    return;
  }
  // Has to come before `nowmenu` changes, as it hides the screen that `nowmenu` names. Going from
  // the shop to the tasks, `shopmenu` gets its Hide, then `nowmenu` becomes TaskMenu and
  // `taskmenu` is shown. The old object is not deactivated here: TaskMenuUI, for one, does that
  // itself when its slide out ends.
  HideNowThisMenu();
  setBackButton(menu != NOWUIMENU::StartMenu);
  nowmenu = menu;
  // The temporary string lives until the call returns, and showScreen copies the text into
  // `lastShown_`.
  showScreen(target, std::string(enumName(menu)).c_str());
}

void UIController::ShowStartMenu() {
  switchTo(NOWUIMENU::StartMenu);
  // The bottom bar's highlighted tabs go with the sub-screen they marked.
  if (bottomui)
    for (const char* tab :
         {"BottombarBack/ShopButtonSelect", "BottombarBack/TaskButtonSelect", "BottombarBack/AttributeButtonSelect"})
      if (eng::GameObject* o = bottomui->find(tab)) o->setActive(false);
}

void UIController::ShowShopMenu() { switchTo(NOWUIMENU::ShopMenu); }
void UIController::ShowTaskMenu() { switchTo(NOWUIMENU::TaskMenu); }
void UIController::ShowAttributeMenu() { switchTo(NOWUIMENU::AttributeMenu); }

void UIController::ShowChampionGroupUI() {
  if (!groupUI) {
    // Without the screen the menu stays as it is rather than losing its start screen and bars.
    lastShown_ = "ChampionGroup";
    reportMissing("tournament screen");
    return;
  }
  // The start screen and bars are switched off directly, with no Hide, and `nowmenu` keeps its
  // value; HandleBackKey therefore checks `groupUI` itself.
  if (startgameui) startgameui->setActive(false);
  if (bottomui) bottomui->setActive(false);
  // Switching the bar off runs TopUI::OnDisable, which writes the final number of a gold count
  // still running.
  if (topui) topui->gameObject().setActive(false);
  showScreen(groupUI, "ChampionGroup");
}

void UIController::HideChampionGroupUI() {
  if (topui) topui->gameObject().setActive(true);
  if (groupUI) groupUI->setActive(false);
  if (bottomui) bottomui->setActive(true);
  showScreen(startgameui, "StartMenu");
}

void UIController::ShowDifficultySelectUI() { showScreen(difficultyselectui, "GameDifficultySelect"); }

void UIController::HideDifficultySelectUI() {
  // Closed by deactivation alone, without a call to the screen's Hide.
  if (difficultyselectui) difficultyselectui->setActive(false);
}

void UIController::ShowConfirmQuit() {
  if (!confirmquitui) {
    lastShown_ = "ConfirmQuit";
    reportMissing("quit dialog");
    return;
  }
  showScreen(&confirmquitui->gameObject(), "ConfirmQuit");
}

void UIController::ShowPlayVideoForGold() { showScreen(playvideoforgold, "PlayVideoForGold"); }
void UIController::ShowConfirmAppRateUI() { showScreen(confirmapprateui, "ConfirmAppRate"); }
void UIController::ShowGetBoxRewardUI() { showScreen(getBoxRewardUI, "GetBoxReward"); }
