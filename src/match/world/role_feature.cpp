/*
 * Keeps the player's role in step with the profile: one UpdateInfo dresses it from the saved ids
 * and adds up the bonuses of the equipped goods, the other shows a single good on it. The looks go
 * through RoleDressing, using the materials and models this component holds.
 */
#include "match/world/role_feature.h"

#include "core/good.h"
#include "core/main_menu_player_info.h"
#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "match/world/role_dressing.h"

RoleFeature* RoleFeature::_instance = nullptr;

RoleFeature::RoleFeature() { _instance = this; }

// Clears the pointer only if it is still this object's, so a newer RoleFeature made before this
// one goes is not forgotten.
RoleFeature::~RoleFeature() {
  if (_instance == this) _instance = nullptr;
}

// The animator must sit on the same object, where BuildRole puts it.
void RoleFeature::Awake() { anim = gameObject().getComponent<eng::Animator>(); }

namespace {

// Null when the list is absent or lacks the id. The result points into the list, so it holds only
// while the list is unchanged.
template <typename T>
const Good* withId(const std::optional<std::vector<T>>& list, int id) {
  if (!list) return nullptr;
  for (const T& g : *list)
    if (g.id == id) return &g;
  return nullptr;
}

}  // namespace

void RoleFeature::SumEquipBonuses(RoleInfoClass& role) {
  // Starting from zero lets this run again after each change without adding the same goods twice.
  role.otherendurance = 0;
  role.othertechnic = 0;
  role.otheragility = 0;
  // The role's own equipped goods, found by its ids; skills add nothing.
  for (const Good* g : {withId(role.playerclothlist, role.clothid), withId(role.playerracketlist, role.racketid),
                        withId(role.playerhairlist, role.hairid)}) {
    if (!g) continue;
    role.otherendurance += static_cast<float>(g->addend);
    role.othertechnic += static_cast<float>(g->addtech);
    role.otheragility += static_cast<float>(g->addagi);
  }
}

void RoleFeature::UpdateInfo() {
  const auto& profile = MainMenuPlayerInfo::playerinfo;
  if (!profile) return;
  RoleDressing::ApplyCloth(clothmaterial, profile->clothid);
  RoleDressing::ApplyRacket(racketmaterial, profile->racketid);
  RoleDressing::ShowModel(hairgos, profile->hairid);
  SumEquipBonuses(*profile);
}

// Changes the look only: the profile's ids and bonuses stay as they were, so UpdateInfo() brings
// the equipped look back.
void RoleFeature::UpdateInfo(const Good& good) {
  switch (good.type) {
    case GoodType::RoleModel:
      RoleDressing::ShowModel(hairgos, good.id);
      break;
    case GoodType::Cloth:
      RoleDressing::ApplyCloth(clothmaterial, good.id);
      break;
    case GoodType::Racket:
      RoleDressing::ApplyRacket(racketmaterial, good.id);
      break;
    // A skill has nothing to show on the body.
    case GoodType::Skill:
      break;
  }
}
