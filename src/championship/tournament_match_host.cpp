/*
 * Gives the match its view of the running tournament and writes the player's result back into it.
 * Each call looks the tournament up afresh and keeps nothing between calls, so a replaced
 * tournament is seen at once. With none running, the getters answer GroupMatch, Rank1 and Ing, the
 * simulations do nothing, and the other two calls give false or null.
 */
#include "championship/tournament_match_host.h"

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "engine/base/log.h"
#include "match/rules/score_rules.h"

TournamentMatchHost& TournamentMatchHost::instance() {
  static TournamentMatchHost host;
  return host;
}

namespace {
ChampionShipsClass* now() { return ChampionShipsClass::nowChampionShip.get(); }
}  // namespace

ChampionShipsSchedule TournamentMatchHost::championShipsSchedule() const {
  return now() ? now()->championShipsSchedule : ChampionShipsSchedule::GroupMatch;
}
RoleRank TournamentMatchHost::levelrank() const { return now() ? now()->levelrank : RoleRank::Rank1; }
ChampionShipsState TournamentMatchHost::championShipsState() const {
  return now() ? now()->championshipstate : ChampionShipsState::Ing;
}

bool TournamentMatchHost::RecordPlayerMatch(const ChampionRecord& record) {
  ChampionShipsClass* c = now();
  ChampionShipsMatch* m = c ? c->ReturnPlayerChampionMatch() : nullptr;
  if (!m) return false;
  // The match must hold the player: when roleA is not the player, roleB is taken to be. Both names
  // are references, so the scores land in the tournament's own entries.
  ChampionShipsRoleClass& player = c->IsPlayer(m->roleA.get()) ? *m->roleA : *m->roleB;
  ChampionShipsRoleClass& other = c->IsPlayer(m->roleA.get()) ? *m->roleB : *m->roleA;
  // Group gains add up, so recording one match twice counts twice: a gain of 3 would give 6.
  if (record.groupStage) {
    player.GroupScore += record.playerGroupScoreGain;
    other.GroupScore += record.comGroupScoreGain;
  } else {
    player.SetNowTrueScore(record.playerNowTrueScore.value_or(0));
    other.SetNowTrueScore(record.comNowTrueScore.value_or(0));
  }
  return true;
}

void TournamentMatchHost::SimulatedAllKnockOutMatch() {
  if (ChampionShipsClass* c = now()) c->SimulatedAllKnockOutMatch();
}

void TournamentMatchHost::SimulatedAllGroupResult() {
  if (ChampionShipsClass* c = now()) c->SimulatedAllGroupResult();
}

std::shared_ptr<RoleInfoClass> TournamentMatchHost::PlayerMatchOpponent() {
  ChampionShipsClass* c = now();
  const auto other = c ? c->PlayerOpponent() : nullptr;
  return other ? other->roleinfo : nullptr;
}
