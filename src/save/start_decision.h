#pragma once
// Start-up's choice between the name entry and the main menu, made from what the data folder
// holds. A profile that loads is a returning player whatever the preferences say: prefs.xml may be
// missing, damaged, or older than the profile (a first run killed between its two saves), and the
// profile is what the player would lose. Plain and file-based, so tests and fuzz targets can call
// it on a folder of their own.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/role_info_class.h"
#include "engine/io/files.h"

struct StartDecision {
  bool returning = false;                  // a profile loaded: straight to the main menu
  std::shared_ptr<RoleInfoClass> profile;  // that profile; null for a new role
  eng::io::LoadSource source = eng::io::LoadSource::None;
  // A profile loaded although the preferences do not say one was made ("newgame" is 0 or
  // absent): start-up sets "newgame" to 1 again.
  bool markAsMade = false;
  std::vector<std::filesystem::path> setAside;    // damaged copies, moved aside with their bytes
  std::vector<std::filesystem::path> unreadable;  // copies that exist but could not be read, left in place
  // The profile's name is taken by a folder: every save of the profile will fail until it goes.
  std::optional<std::filesystem::path> blocked;

  // `newgame` is the preference as read (0 when absent or of another type). Loads the profile
  // from `folder` with its recovery (damaged copies set aside, a backup restored), and logs what
  // it decided. `tableText` is the shipped profile table the game reads the profile against
  // (ProfileFile::Parse); empty reads the file as it stands.
  static StartDecision Decide(const std::filesystem::path& folder, bool english, int newgame,
                              std::string_view tableText = {});
};
