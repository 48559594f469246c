#pragma once
// Shared pieces of the tournament tests: a player profile, the shipped name list, a seeded draw,
// and helpers that set a group's standings or play a knockout stage to a chosen result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_group_class.h"
#include "championship/champion_ships_knockout_class.h"
#include "championship/champion_ships_match.h"
#include "championship/champion_ships_role_class.h"
#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/base/random.h"
#include "save/profile_file.h"
#include "save/profile_test_support.h"

namespace tourtest {

inline std::shared_ptr<RoleInfoClass> playerProfile() {
  auto p = std::make_shared<RoleInfoClass>(profiletest::freshProfile());
  p->name = "Ann";
  p->guid = "";  // a loaded profile's id
  p->Trophy = 120;
  return p;
}

// Keeps the process-wide tournament, profile and player entry as they were.
class TournamentGuard : public profiletest::GlobalsGuard {
 public:
  TournamentGuard() : now_(ChampionShipsClass::nowChampionShip) {}
  ~TournamentGuard() { ChampionShipsClass::SetNow(now_); }

 private:
  std::shared_ptr<ChampionShipsClass> now_;
};

struct Drawn {
  std::shared_ptr<RoleInfoClass> player = playerProfile();
  std::vector<std::string> names = ProfileFile::InitNameList();
  eng::Random random;
  std::shared_ptr<ChampionShipsClass> c;

  explicit Drawn(uint64_t seed = 1, RoleRank rank = RoleRank::Rank1) : random(seed) {
    c = ChampionShipsClass::Draw(rank, player, names, random);
  }
  ChampionShipsRoleClass& me() { return *c->championshipplayer; }
  ChampionShipsGroupClass& myGroup() { return *me().group; }
  // The player's own match decided in the player's favour (or not), booked as the match would.
  void bookGroup(bool playerWins, int gain = 2) {
    ChampionShipsMatch* m = c->ReturnPlayerChampionMatch();
    ASSERT_NE(m, nullptr);
    ChampionShipsRoleClass& other = c->IsPlayer(m->roleA.get()) ? *m->roleB : *m->roleA;
    (playerWins ? me() : other).GroupScore += gain;
  }
  void bookKnockout(int playerGames, int otherGames) {
    ChampionShipsMatch* m = c->ReturnPlayerChampionMatch();
    ASSERT_NE(m, nullptr);
    ChampionShipsRoleClass& other = c->IsPlayer(m->roleA.get()) ? *m->roleB : *m->roleA;
    me().SetNowTrueScore(playerGames);
    other.SetNowTrueScore(otherGames);
  }
  // Plays the three group rounds with the player winning each 2-0 (6 points, the most a role can
  // have) and more trophies than any computer role, so first of the group.
  void qualify() {
    player->Trophy = 9000;
    for (int r = 0; r < 3; ++r) {
      bookGroup(true);
      c->SimulateGroupRound(random);
    }
  }
};

}  // namespace tourtest
