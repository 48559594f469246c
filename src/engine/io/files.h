#pragma once
// Files the game writes and reads. Every write is whole-file and atomic: the bytes go to a
// temporary file in the same folder, are flushed to disk, and the temporary is renamed over the
// target; the previous good copy is kept as "<name>.bak". A failed write leaves the target
// byte-for-byte intact and reports why.
//
// Only regular files are read: a symbolic link is not followed, and a FIFO, device, socket or
// folder is never opened for reading, so no read can block or run on without end.
#include <cstddef>
#include <cstdint>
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
// has changed and `error` says why. A symbolic link, FIFO, device or socket at the target is not
// written through or over: it is moved aside first ("<name>.link-<n>" for a link,
// "<name>.broken-<n>" otherwise; logged), and the write fails when it cannot be moved. A folder at
// the target makes the write fail.
WriteResult writeFileAtomic(const std::filesystem::path& target, const std::string& bytes, WriteOptions opts = {});

inline constexpr std::size_t kNoSizeLimit = SIZE_MAX;

// A read that tells why it gave nothing.
struct ReadResult {
  enum class Status {
    Ok,
    Missing,     // nothing at the path
    Unreadable,  // a link, not a regular file, or refused by the system (permissions, I/O)
    TooLarge,    // a regular file holding more than the reader's limit: read, but unusable
  };
  Status status = Status::Missing;
  std::string bytes;  // the whole file when Ok
  std::string error;  // why not, otherwise
};
// Reads a regular file whole, holding at most `maxBytes` (plus one read buffer) in memory.
ReadResult readFileChecked(const std::filesystem::path& path, std::size_t maxBytes = kNoSizeLimit);

// Whole-file read; nullopt when the file does not exist, is a link or not a regular file, cannot be
// read, or holds more than `maxBytes` (logged, except a missing file).
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes = kNoSizeLimit);

// Flushes a folder's entries (new, renamed and removed names) to disk. False when it cannot.
bool fsyncFolder(const std::filesystem::path& folder);
// Tests only: called with the folder after each folder flush that succeeded; empty to stop.
void setFolderSyncObserver(std::function<void(const std::filesystem::path&)> observer);

// "<name>.bak": the previous good copy. "<name>.tmp": the write in progress, never read back.
std::filesystem::path backupPathFor(const std::filesystem::path& target);
std::filesystem::path tempPathFor(const std::filesystem::path& target);

// Moves a file that failed to load out of the way under a new, unused name
// ("<name>.broken-<n>", n from 1) so that its bytes are never lost; an existing file is never
// overwritten. The move is flushed to disk. Returns the new path, or nullopt (logged) when the file
// could not be moved, in which case it stays where it was.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path);

// Outcome of loading a file that has a backup.
enum class LoadSource { Main, Backup, None };
struct LoadOutcome {
  LoadSource source = LoadSource::None;
  std::string bytes;                                 // the accepted content
  std::vector<std::filesystem::path> setAsidePaths;  // files that failed validation and were moved
  // Files that exist but could not be opened or read (no permission, a folder, ...): they are not
  // proven damaged, so they were left where they are.
  std::vector<std::filesystem::path> unreadablePaths;
};

// Loads `target`, accepting it only when `validate(bytes)` returns true: the main file, else its
// backup, else nothing (source None: the caller starts its first-run state). A main file or backup
// that fails validation is set aside; one that exists but cannot be opened or read (no permission,
// a folder, a link, a pipe) is not proven damaged, so it is left where it is, untouched, and listed
// in unreadablePaths. A file holding more than `maxBytes` is damaged, as one that fails validation
// (it is not read into memory whole). An accepted backup is also written back as the main file
// when none is left. Leftover temporaries from an interrupted write are ignored. Everything that
// happens is logged.
LoadOutcome loadWithRecovery(const std::filesystem::path& target,
                             const std::function<bool(const std::string&)>& validate,
                             std::size_t maxBytes = kNoSizeLimit);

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
