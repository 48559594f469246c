/*
 * Draws computer opponents and keeps an entry's scores per stage. Draw picks a name first, then
 * fills a new profile from the rank's ranges. The score accessors go through ScoreField, which
 * maps a stage to the field that holds it. NowTrueScore and SetNowTrueScore find the stage by
 * following the group to its championship, so the same call reaches a different field as the
 * tournament advances.
 */
#include "championship/champion_ships_role_class.h"

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_group_class.h"
#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace {
// Inclusive ranges of a computer role's attributes per rank.
struct RankRanges {
  int enduranceMin, enduranceMax, technicMin, technicMax, agilityMin, agilityMax, trophyMin, trophyMax;
};
// A value outside the four ranks falls through to the last return and is treated as Rank1, which
// the switch lists, so the recursion goes one level deep.
RankRanges rangesFor(RoleRank rank) {
  switch (rank) {
    case RoleRank::Rank1:
      return {30, 39, 35, 44, 35, 44, 0, 249};
    case RoleRank::Rank2:
      return {40, 59, 45, 59, 45, 59, 250, 999};
    case RoleRank::Rank3:
      return {60, 119, 60, 99, 60, 99, 1000, 2999};
    case RoleRank::Rank4:
      return {120, 159, 100, 124, 100, 119, 3000, 7999};
  }
  return rangesFor(RoleRank::Rank1);
}
// random.range leaves out its upper bound, so one is added: 30 and 39 become range(30, 40), which
// can give 39.
int inclusive(eng::Random& random, int lo, int hi) { return random.range(lo, hi + 1); }
}  // namespace

std::shared_ptr<ChampionShipsRoleClass> ChampionShipsRoleClass::Draw(ChampionShipsGroupClass* group, RoleRank rank,
                                                                     std::vector<std::string>& namelist,
                                                                     eng::Random& random) {
  auto entry = std::make_shared<ChampionShipsRoleClass>(group);
  auto info = std::make_shared<RoleInfoClass>();
  if (namelist.size() >= 2) {
    // The last name of the list is never drawn.
    const int index = random.range(0, static_cast<int>(namelist.size()) - 1);
    info->name = namelist[static_cast<std::size_t>(index)];
    // Erasing from the caller's list keeps later draws from repeating the name.
    namelist.erase(namelist.begin() + index);
  } else {
    // The shipped list holds enough names for two draws in one menu visit; a damaged one must still
    // give every role a name of its own.
    static int spare = 0;
    info->name = "Role " + std::to_string(++spare);
    eng::logWarning("the name list has run out; a computer role is named " + info->name);
  }
  info->guid = random.guid();
  // The upper bounds are excluded, so clothid ends at 1004. The tournament file's reader accepts
  // exactly these three ranges for a computer role, so both places must change together.
  info->clothid = random.range(1001, 1005);
  info->racketid = random.range(1001, 1006);
  info->hairid = random.range(1001, 1008);
  const RankRanges r = rangesFor(rank);
  info->maxendurance = static_cast<float>(inclusive(random, r.enduranceMin, r.enduranceMax));
  info->endurance = info->maxendurance;
  info->technic = static_cast<float>(inclusive(random, r.technicMin, r.technicMax));
  info->agility = static_cast<float>(inclusive(random, r.agilityMin, r.agilityMax));
  info->Trophy = inclusive(random, r.trophyMin, r.trophyMax);
  info->xp = 0;
  info->gold = 0;
  info->isplayer = false;
  entry->roleinfo = std::move(info);
  return entry;
}

int* ChampionShipsRoleClass::ScoreField(ChampionShipsSchedule stage) {
  switch (stage) {
    case ChampionShipsSchedule::GroupMatch:
      return nullptr;
    case ChampionShipsSchedule::SixTeen:
      return &EightKnockoutScore;
    case ChampionShipsSchedule::Eight:
      return &FourKnockoutScore;
    case ChampionShipsSchedule::Four:
      return &TwoKnockoutScore;
    case ChampionShipsSchedule::Final:
      return &FinalKnockoutScore;
  }
  return nullptr;
}

int ChampionShipsRoleClass::ScoreFor(ChampionShipsSchedule stage) const {
  // The cast only reuses ScoreField's mapping; nothing is written through the pointer.
  const int* f = const_cast<ChampionShipsRoleClass*>(this)->ScoreField(stage);
  return f ? *f : 0;
}

namespace {
// An entry without a group, or whose group has no championship, counts as being in the group
// stage, so its score reads 0 and writes are dropped.
ChampionShipsSchedule stageOf(const ChampionShipsRoleClass& e) {
  if (e.group && e.group->championship) return e.group->championship->championShipsSchedule;
  return ChampionShipsSchedule::GroupMatch;
}
}  // namespace

int ChampionShipsRoleClass::NowTrueScore() const { return ScoreFor(stageOf(*this)); }

void ChampionShipsRoleClass::SetNowTrueScore(int score) {
  if (int* f = ScoreField(stageOf(*this))) *f = score;
}

bool ChampionShipsRoleClass::wingroup() const {
  if (!group) return false;
  const int p = group->PositionOf(this);
  return p == 0 || p == 1;
}
