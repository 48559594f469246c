/*
 * Fills a new profile before publishing it in `playerinfo`; whoever still shares the old object
 * keeps that one, not the new.
 */
#include "core/main_menu_player_info.h"

void MainMenuPlayerInfo::GetPlayerInfo(const std::string& name) {
  auto p = std::make_shared<RoleInfoClass>();
  p->isplayer = true;
  p->name = name;
  p->maxendurance = 40;
  p->endurance = 40;
  p->technic = 35;
  p->agility = 40;
  p->gold = 150;
  p->xp = 100;
  p->Trophy = 0;
  p->playtimes = 0;
  p->replay = false;
  p->championShipsClassisnull = true;
  p->guid = "player";
  playerinfo = std::move(p);
}
