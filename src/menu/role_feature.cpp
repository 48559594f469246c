/*
 * Sums the three bonus values of the equipped goods into a role's profile, starting from zero on
 * each call so that repeated calls give the same totals, and does nothing when no profile is
 * loaded.
 */
#include "menu/role_feature.h"

#include "core/good.h"
#include "core/main_menu_player_info.h"

RoleFeature* RoleFeature::_instance = nullptr;

RoleFeature::~RoleFeature() {
  if (_instance == this) _instance = nullptr;
}

void RoleFeature::Awake() { _instance = this; }

void RoleFeature::SumEquipBonuses(RoleInfoClass& role) {
  role.otherendurance = 0;
  role.othertechnic = 0;
  role.otheragility = 0;
  for (Good* g : Good::GetEquipGood()) {
    if (!g) continue;
    role.otherendurance += static_cast<float>(g->addend);
    role.othertechnic += static_cast<float>(g->addtech);
    role.otheragility += static_cast<float>(g->addagi);
  }
}

void RoleFeature::UpdateInfo() {
  if (MainMenuPlayerInfo::playerinfo) SumEquipBonuses(*MainMenuPlayerInfo::playerinfo);
}
