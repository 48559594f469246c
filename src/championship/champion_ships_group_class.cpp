/*
 * Draws a group's four entries and six fixtures, simulates the current round's matches that do not
 * involve the player, and keeps the entries sorted. Fixtures refer to the entries themselves, so
 * later sorting does not change who meets whom.
 */
#include "championship/champion_ships_group_class.h"

#include <utility>

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "core/role_info_class.h"

ChampionShipsGroupClass::ChampionShipsGroupClass(int groupnameasc, ChampionShipsClass* csc,
                                                 std::vector<std::string>& namelist, eng::Random& random)
    : groupName(1, static_cast<char>(groupnameasc)), championship(csc) {
  const RoleRank rank = csc ? csc->levelrank : RoleRank::Rank1;
  for (int i = 0; i < 4; ++i) roles.push_back(ChampionShipsRoleClass::Draw(this, rank, namelist, random));
  // Needs all four roles in place, and has to precede any sorting, because fixtures are paired by
  // draw position.
  InitMatch();
}

void ChampionShipsGroupClass::InitMatch() {
  static constexpr int kFixtures[6][3] = {{1, 0, 1}, {1, 2, 3}, {2, 0, 2}, {2, 1, 3}, {3, 0, 3}, {3, 1, 2}};
  champMatch.clear();
  for (const auto& f : kFixtures)
    champMatch.emplace_back(f[0], roles[static_cast<std::size_t>(f[1])], roles[static_cast<std::size_t>(f[2])]);
}

std::shared_ptr<ChampionShipsRoleClass> ChampionShipsGroupClass::PlayerGroup(std::shared_ptr<RoleInfoClass> player) {
  // Only roleinfo is replaced, so the fixtures already made with this entry now hold the player.
  // Call it before the first sort, while roles[0] is still the entry drawn first.
  const std::shared_ptr<ChampionShipsRoleClass>& entry = roles[0];
  entry->roleinfo = std::move(player);
  return entry;
}

void ChampionShipsGroupClass::SimulatedMatchResult(eng::Random& random) {
  if (championship)
    for (ChampionShipsMatch& m : champMatch)
      if (m.groupround == championship->groupround && !championship->IsPlayer(m.roleA.get()) &&
          !championship->IsPlayer(m.roleB.get()))
        m.GetGroupWiner(random);
  SortByScore();
}

void ChampionShipsGroupClass::SortByScore() {
  // Every entry needs a roleinfo: j starts at i, so each is compared with itself and its Trophy is
  // read. With equal trophies, points 3, 3, 6 become 6, 3, 3 by exchanging first and last, which
  // reverses the two tied entries.
  for (std::size_t i = 0; i < roles.size(); ++i)
    for (std::size_t j = i; j < roles.size(); ++j) {
      const ChampionShipsRoleClass& a = *roles[i];
      const ChampionShipsRoleClass& b = *roles[j];
      if (a.GroupScore < b.GroupScore || (a.GroupScore == b.GroupScore && a.roleinfo->Trophy < b.roleinfo->Trophy))
        std::swap(roles[i], roles[j]);
    }
}

int ChampionShipsGroupClass::PositionOf(const ChampionShipsRoleClass* entry) const {
  for (std::size_t i = 0; i < roles.size(); ++i)
    if (roles[i].get() == entry) return static_cast<int>(i);
  return -1;
}
