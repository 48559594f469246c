#pragma once
// The two process-wide values of the menu: the player's profile and the player's entry in the
// running tournament.
#include <memory>
#include <string>

#include "core/role_info_class.h"

class ChampionShipsRoleClass;

class MainMenuPlayerInfo {
 public:
  // The one in-memory truth of the player's profile; null until one is created or loaded. A load
  // replaces the object; tournament entries share it, so they see training and equipment at once.
  static inline std::shared_ptr<RoleInfoClass> playerinfo;
  // The player's entry in ChampionShipsClass::nowChampionShip; null while no tournament runs.
  static inline std::shared_ptr<ChampionShipsRoleClass> championshipplayer;

  // Replaces playerinfo with a new profile named `name`. Its lists stay absent until the profile
  // is saved over the shipped table and loaded again.
  static void GetPlayerInfo(const std::string& name);
};
