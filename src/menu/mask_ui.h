#pragma once
// The process-wide modal flags, and the menu scene's input blocker that a screen raises over
// everything while it animates.
#include "engine/scene/component.h"

class MaskUI : public eng::Component {
 public:
  // A modal dialog, banner or countdown is open or animating: back-key handlers ignore the key.
  static bool masking;
  // The player left the match through the pause dialog's Exit.
  static bool pausebool;
  static MaskUI* _instance;

  ~MaskUI() override;
  void Awake() override;
  void Show();
  void Hide();
};
