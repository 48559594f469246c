/*
 * Holds the HUD's two shared operation tables and resolves each tournament read through its
 * fallbacks.
 */
#include "match/hud/hud_to_match.h"

#include "match/championship_match_host.h"

HudReferee& HudReferee::current() {
  // Built on first use and shared by all callers, so assigning to it replaces the operations for
  // everyone.
  static HudReferee referee;
  return referee;
}

HudTournament& HudTournament::current() {
  static HudTournament tournament;
  return tournament;
}

ChampionShipsSchedule HudTournament::Stage() const {
  // An operation set here wins even while a host exists.
  if (stage) return stage();
  if (ChampionshipMatchHost::current) return ChampionshipMatchHost::current->championShipsSchedule();
  return ChampionShipsSchedule::GroupMatch;
}

RoleRank HudTournament::LevelRank() const {
  if (levelrank) return levelrank();
  if (ChampionshipMatchHost::current) return ChampionshipMatchHost::current->levelrank();
  return RoleRank::Rank1;
}

ChampionShipsState HudTournament::State() const {
  if (state) return state();
  if (ChampionshipMatchHost::current) return ChampionshipMatchHost::current->championShipsState();
  return ChampionShipsState::Ing;
}
