#pragma once
// One tournament of 32 roles at one difficulty: eight groups of four play three rounds, the first
// two of each group go on into a knockout of sixteen. The player plays only the player's own
// matches; every other match of the round is simulated when the player's match has been booked.
//
// The pure operations take the random source and the name list; the process-wide ones (New,
// SimulatedAllGroupResult, SimulatedAllKnockOutMatch) take the engine's random source and save
// the profile and the tournament afterwards.
#include <memory>
#include <string>
#include <vector>

#include "championship/champion_ships_group_class.h"
#include "championship/champion_ships_knockout_class.h"
#include "core/enums.h"

class RoleInfoClass;
class ChampionShipsRoleClass;
namespace eng {
class Random;
}

class ChampionShipsClass {
 public:
  // The running tournament, or null. Set through SetNow, which also points
  // MainMenuPlayerInfo::championshipplayer and the match's host at it.
  static inline std::shared_ptr<ChampionShipsClass> nowChampionShip;

  ChampionShipsSchedule championShipsSchedule = ChampionShipsSchedule::GroupMatch;
  ChampionShipsState championshipstate = ChampionShipsState::Ing;
  std::vector<std::unique_ptr<ChampionShipsGroupClass>> championShipsGroupClass;  // 8, "A" to "H"
  std::unique_ptr<ChampionShipsKnockoutClass> championShipsKnockoutClass;         // null before the knockout
  RoleRank levelrank = RoleRank::Rank1;
  int groupround = 0;  // 1 to 3; stays 3 after the group stage
  // The player's entry (MainMenuPlayerInfo::championshipplayer while this is nowChampionShip).
  std::shared_ptr<ChampionShipsRoleClass> championshipplayer;

  // A new draw at `rank`: eight groups of computer roles with their fixtures, then `player` at
  // position 0 of a random group; round 1. Takes 32 names out of `namelist`.
  static std::shared_ptr<ChampionShipsClass> Draw(RoleRank rank, std::shared_ptr<RoleInfoClass> player,
                                                  std::vector<std::string>& namelist, eng::Random& random);
  // The skeleton the tournament reader fills: groups drawn as for a new tournament, no player,
  // groupround 0.
  static std::shared_ptr<ChampionShipsClass> Skeleton(RoleRank rank, std::vector<std::string>& namelist,
                                                      eng::Random& random);
  // The difficulty dialog's draw: Draw with the live profile and the engine's random source, made
  // nowChampionShip, the profile marked as having a tournament, then saved (tournament first, so a
  // profile never names a tournament file that was not written). False when a save failed; the
  // tournament runs in memory all the same.
  static bool New(RoleRank rank, std::vector<std::string>& namelist);

  static void SetNow(std::shared_ptr<ChampionShipsClass> championship);
  static void ClearNow();
  // Writes the tournament (while the profile says one runs), then the profile.
  static bool SaveGame();

  bool IsPlayer(const ChampionShipsRoleClass* entry) const {
    return entry && championshipplayer && entry == championshipplayer.get();
  }
  // "player" or empty: the player's entry; otherwise the first entry in group and then standing
  // order whose roleinfo.guid equals `guid`; null when none has it.
  std::shared_ptr<ChampionShipsRoleClass> FindRole(const std::string& guid) const;
  static std::shared_ptr<ChampionShipsRoleClass> GetChampionRoleByGuid(const std::string& guid);

  // The player's match of the current stage; null when none holds the player.
  ChampionShipsMatch* ReturnPlayerChampionMatch();
  // The other side of the player's current match; null when there is none.
  std::shared_ptr<ChampionShipsRoleClass> PlayerOpponent();

  // After the player's group match has been booked: the rest of the round, standings, the next
  // round (after round 3 the bracket, or Lose when the player is not among the first two).
  void SimulateGroupRound(eng::Random& random);
  // After the player's knockout match has been booked: the stage's winners and the next stage.
  void SimulateKnockoutRound(eng::Random& random);
  void GetEightToFour(eng::Random& random);
  void GetFourToTwo(eng::Random& random);
  void GetFinalMatch(eng::Random& random);
  void FinalMatch(eng::Random& random);

  // The process-wide forms: the engine's random source, then SaveGame.
  void SimulatedAllGroupResult();
  void SimulatedAllKnockOutMatch();

  bool finished() const { return championshipstate != ChampionShipsState::Ing; }
};
