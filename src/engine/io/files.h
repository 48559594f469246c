#pragma once
// Files the game writes and reads. Every write is whole-file and atomic: the bytes go to a
// temporary file in the same folder, are flushed to disk, and the temporary is renamed over the
// target; the previous good copy is kept as "<name>.bak". A failed write leaves the target
// byte-for-byte intact and reports why.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng::io {

struct WriteResult {
  bool ok = false;
  std::string error;  // empty when ok
};

struct WriteOptions {
  bool fsync = true;       // benchmarks measure with and without
  bool keepBackup = true;  // keep the previous file as "<name>.bak"
};

WriteResult writeFileAtomic(const std::filesystem::path& target, const std::string& bytes, WriteOptions opts = {});

// Whole-file read; nullopt when the file does not exist or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

std::filesystem::path backupPathFor(const std::filesystem::path& target);

// Moves a file that failed to load out of the way under a new, unused name
// ("<name>.broken-<n>") so that its bytes are never lost. Returns the new path.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path);

// Outcome of loading a file that has a backup.
enum class LoadSource { Main, Backup, None };
struct LoadOutcome {
  LoadSource source = LoadSource::None;
  std::string bytes;                      // the accepted content
  std::vector<std::filesystem::path> setAsidePaths;  // files that failed validation and were moved
};

// Loads `target`, accepting it only when `validate(bytes)` returns true. A main file that is
// unreadable or fails validation is set aside and the backup is tried (and, when accepted, restored
// as the main file). Leftover temporaries from an interrupted write are ignored. Everything that
// happens is logged.
LoadOutcome loadWithRecovery(const std::filesystem::path& target, const std::function<bool(const std::string&)>& validate);

}  // namespace eng::io
