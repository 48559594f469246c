#include "championship/championship_store.h"

#include "championship/championship_file.h"
#include "save/profile_file.h"

namespace {
ChampionshipStore::Operations& ops() {
  static ChampionshipStore::Operations o;
  return o;
}
}  // namespace

void ChampionshipStore::Register(Operations o) { ops() = std::move(o); }

bool ChampionshipStore::Load() {
  if (ops().load) return ops().load();
  // Without the menu's own list the tournament's skeleton draws from a copy of the shipped one.
  std::vector<std::string> names = ProfileFile::InitNameList();
  return ChampionshipFile::LoadChampionShips(names);
}

bool ChampionshipStore::Save() {
  if (ops().save) return ops().save();
  return ChampionshipFile::SaveChampionShips();
}
