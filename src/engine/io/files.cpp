#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/io/file_op_hook.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {
std::string errnoText(const std::string& what, const fs::path& p, int err) {
  return what + " " + p.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, const std::string& bytes, const fs::path& path) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = gated::write(fd, data, left, path);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::function<void(const fs::path&)> g_syncObserver;
}  // namespace

bool fsyncFolder(const fs::path& folder) {
  const fs::path f = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = gated::fsyncFolder(fd, folder) == 0;
  ::close(fd);
  if (ok && g_syncObserver) g_syncObserver(f);
  return ok;
}

void setFolderSyncObserver(std::function<void(const fs::path&)> observer) { g_syncObserver = std::move(observer); }

namespace {

// True when something (file, link, folder) stands at `p`; an error other than "no such file" counts
// as present so that a file we cannot inspect is never treated as absent and overwritten.
bool present(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

// Hard links are missing on some file systems (FAT on removable storage, some FUSE mounts).
bool noHardLinks(int err) {
  return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS || err == EXDEV;
}

const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::optional<fs::path> moveAside(const fs::path& path, const char* tag, bool sync);

// Keeps the bytes now at `target` under its backup name before the target is replaced. A hard link
// costs nothing and leaves no window in which the target is missing; a copy is the fallback. The
// folder flush that follows the target's rename covers these names too (same folder).
void keepBackupOf(const fs::path& target, bool sync) {
  // Only a regular file is a copy worth keeping (writeFileAtomic has moved anything else aside).
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const fs::path bak = backupPathFor(target);
  const fs::path bakTmp = fs::path(bak.string() + ".tmp");
  gated::unlink(bakTmp);
  if (gated::link(target, bakTmp) == 0) {
    if (gated::rename(bakTmp, bak) != 0) {
      logWarning(errnoText("cannot keep a backup as", bak, errno));
      gated::unlink(bakTmp);
    }
    return;
  }
  const int err = errno;
  if (!noHardLinks(err)) {
    logWarning(errnoText("cannot keep a backup as", bak, err));
    return;
  }
  const ReadResult read = readFileChecked(target);
  if (read.status != ReadResult::Status::Ok) {
    logWarning("cannot read " + target.string() + " to keep a backup: " + read.error);
    return;
  }
  const WriteResult copied = writeFileAtomic(bak, read.bytes, {sync, false});
  if (!copied.ok) logWarning("cannot keep a backup: " + copied.error);
}

// A link, FIFO, device or socket at a save's name is not the game's file: writing through a link
// would change a file elsewhere while the link stays, and renaming over any of them would lose it.
// It is moved aside so the save can take the name. Empty on success, else why the save must fail.
std::string clearTheName(const fs::path& target, bool sync) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? "" : errnoText("cannot inspect", target, errno);
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return "";  // a folder makes the rename fail, reported
  const bool link = S_ISLNK(st.st_mode);
  std::string what = kindOf(st.st_mode);
  if (link) {
    std::error_code ec;
    const fs::path to = fs::read_symlink(target, ec);
    if (!ec) what += " to " + to.string();
  }
  const auto moved = moveAside(target, link ? "link" : "broken", sync);
  if (!moved) return "cannot move aside " + target.string() + ", which is " + what;
  logWarning(target.string() + " was " + what + "; kept as " + moved->string() + ", and a regular file takes its name");
  return "";
}
}  // namespace

fs::path backupPathFor(const fs::path& target) { return fs::path(target.string() + ".bak"); }
fs::path tempPathFor(const fs::path& target) { return fs::path(target.string() + ".tmp"); }

WriteResult writeFileAtomic(const fs::path& target, const std::string& bytes, WriteOptions opts) {
  if (target.filename().empty()) return {false, "no file name in " + target.string()};
  const fs::path folder = target.parent_path();
  const fs::path tmp = tempPathFor(target);
  // A leftover temporary may be a hard link to live data (an interrupted backup step of a
  // backup-less copy), so it is removed and created afresh rather than truncated in place.
  if (gated::unlink(tmp) != 0 && errno != ENOENT) return {false, errnoText("cannot remove the old", tmp, errno)};
  const int fd = gated::openForWrite(tmp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return {false, errnoText("cannot create", tmp, errno)};
  bool ok = writeAll(fd, bytes, tmp);
  std::string error = ok ? "" : errnoText("cannot write", tmp, errno);
  if (ok && opts.fsync && gated::fsync(fd, tmp) != 0) {
    ok = false;
    error = errnoText("cannot flush", tmp, errno);
  }
  // close() reports delayed write errors on some file systems (NFS, FUSE).
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText("cannot close", tmp, errno);
  }
  if (!ok) {
    gated::unlink(tmp);
    return {false, error};
  }
  if (std::string why = clearTheName(target, opts.fsync); !why.empty()) {
    gated::unlink(tmp);
    return {false, why};
  }
  if (opts.keepBackup) keepBackupOf(target, opts.fsync);
  if (gated::rename(tmp, target) != 0) {
    error = errnoText("cannot replace", target, errno);
    gated::unlink(tmp);
    return {false, error};
  }
  // The new bytes are in place and the old file is gone, so this is no longer a failed write;
  // the rename may still be lost by a power cut, which the log should tell.
  if (opts.fsync && !fsyncFolder(folder)) logWarning(errnoText("cannot flush the folder of", target, errno));
  return {true, ""};
}

ReadResult readFileChecked(const fs::path& path, std::size_t maxBytes) {
  ReadResult out;
  const auto refuse = [&](ReadResult::Status status, std::string why) {
    out.status = status;
    out.error = std::move(why);
    return out;
  };
  // Inspected before it is opened: opening a FIFO waits for a writer, a device may do anything.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    const int err = errno;
    return refuse(err == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Unreadable,
                  errnoText("cannot inspect", path, err));
  }
  const auto unreadable = [&](std::string why) { return refuse(ReadResult::Status::Unreadable, std::move(why)); };
  const std::string notFollowed = path.string() + " is a symbolic link, which is not followed";
  const auto notRegular = [&] {
    return unreadable(path.string() + " is " + kindOf(st.st_mode) + ", not a regular file");
  };
  if (S_ISLNK(st.st_mode)) return unreadable(notFollowed);
  if (!S_ISREG(st.st_mode)) return notRegular();
  // Opened so that whatever replaced the file since lstat cannot block the open or be followed.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return refuse(ReadResult::Status::Missing, errnoText("cannot open", path, err));
    return unreadable(err == ELOOP ? notFollowed : errnoText("cannot open", path, err));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) return unreadable(errnoText("cannot inspect", path, errno));
  if (!S_ISREG(st.st_mode)) return notRegular();
  const auto tooLarge = [&] {
    return refuse(ReadResult::Status::TooLarge,
                  path.string() + " is too large (more than " + std::to_string(maxBytes) + " bytes)");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  // A regular file never blocks; reads go back to the usual blocking mode all the same.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  // The size from fstat is only a hint (a file that grows, the kernel's own files report 0): the
  // limit holds for what is actually read.
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return unreadable(errnoText("cannot read", path, errno));
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) return tooLarge();
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  out.status = ReadResult::Status::Ok;
  out.bytes = std::move(bytes);
  return out;
}

std::optional<std::string> readFile(const fs::path& path, std::size_t maxBytes) {
  ReadResult r = readFileChecked(path, maxBytes);
  if (r.status == ReadResult::Status::Ok) return std::move(r.bytes);
  if (r.status != ReadResult::Status::Missing) logWarning(r.error);
  return std::nullopt;
}

namespace {
std::optional<fs::path> moveAside(const fs::path& path, const char* tag, bool sync) {
  for (int n = 1; n < 10000; ++n) {
    const fs::path candidate = fs::path(path.string() + "." + tag + "-" + std::to_string(n));
    if (present(candidate)) continue;
    // link + unlink never overwrites an existing file, unlike rename.
    if (gated::link(path, candidate) == 0) {
      if (gated::unlink(path) != 0) {
        const int err = errno;
        gated::unlink(candidate);
        logError(errnoText("cannot move aside", path, err));
        return std::nullopt;
      }
      if (sync && !fsyncFolder(path.parent_path())) logWarning(errnoText("cannot flush the folder of", path, errno));
      return candidate;
    }
    const int err = errno;
    if (err == EEXIST) continue;
    if (!noHardLinks(err)) {
      logError(errnoText("cannot move aside", path, err));
      return std::nullopt;
    }
    // No hard links here: copy the bytes under the new name, then remove the original.
    const ReadResult read = readFileChecked(path);
    if (read.status != ReadResult::Status::Ok) {
      logError("cannot read " + path.string() + " to move it aside: " + read.error);
      return std::nullopt;
    }
    const WriteResult copied = writeFileAtomic(candidate, read.bytes, {sync, false});
    if (!copied.ok || gated::unlink(path) != 0) {
      logError("cannot move aside " + path.string() + (copied.ok ? "" : ": " + copied.error));
      if (copied.ok) gated::unlink(candidate);
      return std::nullopt;
    }
    if (sync && !fsyncFolder(path.parent_path())) logWarning(errnoText("cannot flush the folder of", path, errno));
    return candidate;
  }
  logError("no free name to move aside " + path.string());
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> setAside(const fs::path& path) { return moveAside(path, "broken", true); }

namespace {
// What loadWithRecovery reads: the bytes, or nullopt with `why` saying why not; a file over the
// limit was readable and is damaged (`tooLarge`), unlike one that could not be read.
std::optional<std::string> readForLoad(const fs::path& p, std::size_t maxBytes, std::string& why, bool& tooLarge) {
  ReadResult r = readFileChecked(p, maxBytes);
  if (r.status == ReadResult::Status::Ok) return std::move(r.bytes);
  tooLarge = r.status == ReadResult::Status::TooLarge;
  why = " (" + r.error + ")";
  return std::nullopt;
}

// Why a file that is present could not be read: its kind, or what opening it says.
std::string unreadableReason(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "reading it failed";
}
}  // namespace

LoadOutcome loadWithRecovery(const fs::path& target, const std::function<bool(const std::string&)>& validate,
                             std::size_t maxBytes) {
  LoadOutcome out;
  // "<name>.tmp" is never read: it is either a write that was interrupted or one that finished
  // and was renamed, and only the rename makes a write count.
  if (present(tempPathFor(target)))
    logInfo("ignoring " + tempPathFor(target).string() + " left by an interrupted save");
  // A copy that is there but cannot be read (no permission, a folder, a read error) is not proven
  // damaged: it stays where it is, untouched, for the player to put right, and the next copy is tried.
  // `why` is what reading it said, in brackets.
  auto unreadable = [&](const fs::path& p, const char* what, const std::string& why) {
    logError(std::string(what) + " " + p.string() + " cannot be read" + why + "; it is left where it is");
    out.unreadablePaths.push_back(p);
  };
  if (present(target)) {
    std::string why;
    bool tooLarge = false;
    auto bytes = readForLoad(target, maxBytes, why, tooLarge);
    if (!bytes && !tooLarge) {
      unreadable(target, "file", why);
    } else if (bytes && validate(*bytes)) {
      out.source = LoadSource::Main;
      out.bytes = std::move(*bytes);
      return out;
    } else {
      logError("file " + target.string() + " is damaged" + why + "; setting it aside");
      if (auto moved = setAside(target)) {
        logError("damaged file kept as " + moved->string());
        out.setAsidePaths.push_back(*moved);
      }
    }
  }
  const fs::path bak = backupPathFor(target);
  if (present(bak)) {
    std::string why;
    bool tooLarge = false;
    auto bytes = readForLoad(bak, maxBytes, why, tooLarge);
    if (!bytes && !tooLarge) {
      unreadable(bak, "backup", why);
    } else if (bytes && validate(*bytes)) {
      logWarning("recovered " + target.string() + " from its backup");
      // Put the backup back in place so that the next save keeps it as the previous good copy.
      if (!present(target)) {
        const WriteResult w = writeFileAtomic(target, *bytes, {true, false});
        if (!w.ok) logError("cannot restore the backup: " + w.error);
      }
      out.source = LoadSource::Backup;
      out.bytes = std::move(*bytes);
      return out;
    } else {
      logError("backup " + bak.string() + " is damaged" + why + " too; setting it aside");
      if (auto moved = setAside(bak)) {
        logError("damaged backup kept as " + moved->string());
        out.setAsidePaths.push_back(*moved);
      }
    }
  }
  return out;
}

std::optional<fs::path> keepAside(const fs::path& path) {
  for (int n = 1; n < 10000; ++n) {
    const fs::path candidate = fs::path(path.string() + ".old-" + std::to_string(n));
    if (present(candidate)) continue;
    // One rename that refuses to replace: there is no moment with both names or neither.
    int err = 0;
    if (gated::renameNoReplace(path, candidate) == 0) {
      logWarning("kept " + path.string() + " as " + candidate.string() + " so that nothing is written over it");
      if (!fsyncFolder(path.parent_path())) logWarning(errnoText("cannot flush the folder of", path, errno));
      return candidate;
    }
    err = errno;
    if (err == EEXIST) continue;
    if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
      // The file system cannot refuse to replace in a rename; a hard link never replaces.
      if (gated::link(path, candidate) == 0) {
        if (gated::unlink(path) == 0) {
          logWarning("kept " + path.string() + " as " + candidate.string() + " so that nothing is written over it");
          return candidate;
        }
        err = errno;
        gated::unlink(candidate);
      } else {
        err = errno;
        if (err == EEXIST) continue;
      }
    }
    logError(errnoText("cannot move aside", path, err));
    return std::nullopt;
  }
  logError("no free name to move aside " + path.string());
  return std::nullopt;
}

bool makeWayForWrite(const fs::path& target, std::string* why) {
  auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT || refuse(errnoText("cannot look at", target, errno));
  if (S_ISDIR(st.st_mode))
    return refuse(target.string() + " is a folder, not a file; nothing can be saved there until it is moved away");
  // Opening is enough to know it can be read; reading it whole would cost every save a full read.
  if (S_ISREG(st.st_mode)) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
  }
  logError(target.string() + " cannot be read (" + unreadableReason(target) +
           "); keeping it before writing in its place");
  if (!keepAside(target))
    return refuse("cannot move " + target.string() + " out of the way, and it must not be written over");
  return true;
}

}  // namespace eng::io
