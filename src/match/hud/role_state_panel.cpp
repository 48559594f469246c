/*
 * Drives one role's stamina bar, skill bar, skill icon and skill effects. The meter holds the
 * charge and the current model; Update advances it, and ChangeModel applies the halos, move speed
 * and icon colour that the meter returns for a switch. Derived panels supply the icon's name, the
 * stamina source and where the speed is written.
 */
#include "match/hud/role_state_panel.h"

#include <cmath>

#include "core/skill.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "match/enemy_ai.h"
#include "match/match_common.h"
#include "match/player_info.h"
#include "services/sprite_manager.h"

namespace {
eng::ui::Image* imageAt(eng::GameObject& root, const char* path) {
  eng::GameObject* o = root.find(path);
  return o ? o->getComponent<eng::ui::Image>() : nullptr;
}
void show(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

int RoleStatePanel::skillId() const { return skill ? skill->id : 0; }

void RoleStatePanel::Awake() {
  EnduranceBar = imageAt(gameObject(), "EnduranceBarBack/EnduranceBar");
  SkillBar = imageAt(gameObject(), "SkillBarBack/SkillBar");
  SkillImage = imageAt(gameObject(), iconName());
  if (SkillBar) SkillBar->fillAmount = meter_.barFill();
}

// True while either side has a serve pending; an enemy that is inactive in the scene does not
// count.
bool RoleStatePanel::ServeWaiting() {
  const EnemyAI* ai = EnemyAI::enemy;
  const bool enemyServe =
      ai && ai->gameObject().activeInHierarchy() && (ai->enemyState == EnemyState::ServeBall || ai->serveball);
  return PlayerInfo::servevall || enemyServe;
}

void RoleStatePanel::Update() {
  // The meter needs the current skill and active flag before it advances, as both can change
  // between frames.
  meter_.SetSkill(skillId());
  meter_.SetActive(active);
  const std::optional<SkillChange> c = meter_.Update(MatchCommon::dt(), ServeWaiting());
  // The bar holds its last fill while a serve is pending or the panel is inactive.
  if (SkillBar && active && !ServeWaiting()) SkillBar->fillAmount = meter_.barFill();
  if (c) ChangeModel(c->to);
  // A ready skill beats on its icon so it is noticed in the middle of a rally.
  if (SkillImage) {
    const bool ready = active && meter_.skillmodel() == SkillModel::SkillING;
    // Swings between 0.88 and 1.12, about once every 0.9 seconds (2π / 7). Unscaled time keeps the
    // beat steady when game time is slowed or frozen.
    const float k = ready ? 1.0f + 0.12f * std::sin(static_cast<float>(engine().time().unscaledTime()) * 7.0f) : 1.0f;
    SkillImage->gameObject().transform().localScale = glm::vec3(k, k, 1);
  }
}

void RoleStatePanel::ChangeModel(SkillModel to) {
  meter_.SetSkill(skillId());
  const SkillChange c = meter_.ChangeModel(to);
  show(foothalo1, c.footHalos);
  show(foothalo2, c.footHalos);
  show(rackethalo, c.racketHalo);
  // Empty when the switch leaves the speed alone.
  if (c.movespeed) SetMoveSpeed(*c.movespeed);
  if (to == SkillModel::SkillCD && SkillBar) SkillBar->fillAmount = 0;
  // The icon glows while the skill is ready.
  if (SkillImage) SkillImage->color = to == SkillModel::SkillING ? glm::vec4(1) : glm::vec4(0.55f, 0.55f, 0.6f, 1);
}

void RoleStatePanel::UpdateEnduranceBar() {
  if (!EnduranceBar) return;
  float endurance = 0, maximum = 0;
  bool tired = false;
  Stamina(endurance, maximum, tired);
  // A maximum of 0 shows an empty bar instead of dividing by zero; 45 of 60 gives 0.75.
  EnduranceBar->fillAmount = maximum > 0 ? endurance / maximum : 0;
  EnduranceBar->color = tired ? glm::vec4(0.95f, 0.2f, 0.2f, 1) : glm::vec4(1);
}

void RoleStatePanel::UpdateSkill() {
  meter_.SetSkill(skillId());
  // The meter is told first, so it learns of a missing skill (id 0) even when there is no icon to
  // update.
  if (!SkillImage || !skill) return;
  if (eng::ImagePtr sprite = SpriteManager::Find(SpriteManager::SkillSpritedict, skill->id))
    SkillImage->sprite = sprite;
}
