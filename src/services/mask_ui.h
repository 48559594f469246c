#pragma once
// The process-wide modal flags, and the menu scene's input blocker that a screen raises over
// everything while it animates.
#include "engine/scene/component.h"

class MaskUI : public eng::Component {
 public:
  // A modal dialog, banner or countdown is open or animating: back-key handlers ignore the key.
  static bool masking;
  // The frame whose back key a modal dialog took (it may have closed on it and cleared
  // `masking` already); the menu's own back-key handling leaves that press alone.
  static long long backKeyTakenFrame;
  // The player left the match through the pause dialog's Exit.
  static bool pausebool;
  static MaskUI* _instance;

  ~MaskUI() override;
  void Awake() override;
  void Show();
  void Hide();
};
