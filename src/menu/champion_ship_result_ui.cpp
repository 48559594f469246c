/*
 * Shows the outcome of the tournament over its screen and clears that screen away afterwards.
 * Awake looks its parts up by path, so the paths must match the names given in
 * BuildChampionGroupUI. UpdateInfo pauses the music, fills the text and opens the dialog;
 * OnOKbtnClick undoes this in turn, then resets the bracket and hides the tournament screen. The
 * music pause is shared between these two methods, so a change to one needs the other.
 */
#include "menu/champion_ship_result_ui.h"

#include "core/main_menu_player_info.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/champion_group_ui.h"
#include "menu/ui_controller.h"
#include "save/tools_class.h"
#include "services/bgm_controller.h"
#include "services/sound_effect_controller.h"

// Any state other than Win gets the losing caption.
const char* ChampionShipResultUI::ResultCaption(ChampionShipsState result, bool english) {
  if (result == ChampionShipsState::Win) return english ? "You Win!" : "你取得了胜利!";
  return english ? "You Lose!" : "你被淘汰了!";
}

void ChampionShipResultUI::Awake() {
  eng::GameObject& root = gameObject();
  recttrans = root.find("ChampionShipResultBack");
  imageback = root.getComponent<eng::ui::Image>();
  openAlpha = 0.6f;
  if (eng::GameObject* o = root.find("ChampionShipResultBack/Text")) ResultText = o->getComponent<eng::ui::Text>();
  if (eng::GameObject* o = root.find("ChampionShipResultBack/Button/Text"))
    OkBtnText = o->getComponent<eng::ui::Text>();
  if (eng::GameObject* o = root.find("ChampionShipResultBack/Button"))
    if (auto* b = o->getComponent<eng::ui::Button>())
      b->onClick.addListener([this] {
        SoundEffectController::Play(1);
        OnOKbtnClick();
      });
  // The label is written once, on waking, so its language is the one in force at that moment.
  if (OkBtnText) {
    const bool english = OrvKit::IFEnglish();
    OkBtnText->text = english ? "OK" : "确定";
    if (english) ToolsClass::ChangeToEn(*OkBtnText);
  }
}

void ChampionShipResultUI::UpdateInfo(ChampionShipsState result) {
  // Active first: the dialog is built hidden and finds its texts when it first wakes.
  gameObject().setActive(true);
  if (BgmController::_instance && BgmController::_instance->bgm) BgmController::_instance->bgm->pause();
  const bool english = OrvKit::IFEnglish();
  if (ResultText) {
    ResultText->text = ResultCaption(result, english);
    if (english) ToolsClass::ChangeToEn(*ResultText);
  }
  if (result == ChampionShipsState::Win) {
    SoundEffectController::Play(7);
    if (const auto& p = MainMenuPlayerInfo::playerinfo) p->GetTaskCount(TaskType::WinChampionShip, 1);
  } else {
    SoundEffectController::Play(3);
  }
  OpenDialog();
}

void ChampionShipResultUI::OnOKbtnClick() {
  // The button and the back key both end here; without this check either could reset the bracket
  // while the dialog is not open.
  if (!isOpen()) return;
  if (BgmController::_instance && BgmController::_instance->bgm) BgmController::_instance->bgm->unPause();
  CloseNow();
  if (ChampionGroupUI* screen = ChampionGroupUI::_instance) {
    screen->ShowKnockOut();
    // Empty places in the slot list are skipped. The table view is shown last, so the screen is
    // left on it.
    for (KnockoutMatchUI* slot : screen->knockoutmatchs)
      if (slot) slot->ResetThis();
    screen->ShowGroup();
  }
  if (UIController::_instance) UIController::_instance->HideChampionGroupUI();
}
