#include "championship/championship_store.h"

#include "engine/base/log.h"

namespace {
ChampionshipStore::Operations& ops() {
  static ChampionshipStore::Operations o;
  return o;
}
}  // namespace

void ChampionshipStore::Register(Operations o) { ops() = std::move(o); }

bool ChampionshipStore::Load() {
  if (ops().load) return ops().load();
  eng::logWarning(
      "the profile says a tournament is running, but this build has no tournament mode; "
      "its file is kept as it is");
  return false;
}

bool ChampionshipStore::Save() {
  if (ops().save) return ops().save();
  // No tournament can be running in memory without the tournament mode: nothing to write.
  return true;
}
