#pragma once
// What every modal dialog of the menu shares: its body (`recttrans`) grows to full size while its
// own full-screen background (`imageback`) fades in to a partial alpha, and both go back before
// the dialog deactivates itself. The background takes every pointer hit, so nothing behind an
// open dialog can be pressed. While open the dialog holds MaskUI::masking, so the menu's own
// back-key handling leaves the key to it; a dialog that is closing no longer reads the key.
#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Image;
}

class DialogUI : public eng::Component {
 public:
  eng::GameObject* recttrans = nullptr;  // the body that scales
  eng::ui::Image* imageback = nullptr;   // the full-screen background that fades
  eng::Tween tweener;                    // the body's running scale
  eng::Tween fader;                      // the background's running fade

  // Open: the body's full scale (1, or 0.8 on wide screens) and the background's alpha.
  float openAlpha = 0.3f;
  float openSeconds = 0.2f;
  float closeSeconds = 0.2f;

  // Between the start of an opening and the start of a closing.
  bool isOpen() const { return open_; }

  // Reads the back key each frame while open.
  void Update() override;

 protected:
  // Sets masking, then grows the body and fades the background in.
  void OpenDialog();
  // Clears masking, fades the background out and shrinks the body; deactivates the dialog (then
  // runs `after`) when the shrinking ends.
  void CloseDialog(std::function<void()> after = {});
  // Clears masking and deactivates the dialog at once, without the closing animation.
  void CloseNow();
  // The back key while the dialog is open.
  virtual void OnBackKey() {}

 private:
  void killTweens();
  bool open_ = false;
};
