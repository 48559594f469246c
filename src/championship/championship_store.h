#pragma once
// Saving and loading of the running tournament for the layers that do not know its file
// (ChampionshipFile): the match's outcome panel saves through here. Operations registered here
// take the place of the file's (tests).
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
