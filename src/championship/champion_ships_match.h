#pragma once
// One match of a tournament: a group fixture (groupround 1 to 3) or a knockout match (0). The
// stored scores stay 0; results live in the two entries' own scores.
#include <memory>

class ChampionShipsRoleClass;
class ChampionShipsClass;
namespace eng {
class Random;
}

class ChampionShipsMatch {
 public:
  int groupround = 0;
  std::shared_ptr<ChampionShipsRoleClass> roleA;
  std::shared_ptr<ChampionShipsRoleClass> roleB;
  int roleAscore = 0;
  int roleBscore = 0;

  ChampionShipsMatch() = default;
  ChampionShipsMatch(int round, std::shared_ptr<ChampionShipsRoleClass> a, std::shared_ptr<ChampionShipsRoleClass> b)
      : groupround(round), roleA(std::move(a)), roleB(std::move(b)) {}

  bool Holds(const ChampionShipsRoleClass* entry) const { return roleA.get() == entry || roleB.get() == entry; }

  // A simulated group fixture: six chances in ten for roleB; the winner gains 1 or 2 points.
  void GetGroupWiner(eng::Random& random);
  // The knockout match's winner by the current stage's scores (a player match) or simulated (any
  // other), which writes the games into the stage's score field. Sets the tournament's state to
  // Lose when the player loses it.
  std::shared_ptr<ChampionShipsRoleClass> GetKnockoutWiner(ChampionShipsClass& championship, eng::Random& random);
};
