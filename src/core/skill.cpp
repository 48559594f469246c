/*
 * Searches the player's skills in list order and returns a pointer into that list.
 */
#include "core/skill.h"

#include "core/main_menu_player_info.h"

Skill* Skill::ReturnEquipSkill() {
  RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p || !p->playerskilllist) return nullptr;
  for (Skill& s : *p->playerskilllist)
    if (s.bought && s.equip) return &s;
  return nullptr;
}
