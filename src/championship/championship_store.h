#pragma once
// Saving and loading of the running tournament. The tournament model registers its file
// operations here when it is part of the build; until then a profile that says a tournament runs
// is loaded without it and the tournament file on disk is left untouched.
#include <functional>

class ChampionshipStore {
 public:
  struct Operations {
    std::function<bool()> load;
    std::function<bool()> save;
  };
  static void Register(Operations ops);
  static bool Load();
  static bool Save();
};
