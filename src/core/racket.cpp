/*
 * Finds the player's equipped racket by a linear search; a miss leaves the profile's racketid as
 * it was.
 */
#include "core/racket.h"

#include "core/main_menu_player_info.h"

Racket* Racket::ReturnEquipRacket() {
  RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p || !p->playerracketlist) return nullptr;
  for (Racket& g : *p->playerracketlist)
    if (g.bought && g.equip) {
      p->racketid = g.id;
      return &g;
    }
  return nullptr;
}
