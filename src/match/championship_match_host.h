#pragma once
// What a championship match needs from the running tournament: the stage the match is played in,
// its difficulty and state, booking the player's fixture, completing the round, and the player's
// next opponent. The
// tournament model implements it and installs itself as `current` while a tournament runs; the
// referee only talks to this interface, so the match never depends on how the draw is stored.
#include <memory>

#include "core/enums.h"

class RoleInfoClass;
struct ChampionRecord;

class ChampionshipMatchHost {
 public:
  virtual ~ChampionshipMatchHost() = default;

  // The running tournament's stage (championShipsSchedule) before this match is booked.
  virtual ChampionShipsSchedule championShipsSchedule() const = 0;
  // The tournament's difficulty (levelrank), which picks the outcome panel's reward column.
  virtual RoleRank levelrank() const = 0;
  // Running, won or lost (championShipsState): after a booking that ends the tournament the
  // outcome panel's Next leads back to the menu.
  virtual ChampionShipsState championShipsState() const = 0;
  // Books the finished match on the player's fixture (ReturnPlayerChampionMatch): group score
  // gains or knockout games for the player's side (the side whose roleinfo.isplayer is set) and
  // the other side. False when no fixture of the current stage holds the player.
  virtual bool RecordPlayerMatch(const ChampionRecord& record) = 0;
  // The rest of the current round (SimulatedAllKnockOutMatch / SimulatedAllGroupResult).
  virtual void SimulatedAllKnockOutMatch() = 0;
  virtual void SimulatedAllGroupResult() = 0;
  // The other side of the player's current fixture; null when no fixture holds the player.
  virtual std::shared_ptr<RoleInfoClass> PlayerMatchOpponent() = 0;

  // The running tournament's host, or null while none runs.
  static inline ChampionshipMatchHost* current = nullptr;
};
