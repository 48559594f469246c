#pragma once
// The running tournament as the match sees it (ChampionshipMatchHost): ChampionShipsClass::SetNow
// installs it as the match's host while a tournament runs and takes it away when none does.
#include "match/championship_match_host.h"

class TournamentMatchHost : public ChampionshipMatchHost {
 public:
  // The one host; current points at it exactly while nowChampionShip is set.
  static TournamentMatchHost& instance();

  ChampionShipsSchedule championShipsSchedule() const override;
  RoleRank levelrank() const override;
  ChampionShipsState championShipsState() const override;
  // Group stage: each side's points grow by its gain; knockout: each side's games become the
  // current stage's score.
  bool RecordPlayerMatch(const ChampionRecord& record) override;
  void SimulatedAllKnockOutMatch() override;
  void SimulatedAllGroupResult() override;
  std::shared_ptr<RoleInfoClass> PlayerMatchOpponent() override;
};
