#pragma once
// The opponent's HUD panel: stamina bar, skill meter (26 units, drains 2/s) and skill icon.
//   <panel>  "EnduranceBarBack/EnduranceBar", "SkillBarBack/SkillBar", "EnemySkillIcon"
#include "match/hud/role_state_panel.h"

class EnemyStateUI : public RoleStatePanel {
 public:
  static inline EnemyStateUI* _instance = nullptr;

  EnemyStateUI() : RoleStatePanel(SkillMeterOwner::Enemy) {}
  ~EnemyStateUI() override;
  void Awake() override;

  // += value (not halved) while charging.
  void AddSkillprogress(float value);

 protected:
  const char* iconName() const override { return "EnemySkillIcon"; }
  void Stamina(float& endurance, float& maximum, bool& tired) const override;
  void SetMoveSpeed(float v) override;
};
