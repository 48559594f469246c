/*
 * Decides a match and records the result in the entries' own scores, not in the match. A group
 * fixture is simulated outright. A knockout match with the player in it is read from scores
 * already stored, so those must be set before the call.
 */
#include "championship/champion_ships_match.h"

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "engine/base/random.h"

void ChampionShipsMatch::GetGroupWiner(eng::Random& random) {
  const bool bWins = random.range(0, 10) < 6;
  ChampionShipsRoleClass& winner = bWins ? *roleB : *roleA;
  winner.GroupScore += random.range(1, 3);
}

std::shared_ptr<ChampionShipsRoleClass> ChampionShipsMatch::GetKnockoutWiner(ChampionShipsClass& championship,
                                                                             eng::Random& random) {
  if (championship.IsPlayer(roleA.get()) || championship.IsPlayer(roleB.get())) {
    // Equal games (no finished match gives them) go to roleB.
    if (roleB->NowTrueScore() < roleA->NowTrueScore()) {
      if (championship.IsPlayer(roleB.get())) championship.championshipstate = ChampionShipsState::Lose;
      return roleA;
    }
    if (championship.IsPlayer(roleA.get())) championship.championshipstate = ChampionShipsState::Lose;
    return roleB;
  }
  // Values 6 to 9 give roleA four chances in ten; the loser gets 0 or 1 games, so a simulated
  // match never ends level.
  if (random.range(0, 10) >= 6) {
    roleA->SetNowTrueScore(2);
    roleB->SetNowTrueScore(random.range(0, 2));
    return roleA;
  }
  roleA->SetNowTrueScore(random.range(0, 2));
  roleB->SetNowTrueScore(2);
  return roleB;
}
