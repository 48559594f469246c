#pragma once
// One role's HUD panel: its stamina bar, its skill meter with the skill icon, and the halos the
// ready skill shows on the role's model. PlayerStateUI and EnemyStateUI differ only in the
// meter's size and drain, whose record and speed they touch, and the icon's name.
#include "core/enums.h"
#include "engine/scene/component.h"
#include "match/rules/skill_meter.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
}
}  // namespace eng
class Skill;

class RoleStatePanel : public eng::Component {
 public:
  eng::ui::Image* EnduranceBar = nullptr;  // "EnduranceBarBack/EnduranceBar"
  eng::ui::Image* SkillBar = nullptr;      // "SkillBarBack/SkillBar"
  Skill* skill = nullptr;                  // the role's special skill
  bool active = true;                      // the meters run; false once the match is over
  eng::ui::Image* SkillImage = nullptr;    // the skill icon
  eng::GameObject* foothalo1 = nullptr;    // halos on the role's model (scene-set)
  eng::GameObject* foothalo2 = nullptr;
  eng::GameObject* rackethalo = nullptr;

  SkillModel skillmodel() const { return meter_.skillmodel(); }
  float skillprogress() const { return meter_.skillprogress(); }
  float maxskillprogress() const { return meter_.maxskillprogress(); }
  int skillId() const;

  void Awake() override;
  void Update() override;

  void ChangeModel(SkillModel to);
  void UpdateEnduranceBar();
  // The icon from the skill sprite table, keyed by the skill's id.
  void UpdateSkill();

 protected:
  explicit RoleStatePanel(SkillMeterOwner owner) : meter_(owner) {}
  virtual const char* iconName() const = 0;
  // The role's stamina, its maximum and whether it is tired, for the bar.
  virtual void Stamina(float& endurance, float& maximum, bool& tired) const = 0;
  // The role's base speed while the speed skill is ready or after.
  virtual void SetMoveSpeed(float v) = 0;
  // A serve is awaited or held: the meters stand still.
  static bool ServeWaiting();

  SkillMeter meter_;
};
