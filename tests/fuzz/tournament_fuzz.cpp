// Fuzzes the tournament file's reader. Whatever it accepts must save over the shipped template,
// read back as the same tournament, and save to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "championship/championship_file.h"
#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "fuzz/profile_checks.h"
#include "save/profile_file.h"

namespace {

const std::string& tournamentTemplate() {
  static const std::string text = [] {
    eng::setLogQuiet(true);
    const std::string* t = ChampionshipFile::TemplateText();
    if (!t) __builtin_trap();
    return *t;
  }();
  return text;
}

const std::vector<std::string>& names() {
  static const std::vector<std::string> list = ProfileFile::InitNameList();
  return list;
}

std::shared_ptr<ChampionShipsClass> read(std::string_view text, const std::shared_ptr<RoleInfoClass>& player) {
  std::vector<std::string> n = names();
  eng::Random random(1);
  return ChampionshipFile::Parse(text, player, n, random);
}

std::string saved(const ChampionShipsClass& c) {
  const auto text = ChampionshipFile::Write(c, tournamentTemplate());
  fuzz::check(text.has_value());  // an accepted tournament must always be savable
  return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto player = std::make_shared<RoleInfoClass>();
  player->name = "Fuzz";
  const auto c = read(input, player);
  if (!c) return 0;
  fuzz::check(ChampionshipFile::Check(input));  // what Check refuses, Parse never accepts
  fuzz::check(c->championshipplayer && c->championshipplayer->roleinfo == player);
  const std::string once = saved(*c);
  const auto again = read(once, player);
  fuzz::check(again != nullptr);
  fuzz::check(again->championShipsSchedule == c->championShipsSchedule &&
              again->championshipstate == c->championshipstate && again->groupround == c->groupround &&
              again->levelrank == c->levelrank);
  fuzz::check(saved(*again) == once);
  return 0;
}
