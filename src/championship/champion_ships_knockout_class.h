#pragma once
// The bracket of sixteen: eight round-of-sixteen matches, four quarter-finals, two semi-finals and
// the final, each list filled when its stage begins.
#include <memory>
#include <vector>

#include "championship/champion_ships_match.h"

class ChampionShipsGroupClass;

class ChampionShipsKnockoutClass {
 public:
  std::vector<ChampionShipsMatch> SixteentoEight;  // 8 once the group stage is over
  std::vector<ChampionShipsMatch> EighttoFour;     // 4
  std::vector<ChampionShipsMatch> FourToTwo;       // 2
  std::unique_ptr<ChampionShipsMatch> finalmatch;  // null until the semi-finals are decided

  // Match i: the first of group i against the second of its partner (i + 1 for even i, i - 1 for
  // odd i), so A1-B2, B1-A2, C1-D2, ...; both entries' round-of-sixteen games start at 0.
  void GetSixTeenToEightMatch(const std::vector<std::unique_ptr<ChampionShipsGroupClass>>& groups);
};
