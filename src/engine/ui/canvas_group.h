#pragma once
// Settings shared by a whole subtree: its alpha multiplies every graphic below, `interactable`
// off disables every button and field below, `blocksRaycasts` off lets pointer hits pass through
// the subtree to whatever lies underneath.
#include "engine/scene/component.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one do not apply to its subtree.
  bool ignoreParentGroups = false;

  // The product of the enabled groups' alphas on `obj` and its ancestors.
  static float effectiveAlpha(const GameObject& obj);
  static bool effectiveInteractable(const GameObject& obj);
  static bool effectiveBlocksRaycasts(const GameObject& obj);
};

}  // namespace eng::ui
