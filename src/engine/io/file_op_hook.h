#pragma once
// The one gate every change the game makes to files passes through: creating (or opening for
// writing), writing, flushing a file or a folder, renaming, linking, unlinking and making a folder.
// The gate counts the operations, and a development aid can end the process just before one of
// them, to see what a crash at exactly that point leaves behind for the next start:
//
//   BM_KILL_AT_FILE_OP=N   _exit(kKilledAtFileOpStatus) just before operation N (counted from 1)
//   BM_KILL_POWER_LOSS=1   with it, first undo what a power cut at that point would lose: bytes
//                          written to a file since its last fsync, and names created, renamed or
//                          removed in a folder since that folder's last fsync
//   BM_FILE_OP_TRACE=1     log every operation (its number, kind and paths)
//
// read once at start-up (armFileOpHookFromEnvironment). The aid only ever ends the process, so it
// is harmless in a shipped build; unarmed, the gate only counts.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace eng::io {

enum class FileOp { Create, Write, Fsync, FsyncFolder, Rename, Link, Unlink, MakeFolder };
const char* fileOpName(FileOp op);

// The exit status of a process ended by the hook.
inline constexpr int kKilledAtFileOpStatus = 86;

struct FileOpHookPlan {
  std::uint64_t killAt = 0;  // end the process just before this operation; 0: never
  bool powerLoss = false;    // undo what was not flushed before ending it
  bool trace = false;        // log every operation
};
// Replaces the plan and restarts the count (tests; the game arms it from the environment).
void armFileOpHook(const FileOpHookPlan& plan);
// The plan the environment variables above describe; nothing happens when none is set. An
// unparsable number is logged and ignored.
void armFileOpHookFromEnvironment();
// Operations that have passed the gate since the process started (or the hook was last armed).
std::uint64_t fileOpCount();

// Called just before each operation: `path` is the file (or folder) acted on, `to` the new name of
// a rename or link, `fd` the open file of a write or flush (-1 otherwise). The primitives below
// call it; code that changes files some other way must call it itself.
void beforeFileOp(FileOp op, const std::filesystem::path& path, const std::filesystem::path& to = {}, int fd = -1);

// The primitives, gated: the same results and errno as the system calls they wrap.
namespace gated {
int openForWrite(const std::filesystem::path& path, int flags, mode_t mode);  // Create
ssize_t write(int fd, const void* data, std::size_t size, const std::filesystem::path& path);
int fsync(int fd, const std::filesystem::path& path);
// `fd` is the folder, opened for reading.
int fsyncFolder(int fd, const std::filesystem::path& folder);
int rename(const std::filesystem::path& from, const std::filesystem::path& to);
// A rename that fails with EEXIST instead of replacing `to` (EINVAL where the file system cannot).
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
int link(const std::filesystem::path& from, const std::filesystem::path& to);
int unlink(const std::filesystem::path& path);
int mkdir(const std::filesystem::path& path, mode_t mode);
}  // namespace gated

}  // namespace eng::io
