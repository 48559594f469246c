/*
 * Combines one profile load, the newgame preference and a look at the profile's path into a
 * StartDecision, and logs the findings start-up should know about. The load runs first, because
 * whether it yields a profile decides the rest; the preference never overrides it.
 */
#include "save/start_decision.h"

#include "engine/base/log.h"
#include "save/profile_file.h"

namespace fs = std::filesystem;

StartDecision StartDecision::Decide(const fs::path& folder, bool english, int newgame, std::string_view tableText) {
  StartDecision d;
  ProfileLoad got = ProfileFile::LoadPlayer(folder, english, tableText);
  d.profile = std::move(got.profile);
  d.source = got.source;
  d.setAside = std::move(got.setAside);
  d.unreadable = std::move(got.unreadable);
  // Tested on d.profile, since got.profile was emptied by the move above.
  d.returning = d.profile != nullptr;
  d.markAsMade = d.returning && newgame == 0;
  if (d.markAsMade)
    eng::logWarning("the preferences do not say a profile was made, but " + (folder / ProfileFile::kFileName).string() +
                    " loaded: a returning player; marking the profile as made again");
  if (!d.returning && newgame != 0)
    eng::logError(
        "the preferences say a profile was made, but none loads (damaged copies are set aside, unreadable "
        "ones left in place): starting with a new role");
  const fs::path profileFile = folder / ProfileFile::kFileName;
  std::error_code ec;
  // An empty folder is skipped because the path would then be relative to the working directory.
  // symlink_status does not follow links, and with ec a missing file does not throw.
  if (!folder.empty() && fs::symlink_status(profileFile, ec).type() == fs::file_type::directory) {
    d.blocked = profileFile;
    eng::logError(profileFile.string() + " is a folder: the profile cannot be saved until it is moved away");
  }
  return d;
}
