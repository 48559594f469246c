#pragma once
// One role's entry in a tournament: its profile (for the player the live profile itself, so
// training and equipment count at once), its group points and its games in each knockout round.
#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"

class RoleInfoClass;
class ChampionShipsGroupClass;
namespace eng {
class Random;
}

class ChampionShipsRoleClass {
 public:
  std::shared_ptr<RoleInfoClass> roleinfo;
  int GroupScore = 0;
  int EightKnockoutScore = 0;  // games won in the round of sixteen
  int FourKnockoutScore = 0;   // in the quarter-final
  int TwoKnockoutScore = 0;    // in the semi-final
  int FinalKnockoutScore = 0;  // in the final
  ChampionShipsGroupClass* group = nullptr;

  // An empty entry of `group` (the reader fills it).
  explicit ChampionShipsRoleClass(ChampionShipsGroupClass* g) : group(g) {}

  // A computer entry drawn for `group` at difficulty `rank`: a name taken out of `namelist` (never
  // its last one), a fresh 32-digit id, equipment and attributes from the rank's table.
  static std::shared_ptr<ChampionShipsRoleClass> Draw(ChampionShipsGroupClass* group, RoleRank rank,
                                                      std::vector<std::string>& namelist, eng::Random& random);

  // The knockout score of the tournament's current stage; 0 in the group stage, where setting it
  // does nothing.
  int NowTrueScore() const;
  void SetNowTrueScore(int score);
  // The score of a given knockout stage (0 for GroupMatch).
  int ScoreFor(ChampionShipsSchedule stage) const;
  int* ScoreField(ChampionShipsSchedule stage);

  // Position 0 or 1 of its group's standings: among the two who go through.
  bool wingroup() const;
};
