#pragma once
// The role shown in the menu scene. This first cut keeps the equipment bonus totals of the
// player's profile up to date; the dressed 3D role joins it with the role models.
#include "engine/scene/component.h"

class RoleInfoClass;

class RoleFeature : public eng::Component {
 public:
  static RoleFeature* _instance;
  ~RoleFeature() override;
  void Awake() override;
  // Recomputes the bonus sums of the equipped cloth, racket and hair.
  void UpdateInfo();
  static void SumEquipBonuses(RoleInfoClass& role);
};
