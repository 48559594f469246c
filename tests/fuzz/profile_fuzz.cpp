// Fuzzes the profile reader. Whatever it accepts must save over the shipped table and read back
// with the same player state, and a second save and load must change nothing more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/profile_checks.h"
#include "save/profile_file.h"

namespace {

std::string saved(const RoleInfoClass& p) {
  const auto text = ProfileFile::Write(p, fuzz::profileTable());
  fuzz::check(text.has_value());  // an accepted profile must always be savable
  return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto p = ProfileFile::Parse(input, true);
  fuzz::check(p.has_value() == ProfileFile::Parse(input, false).has_value());  // language never decides validity
  // Read for the game (items the table lacks left out), an accepted profile saves too.
  if (const auto forGame = ProfileFile::Parse(input, true, nullptr, fuzz::profileTable()))
    fuzz::check(ProfileFile::Write(*forGame, fuzz::profileTable()).has_value());
  if (!p) return 0;

  const auto p2 = ProfileFile::Parse(saved(*p), true);
  fuzz::check(p2.has_value());
  fuzz::checkSavedState(*p, *p2);

  const auto p3 = ProfileFile::Parse(saved(*p2), true);
  fuzz::check(p3.has_value() && *p3 == *p2);
  return 0;
}
