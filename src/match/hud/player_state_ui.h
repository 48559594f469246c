#pragma once
// The player's HUD panel: stamina bar, skill meter (30 units, drains 1.5/s) and skill icon.
//   <panel>  "EnduranceBarBack/EnduranceBar", "SkillBarBack/SkillBar", "PlayerSkillIcon"
#include "match/hud/role_state_panel.h"

class PlayerStateUI : public RoleStatePanel {
 public:
  static inline PlayerStateUI* _instance = nullptr;

  PlayerStateUI() : RoleStatePanel(SkillMeterOwner::Player) {}
  ~PlayerStateUI() override;
  void Awake() override;
  void Start() override;

  // += value x 0.5 while charging.
  void AddSkillprogress(float value);
  // Switches when full (to ready) or empty (to charging).
  void CanChangeModel();

 protected:
  const char* iconName() const override { return "PlayerSkillIcon"; }
  void Stamina(float& endurance, float& maximum, bool& tired) const override;
  void SetMoveSpeed(float v) override;
};
