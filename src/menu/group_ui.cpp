/*
 * Fills one four-row group table from a tournament group. Awake looks up each row's widgets by
 * path and keeps the pointers; UpdateInfo later writes through them, so it only has an effect
 * after Awake. A widget that was not found stays null and is skipped on its own, without stopping
 * the rest of the row.
 */
#include "menu/group_ui.h"

#include <string>

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "core/orv_kit.h"
#include "core/role_info_class.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "save/tools_class.h"

void GroupUI::Awake() {
  eng::GameObject& root = gameObject();
  auto text = [&](const std::string& path) {
    eng::GameObject* o = root.find(path);
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
  };
  for (std::size_t i = 0; i < 4; ++i) {
    // Objects count from 1, the arrays from 0: i = 0 looks up "Role1/Name".
    const std::string row = "Role" + std::to_string(i + 1);
    RoleNames[i] = text(row + "/Name");
    CupCounts[i] = text(row + "/CupIcon/IconText");
    RoleScores[i] = text(row + "/Text");
    if (eng::GameObject* o = root.find(row)) backimage[i] = o->getComponent<eng::ui::Image>();
    borders[i] = root.find(row + "/border");
  }
  GroupName = text("Title");
}

void GroupUI::UpdateInfo(const ChampionShipsGroupClass& group) {
  // With no running tournament the table keeps what it showed before.
  if (const ChampionShipsClass* c = ChampionShipsClass::nowChampionShip.get()) UpdateInfo(group, *c);
}

void GroupUI::UpdateInfo(const ChampionShipsGroupClass& group, const ChampionShipsClass& championship) {
  if (GroupName) {
    const bool english = OrvKit::IFEnglish();
    GroupName->text = english ? "Group " + group.groupName : group.groupName + "组";
    if (english) ToolsClass::ChangeToEn(*GroupName);
  }
  // A group of three roles leaves the fourth row untouched, and a fifth role has no row.
  for (std::size_t i = 0; i < 4 && i < group.roles.size(); ++i) {
    const ChampionShipsRoleClass& e = *group.roles[i];
    if (borders[i]) borders[i]->setActive(championship.IsPlayer(&e));
    if (RoleNames[i]) RoleNames[i]->text = e.roleinfo ? e.roleinfo->name : "";
    if (CupCounts[i]) CupCounts[i]->text = std::to_string(e.roleinfo ? e.roleinfo->Trophy : 0);
    if (RoleScores[i]) RoleScores[i]->text = std::to_string(e.GroupScore);
    if (backimage[i] && backsprite[e.wingroup() ? 1 : 0]) backimage[i]->sprite = backsprite[e.wingroup() ? 1 : 0];
  }
}
