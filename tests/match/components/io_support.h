#pragma once
// The shipped profile table as a fresh player's profile, for tests that play matches.
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/role_info_class.h"
#include "save/profile_file.h"

namespace MatchTestSupport {

inline std::shared_ptr<RoleInfoClass> ProfileFromTable() {
  std::ifstream in(std::string(BM_TEST_DIR) + "/../assets/Xml/RoleInfo.xml");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto p = ProfileFile::Parse(ss.str(), true, &error);
  if (!p) throw std::runtime_error("the shipped profile table does not load: " + error);
  p->name = "Tester";
  p->isplayer = true;
  p->endurance = p->truemaxendurance();
  return std::make_shared<RoleInfoClass>(*p);
}

// Trophies in the middle of a rank's band.
inline int TrophyFor(RoleRank r) {
  switch (r) {
    case RoleRank::Rank1:
      return 100;
    case RoleRank::Rank2:
      return 600;
    case RoleRank::Rank3:
      return 2000;
    case RoleRank::Rank4:
      return 4000;
  }
  return 0;
}

}  // namespace MatchTestSupport
