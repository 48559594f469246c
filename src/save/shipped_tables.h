#pragma once
// The tables the build ships in assets/Xml, checked before the game starts: a table that is
// missing or damaged would otherwise show only later, as every profile save failing (RoleInfo),
// computer roles without names (Name) or a tournament that cannot begin (ChampionShips).
#include <filesystem>
#include <string>
#include <vector>

class ShippedTables {
 public:
  // One sentence for each table under `assetsFolder` that is missing or does not load by the
  // rules the game reads it with, naming the file and the fault; empty when all of them load.
  //   Xml/RoleInfo       the profile loader's rules, and a profile written over it loads again
  //   Xml/Name           a Names element holding at least one name
  //   Xml/ChampionShips  a ChampionShips element beginning with the tournament element
  static std::vector<std::string> Check(const std::filesystem::path& assetsFolder);
};
