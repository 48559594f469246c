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

// On success the target holds `bytes` and, with keepBackup, "<name>.bak" holds what the target held
// before (a backup that cannot be kept is logged, not a failure). On failure nothing at the target
// has changed and `error` says why.
WriteResult writeFileAtomic(const std::filesystem::path& target, const std::string& bytes, WriteOptions opts = {});

// Whole-file read; nullopt when the file does not exist, is not a regular file or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// "<name>.bak": the previous good copy. "<name>.tmp": the write in progress, never read back.
std::filesystem::path backupPathFor(const std::filesystem::path& target);
std::filesystem::path tempPathFor(const std::filesystem::path& target);

// Moves a file that failed to load out of the way under a new, unused name
// ("<name>.broken-<n>", n from 1) so that its bytes are never lost; an existing file is never
// overwritten. Returns the new path, or nullopt (logged) when the file could not be moved, in
// which case it stays where it was.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path);

// Outcome of loading a file that has a backup.
enum class LoadSource { Main, Backup, None };
struct LoadOutcome {
  LoadSource source = LoadSource::None;
  std::string bytes;                      // the accepted content
  std::vector<std::filesystem::path> setAsidePaths;  // files that failed validation and were moved
  // Files that exist but could not be opened or read (no permission, a folder, ...): they are not
  // proven damaged, so they were left where they are.
  std::vector<std::filesystem::path> unreadablePaths;
};

// Loads `target`, accepting it only when `validate(bytes)` returns true: the main file, else its
// backup, else nothing (source None: the caller starts its first-run state). A main file or backup
// that fails validation is set aside; one that exists but cannot be opened or read (no permission,
// a folder) is not proven damaged, so it is left where it is, untouched, and listed in
// unreadablePaths. An accepted backup is also written back as the main file when none is left.
// Leftover temporaries from an interrupted write are ignored. Everything that happens is logged.
LoadOutcome loadWithRecovery(const std::filesystem::path& target, const std::function<bool(const std::string&)>& validate);

// Moves whatever stands at `path` out of the way of a new file, under a new, unused name
// ("<name>.old-<n>", n from 1), never overwriting anything and leaving its bytes, mode and kind as
// they are: for a file the game must not write over (one it cannot read, or a profile a new one
// replaces). Logged. Returns the new path, or nullopt (logged) when it could not be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path);

// Before a write replaces `target` with a regular file: anything standing there that the game
// cannot read (no permission, a link, a pipe) may be what the player wants back, so it is kept
// aside first (keepAside); a folder is never moved. True when the write may go ahead; false, with
// the reason in `why` (and the target as it was), when it must not.
bool makeWayForWrite(const std::filesystem::path& target, std::string* why = nullptr);

}  // namespace eng::io
