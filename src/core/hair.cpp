/*
 * Picks the worn hair by its flags; the returned pointer goes stale once `playerhairlist`
 * reallocates or is replaced.
 */
#include "core/hair.h"

#include "core/main_menu_player_info.h"

Hair* Hair::ReturnEquipHari() {
  RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p || !p->playerhairlist) return nullptr;
  for (Hair& g : *p->playerhairlist)
    if (g.bought && g.equip) {
      p->hairid = g.id;
      return &g;
    }
  return nullptr;
}
