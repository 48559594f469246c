/*
 * Finds the worn cloth by its flags and syncs `clothid`, which keeps its old value when none
 * matches.
 */
#include "core/cloth.h"

#include "core/main_menu_player_info.h"

Cloth* Cloth::ReturnEquipCloth() {
  RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p || !p->playerclothlist) return nullptr;
  for (Cloth& g : *p->playerclothlist)
    if (g.bought && g.equip) {
      p->clothid = g.id;
      return &g;
    }
  return nullptr;
}
