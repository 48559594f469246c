#pragma once
// One group of four: its name ("A" to "H"), its entries in standing order and its six fixtures.
#include <memory>
#include <string>
#include <vector>

#include "championship/champion_ships_match.h"
#include "core/enums.h"

class ChampionShipsClass;
class ChampionShipsRoleClass;
class RoleInfoClass;
namespace eng {
class Random;
}

class ChampionShipsGroupClass {
 public:
  std::string groupName;
  ChampionShipsClass* championship = nullptr;
  std::vector<std::shared_ptr<ChampionShipsRoleClass>> roles;  // 4, in standing order
  std::vector<ChampionShipsMatch> champMatch;                  // 6, in fixture order

  // Group number `groupnameasc` (65 for "A") of `csc`: four computer entries drawn from
  // `namelist`, then the fixtures.
  ChampionShipsGroupClass(int groupnameasc, ChampionShipsClass* csc, std::vector<std::string>& namelist,
                          eng::Random& random);

  // The six fixtures of the draw: 0-1 and 2-3 in round 1, 0-2 and 1-3 in round 2, 0-3 and 1-2 in
  // round 3 (positions at draw time).
  void InitMatch();
  // The player takes position 0; the role drawn there is dropped (its name stays taken).
  std::shared_ptr<ChampionShipsRoleClass> PlayerGroup(std::shared_ptr<RoleInfoClass> player);
  // Every fixture of the current round without the player is simulated, then the standings sorted.
  void SimulatedMatchResult(eng::Random& random);
  // Descending by points, ties by trophies; an equal pair is never exchanged.
  void SortByScore();
  // Position of `entry` in the standings, or -1.
  int PositionOf(const ChampionShipsRoleClass* entry) const;
};
