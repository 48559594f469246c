#pragma once
// The on-screen controls of the match: the two move buttons and the three stroke buttons under
// "UI/PlayerControllerUI", and the keys and pad that press the same buttons.
//
//   UI/PlayerControllerUI
//     MoveBack      MoveButton Back      (left thumb; keys Left / A, pad left)
//     MoveForward   MoveButton Forward   (keys Right / D, pad right)
//     LightHitBtn   HitButton LightHit   (key J, pad X)
//     HardHitBtn    HitButton HardHit    (key K, pad A)
//     JumpHitBtn    HitButton JumpHit    (keys L / Space, pad Y)
#include <array>

#include "engine/scene/component.h"

namespace eng {
class GameObject;
}
class HitButton;
class MoveButton;

class PlayerControllerUI : public eng::Component {
 public:
  static inline PlayerControllerUI* _instance = nullptr;

  MoveButton* back = nullptr;
  MoveButton* forward = nullptr;
  std::array<HitButton*, 3> hitbuttons{};  // light, hard, jump

  ~PlayerControllerUI() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Builds the panel with its buttons under the HUD canvas root.
  static PlayerControllerUI& Build(eng::GameObject& uiRoot);

  HitButton* ButtonFor(int hittype) const;

  // The keys and the pad act on a control only where a finger on it would: true when a press at
  // the button's centre reaches it (always, with no UI to cover it).
  static bool KeysReach(const eng::Component* button);
  // The "Horizontal" axis (keys and stick) with the direction whose move button is covered
  // dropped to 0.
  float ReachableAxis(float axis) const;

 private:
  int heldKeys_ = 0;  // which move button the keys hold: -1 back, +1 forward, 0 none
  // The keys' names under the buttons show only once a key has been used, and go again when a
  // finger touches the screen.
  void ShowKeyHints(bool on);
  bool keyHints_ = true;
};
