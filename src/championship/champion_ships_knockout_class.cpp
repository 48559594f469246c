/*
 * Pairs neighbouring groups crosswise, resetting both entries' score for the round before the
 * match takes them over.
 */
#include "championship/champion_ships_knockout_class.h"

#include "championship/champion_ships_group_class.h"
#include "championship/champion_ships_role_class.h"

void ChampionShipsKnockoutClass::GetSixTeenToEightMatch(
    const std::vector<std::unique_ptr<ChampionShipsGroupClass>>& groups) {
  SixteentoEight.clear();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::size_t partner = i % 2 == 0 ? i + 1 : i - 1;
    // An odd group count leaves the last group without a partner: with 3 groups, i = 2 stops here.
    if (partner >= groups.size()) break;
    auto a = groups[i]->roles[0];
    auto b = groups[partner]->roles[1];
    a->EightKnockoutScore = 0;
    b->EightKnockoutScore = 0;
    SixteentoEight.emplace_back(0, std::move(a), std::move(b));
  }
}
