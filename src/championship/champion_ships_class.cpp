/*
 * Carries a tournament from the draw through three group rounds and four knockout stages, and
 * saves the running one. championShipsSchedule names the stage being played: it decides where the
 * player's match is looked up and which step a simulated knockout round takes. groupround does the
 * same within the group stage, and the groups read it through their back pointer. A knockout stage
 * builds the next stage's pairings from its own winners, then the schedule moves on.
 */
#include "championship/champion_ships_class.h"

#include "championship/champion_ships_role_class.h"
#include "championship/championship_file.h"
#include "championship/tournament_match_host.h"
#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "save/profile_file.h"

namespace {
std::shared_ptr<ChampionShipsClass> withGroups(RoleRank rank, std::vector<std::string>& namelist, eng::Random& random) {
  auto c = std::make_shared<ChampionShipsClass>();
  // levelrank has to be set before the loop, because each group's constructor reads it through
  // c.get() to draw its roles. The groups keep that plain pointer, so they must not outlive this
  // object.
  c->levelrank = rank;
  c->championShipsSchedule = ChampionShipsSchedule::GroupMatch;
  c->championshipstate = ChampionShipsState::Ing;
  for (int i = 0; i < 8; ++i)
    c->championShipsGroupClass.push_back(std::make_unique<ChampionShipsGroupClass>(65 + i, c.get(), namelist, random));
  return c;
}

eng::Random& engineRandom() {
  // Used while no engine is current. Being static, it continues its sequence from one call to the
  // next.
  static eng::Random fallback;
  eng::Engine* e = eng::Engine::current();
  return e ? e->random() : fallback;
}
}  // namespace

std::shared_ptr<ChampionShipsClass> ChampionShipsClass::Draw(RoleRank rank, std::shared_ptr<RoleInfoClass> player,
                                                             std::vector<std::string>& namelist, eng::Random& random) {
  auto c = withGroups(rank, namelist, random);
  // g indexes the eight groups, so it must lie within 0 to 7.
  const int g = random.range(0, 8);
  c->championshipplayer = c->championShipsGroupClass[static_cast<std::size_t>(g)]->PlayerGroup(std::move(player));
  c->groupround = 1;
  return c;
}

std::shared_ptr<ChampionShipsClass> ChampionShipsClass::Skeleton(RoleRank rank, std::vector<std::string>& namelist,
                                                                 eng::Random& random) {
  auto c = withGroups(rank, namelist, random);
  // No fixture has round 0, so no group match is current until groupround is set to 1, 2 or 3.
  c->groupround = 0;
  return c;
}

void ChampionShipsClass::SetNow(std::shared_ptr<ChampionShipsClass> championship) {
  nowChampionShip = std::move(championship);
  // Both globals are derived from the pointer just stored, so a null argument clears all three
  // together.
  MainMenuPlayerInfo::championshipplayer = nowChampionShip ? nowChampionShip->championshipplayer : nullptr;
  ChampionshipMatchHost::current = nowChampionShip ? &TournamentMatchHost::instance() : nullptr;
}

void ChampionShipsClass::ClearNow() { SetNow(nullptr); }

bool ChampionShipsClass::New(RoleRank rank, std::vector<std::string>& namelist) {
  const auto& profile = MainMenuPlayerInfo::playerinfo;
  if (!profile) {
    eng::logError("a tournament cannot be drawn without a profile");
    return false;
  }
  SetNow(Draw(rank, profile, namelist, engineRandom()));
  // Cleared before SaveGame, which leaves the tournament unwritten while this flag is true.
  profile->championShipsClassisnull = false;
  return SaveGame();
}

bool ChampionShipsClass::SaveGame() {
  // Starts true, so having no tournament to write does not count as a failed save.
  bool ok = true;
  const auto& profile = MainMenuPlayerInfo::playerinfo;
  if (profile && !profile->championShipsClassisnull) ok = ChampionshipFile::SaveChampionShips();
  return ProfileFile::SavePlayer() && ok;
}

std::shared_ptr<ChampionShipsRoleClass> ChampionShipsClass::FindRole(const std::string& guid) const {
  if (guid.empty() || guid == "player") return championshipplayer;
  for (const auto& g : championShipsGroupClass)
    for (const auto& r : g->roles)
      if (r->roleinfo && r->roleinfo->guid == guid) return r;
  return nullptr;
}

std::shared_ptr<ChampionShipsRoleClass> ChampionShipsClass::GetChampionRoleByGuid(const std::string& guid) {
  // The player's entry comes from the global and does not depend on nowChampionShip; any other
  // guid needs a running tournament.
  if (guid.empty() || guid == "player") return MainMenuPlayerInfo::championshipplayer;
  return nowChampionShip ? nowChampionShip->FindRole(guid) : nullptr;
}

// The result points into the stage's own storage. Do not keep it across a step that rebuilds that
// stage's list or replaces the final.
ChampionShipsMatch* ChampionShipsClass::ReturnPlayerChampionMatch() {
  const ChampionShipsRoleClass* p = championshipplayer.get();
  if (!p) return nullptr;
  auto firstIn = [p](std::vector<ChampionShipsMatch>& list) -> ChampionShipsMatch* {
    for (ChampionShipsMatch& m : list)
      if (m.Holds(p)) return &m;
    return nullptr;
  };
  ChampionShipsKnockoutClass* k = championShipsKnockoutClass.get();
  switch (championShipsSchedule) {
    case ChampionShipsSchedule::GroupMatch:
      for (const auto& g : championShipsGroupClass)
        for (ChampionShipsMatch& m : g->champMatch)
          if (m.Holds(p) && m.groupround == groupround) return &m;
      return nullptr;
    case ChampionShipsSchedule::SixTeen:
      return k ? firstIn(k->SixteentoEight) : nullptr;
    case ChampionShipsSchedule::Eight:
      return k ? firstIn(k->EighttoFour) : nullptr;
    case ChampionShipsSchedule::Four:
      return k ? firstIn(k->FourToTwo) : nullptr;
    case ChampionShipsSchedule::Final:
      // The final is returned without asking Holds, so a caller has to check that the player is in
      // it, as PlayerOpponent does.
      return k ? k->finalmatch.get() : nullptr;
  }
  return nullptr;
}

std::shared_ptr<ChampionShipsRoleClass> ChampionShipsClass::PlayerOpponent() {
  ChampionShipsMatch* m = ReturnPlayerChampionMatch();
  if (!m) return nullptr;
  if (IsPlayer(m->roleA.get())) return m->roleB;
  if (IsPlayer(m->roleB.get())) return m->roleA;
  return nullptr;  // the final without the player
}

void ChampionShipsClass::SimulateGroupRound(eng::Random& random) {
  if (championShipsSchedule != ChampionShipsSchedule::GroupMatch || finished()) {
    eng::logWarning("a group round was asked for outside the group stage; nothing is simulated");
    return;
  }
  // Must run before groupround changes, since the groups simulate the fixtures of the current
  // round. It also sorts the standings that PositionOf reads below. Rounds 1 and 2 then only
  // advance the counter; round 3 settles who goes on.
  for (const auto& g : championShipsGroupClass) g->SimulatedMatchResult(random);
  const bool last = groupround >= 3;
  if (!last) {
    ++groupround;
    return;
  }
  groupround = 3;
  ChampionShipsGroupClass* own = championshipplayer ? championshipplayer->group : nullptr;
  const int pos = own ? own->PositionOf(championshipplayer.get()) : -1;
  // Positions 0 and 1 qualify. A position of 2 or 3, or -1 for a missing entry, ends the
  // tournament as Lose, and no bracket is built.
  if (pos == 0 || pos == 1) {
    championShipsSchedule = ChampionShipsSchedule::SixTeen;
    championShipsKnockoutClass = std::make_unique<ChampionShipsKnockoutClass>();
    championShipsKnockoutClass->GetSixTeenToEightMatch(championShipsGroupClass);
  } else {
    championshipstate = ChampionShipsState::Lose;
  }
}

namespace {
// The winners of `from` in order, paired 2k against 2k + 1 into `to`.
void advance(ChampionShipsClass& c, std::vector<ChampionShipsMatch>& from, std::vector<ChampionShipsMatch>& to,
             eng::Random& random) {
  // Winners are gathered in match order before the target list is cleared, and that order fixes
  // the bracket. Eight matches give eight winners and four new matches: 0 against 1, 2 against 3,
  // and so on. A last winner without a partner is left out. The 0 is the group round, which
  // knockout matches do not use.
  std::vector<std::shared_ptr<ChampionShipsRoleClass>> winners;
  for (ChampionShipsMatch& m : from) winners.push_back(m.GetKnockoutWiner(c, random));
  to.clear();
  for (std::size_t k = 0; k + 1 < winners.size(); k += 2) to.emplace_back(0, winners[k], winners[k + 1]);
}
}  // namespace

// Like the next two steps, this uses the knockout object without a null check;
// SimulateKnockoutRound makes sure it exists.
void ChampionShipsClass::GetEightToFour(eng::Random& random) {
  advance(*this, championShipsKnockoutClass->SixteentoEight, championShipsKnockoutClass->EighttoFour, random);
  championShipsSchedule = ChampionShipsSchedule::Eight;
}

void ChampionShipsClass::GetFourToTwo(eng::Random& random) {
  advance(*this, championShipsKnockoutClass->EighttoFour, championShipsKnockoutClass->FourToTwo, random);
  championShipsSchedule = ChampionShipsSchedule::Four;
}

void ChampionShipsClass::GetFinalMatch(eng::Random& random) {
  // Two matches in FourToTwo yield a single pairing. It goes through a local list because the
  // final is held as one object, not a vector.
  std::vector<ChampionShipsMatch> final;
  advance(*this, championShipsKnockoutClass->FourToTwo, final, random);
  championShipsKnockoutClass->finalmatch =
      final.empty() ? nullptr : std::make_unique<ChampionShipsMatch>(std::move(final.front()));
  championShipsSchedule = ChampionShipsSchedule::Final;
}

void ChampionShipsClass::FinalMatch(eng::Random& random) {
  ChampionShipsMatch* f = championShipsKnockoutClass->finalmatch.get();
  if (!f) return;
  const auto winner = f->GetKnockoutWiner(*this, random);
  // The schedule stays at Final, so this state is what marks the tournament as over. A null winner
  // counts as Lose.
  championshipstate = IsPlayer(winner.get()) ? ChampionShipsState::Win : ChampionShipsState::Lose;
}

void ChampionShipsClass::SimulateKnockoutRound(eng::Random& random) {
  if (!championShipsKnockoutClass || championShipsSchedule == ChampionShipsSchedule::GroupMatch) {
    eng::logWarning("a knockout round was asked for before the knockout; nothing is simulated");
    return;
  }
  // Only the final is barred once the state has left Ing; the earlier knockout stages still
  // advance.
  if (championShipsSchedule == ChampionShipsSchedule::Final && finished()) {
    eng::logWarning("the final is already decided; nothing is simulated");
    return;
  }
  switch (championShipsSchedule) {
    case ChampionShipsSchedule::SixTeen:
      GetEightToFour(random);
      break;
    case ChampionShipsSchedule::Eight:
      GetFourToTwo(random);
      break;
    case ChampionShipsSchedule::Four:
      GetFinalMatch(random);
      break;
    case ChampionShipsSchedule::Final:
      FinalMatch(random);
      break;
    // Already turned away by the first check.
    case ChampionShipsSchedule::GroupMatch:
      break;
  }
}

void ChampionShipsClass::SimulatedAllGroupResult() {
  SimulateGroupRound(engineRandom());
  // Saves even when the round was refused with a warning.
  SaveGame();
}

void ChampionShipsClass::SimulatedAllKnockOutMatch() {
  SimulateKnockoutRound(engineRandom());
  SaveGame();
}
