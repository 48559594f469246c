#pragma once
// The tournament's result dialog over its screen: "You Win!" or "You Lose!" with the music paused
// and its sound; OK (or the back key) resumes the music, empties the bracket for the next
// tournament and leaves the tournament screen.
#include "core/enums.h"
#include "menu/dialog_ui.h"

namespace eng::ui {
class Text;
}

class ChampionShipResultUI : public DialogUI {
 public:
  eng::ui::Text* ResultText = nullptr;  // "ChampionShipResultBack/Text"
  eng::ui::Text* OkBtnText = nullptr;   // "ChampionShipResultBack/Button/Text"

  static const char* ResultCaption(ChampionShipsState result, bool english);

  void Awake() override;
  // Opens the dialog for `result` (Win or Lose); a Win advances the WinChampionShip tasks once.
  void UpdateInfo(ChampionShipsState result);
  void OnOKbtnClick();

 protected:
  void OnBackKey() override { OnOKbtnClick(); }
};
