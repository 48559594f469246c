#include "engine/io/file_op_hook.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/background_writer.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {

struct InodeId {
  dev_t dev = 0;
  ino_t ino = 0;
  auto operator<=>(const InodeId&) const = default;
};

InodeId idOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Everything a file holds, read from its start through `fd`; false when it cannot be read.
bool readAllAt(int fd, std::string& out) {
  out.clear();
  char buf[16384];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
}

bool writeAllAt(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file written to since its last fsync: what it held then, which is all a power cut would leave
// of it, and a handle to put that back through.
struct UnsyncedFile {
  int fd = -1;
  std::string durable;
};

// A name in a folder changed since the folder's last fsync, as it was before: a power cut brings
// that back.
struct PriorEntry {
  enum Kind { Absent, File, Untouchable } kind = Absent;
  int fd = -1;  // File: the file the name led to, kept open so it can be read after an unlink
  InodeId id;
};

struct Hook {
  std::atomic<std::uint64_t> count{0};
  std::atomic<bool> armed{false};
  std::mutex mutex;
  FileOpHookPlan plan;
  std::map<InodeId, UnsyncedFile> unsynced;
  std::map<std::string, std::map<std::string, PriorEntry>> changedNames;  // folder -> name -> prior

  void forget() {
    for (auto& [id, f] : unsynced) ::close(f.fd);
    unsynced.clear();
    for (auto& [folder, names] : changedNames)
      for (auto& [name, prior] : names)
        if (prior.fd >= 0) ::close(prior.fd);
    changedNames.clear();
  }
};

Hook& hook() {
  static Hook h;
  return h;
}

std::string folderKey(const fs::path& folder) {
  const fs::path f = folder.empty() ? fs::path(".") : folder.lexically_normal();
  std::string s = f.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Remembers what `path` was before its first change since its folder's last fsync.
void noteName(Hook& h, const fs::path& path) {
  auto& names = h.changedNames[folderKey(path.parent_path())];
  const std::string name = path.filename().string();
  if (names.count(name)) return;
  PriorEntry prior;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    prior.kind = errno == ENOENT ? PriorEntry::Absent : PriorEntry::Untouchable;
  } else if (S_ISREG(st.st_mode)) {
    prior.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    prior.kind = prior.fd >= 0 ? PriorEntry::File : PriorEntry::Untouchable;
    prior.id = idOf(st);
  } else {
    prior.kind = PriorEntry::Untouchable;  // folders and the like are never put back
  }
  names.emplace(name, prior);
}

// Remembers what the file behind `fd` held before its first write since its last fsync.
void noteWrite(Hook& h, int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (h.unsynced.count(idOf(st))) return;
  // The gated file may be open for writing only; /proc reopens it for reading.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int reader = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
  UnsyncedFile f;
  const bool read = reader >= 0 && readAllAt(reader, f.durable);
  if (reader >= 0) ::close(reader);
  if (!read) return;
  f.fd = ::dup(fd);
  if (f.fd >= 0) h.unsynced.emplace(idOf(st), std::move(f));
}

// Opening an existing file for writing may truncate it at once, before any write: remember what it
// held first.
void noteOpenedForWrite(Hook& h, const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || h.unsynced.count(idOf(st))) return;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  UnsyncedFile f;
  if (fd < 0) return;
  if (!readAllAt(fd, f.durable)) {
    ::close(fd);
    return;
  }
  f.fd = fd;
  h.unsynced.emplace(idOf(st), std::move(f));
}

void noteSynced(Hook& h, int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const auto it = h.unsynced.find(idOf(st));
  if (it == h.unsynced.end()) return;
  ::close(it->second.fd);
  h.unsynced.erase(it);
}

void noteFolderSynced(Hook& h, const fs::path& folder) {
  const auto it = h.changedNames.find(folderKey(folder));
  if (it == h.changedNames.end()) return;
  for (auto& [name, prior] : it->second)
    if (prior.fd >= 0) ::close(prior.fd);
  h.changedNames.erase(it);
}

void removeEntry(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
}

// What a power cut at this instant would leave: unflushed bytes go back to what was flushed, and
// every name changed since its folder's last flush goes back to what it was, deepest folder first.
void undoUnflushed(Hook& h) {
  for (auto& [id, f] : h.unsynced) {
    if (::ftruncate(f.fd, 0) != 0 || !writeAllAt(f.fd, f.durable))
      logError("power-loss hook: cannot put back a file's flushed bytes");
  }
  std::vector<std::string> folders;
  for (const auto& [folder, names] : h.changedNames) folders.push_back(folder);
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : folders) {
    for (const auto& [name, prior] : h.changedNames[folder]) {
      const fs::path p = fs::path(folder) / name;
      struct stat st {};
      const bool present = ::lstat(p.c_str(), &st) == 0;
      switch (prior.kind) {
        case PriorEntry::Untouchable:
          break;
        case PriorEntry::Absent:
          if (present) removeEntry(p);
          break;
        case PriorEntry::File: {
          if (present && S_ISREG(st.st_mode) && idOf(st) == prior.id) break;
          std::string bytes;
          struct stat old {};
          if (!readAllAt(prior.fd, bytes) || ::fstat(prior.fd, &old) != 0) {
            logError("power-loss hook: cannot read back " + p.string());
            break;
          }
          if (present) removeEntry(p);
          const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old.st_mode & 07777);
          if (fd < 0 || !writeAllAt(fd, bytes)) logError("power-loss hook: cannot put back " + p.string());
          if (fd >= 0) ::close(fd);
          break;
        }
      }
    }
  }
}

[[noreturn]] void endProcess(Hook& h, FileOp op, const fs::path& path) {
  if (h.plan.powerLoss) undoUnflushed(h);
  logError(std::string("file-operation hook: ending the process before operation ") + std::to_string(h.plan.killAt) +
           " (" + fileOpName(op) + " " + path.string() + ")" +
           (h.plan.powerLoss ? ", keeping only what was flushed" : ""));
  ::_exit(kKilledAtFileOpStatus);
}

bool envFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, "1") == 0;
}
}  // namespace

const char* fileOpName(FileOp op) {
  switch (op) {
    case FileOp::Create:
      return "create";
    case FileOp::Write:
      return "write";
    case FileOp::Fsync:
      return "fsync";
    case FileOp::FsyncFolder:
      return "fsync-folder";
    case FileOp::Rename:
      return "rename";
    case FileOp::Link:
      return "link";
    case FileOp::Unlink:
      return "unlink";
    case FileOp::MakeFolder:
      return "mkdir";
  }
  return "?";
}

void armFileOpHook(const FileOpHookPlan& plan) {
  Hook& h = hook();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.forget();
  h.plan = plan;
  h.count = 0;
  h.armed = plan.killAt != 0 || plan.trace;
}

void armFileOpHookFromEnvironment() {
  FileOpHookPlan plan;
  if (const char* n = std::getenv("BM_KILL_AT_FILE_OP"); n && *n) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(n, &end, 10);
    if (errno != 0 || *end != '\0' || *n == '-' || v == 0)
      logError(std::string("BM_KILL_AT_FILE_OP=") + n + " is not a positive whole number; ignored");
    else
      plan.killAt = v;
  }
  plan.powerLoss = plan.killAt != 0 && envFlag("BM_KILL_POWER_LOSS");
  plan.trace = envFlag("BM_FILE_OP_TRACE");
  if (plan.killAt != 0 || plan.trace) armFileOpHook(plan);
}

std::uint64_t fileOpCount() { return hook().count.load(); }

void beforeFileOp(FileOp op, const fs::path& path, const fs::path& to, int fd) {
  // Queued writes go first, so the operations run in the order the game asked for them.
  BackgroundWriter::waitForAllWriters();
  Hook& h = hook();
  if (!h.armed.load(std::memory_order_relaxed)) {
    h.count.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  std::lock_guard<std::mutex> lock(h.mutex);
  const std::uint64_t n = h.count.fetch_add(1) + 1;
  if (h.plan.trace)
    logInfo("file op " + std::to_string(n) + ": " + fileOpName(op) + " " + path.string() +
            (to.empty() ? "" : " -> " + to.string()));
  if (n == h.plan.killAt) endProcess(h, op, path);
  if (!h.plan.powerLoss) return;
  switch (op) {
    case FileOp::Create:
      noteName(h, path);
      noteOpenedForWrite(h, path);
      break;
    case FileOp::Unlink:
    case FileOp::MakeFolder:
      noteName(h, path);
      break;
    case FileOp::Rename:
      noteName(h, path);
      noteName(h, to);
      break;
    case FileOp::Link:
      noteName(h, to);
      break;
    case FileOp::Write:
      noteWrite(h, fd);
      break;
    case FileOp::Fsync:
      noteSynced(h, fd);
      break;
    case FileOp::FsyncFolder:
      noteFolderSynced(h, path);
      break;
  }
}

namespace gated {
int openForWrite(const fs::path& path, int flags, mode_t mode) {
  beforeFileOp(FileOp::Create, path);
  return ::open(path.c_str(), flags, mode);
}

ssize_t write(int fd, const void* data, std::size_t size, const fs::path& path) {
  beforeFileOp(FileOp::Write, path, {}, fd);
  return ::write(fd, data, size);
}

int fsync(int fd, const fs::path& path) {
  beforeFileOp(FileOp::Fsync, path, {}, fd);
  return ::fsync(fd);
}

int fsyncFolder(int fd, const fs::path& folder) {
  beforeFileOp(FileOp::FsyncFolder, folder, {}, fd);
  return ::fsync(fd);
}

int rename(const fs::path& from, const fs::path& to) {
  beforeFileOp(FileOp::Rename, from, to);
  return ::rename(from.c_str(), to.c_str());
}

int renameNoReplace(const fs::path& from, const fs::path& to) {
  beforeFileOp(FileOp::Rename, from, to);
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int link(const fs::path& from, const fs::path& to) {
  beforeFileOp(FileOp::Link, from, to);
  return ::link(from.c_str(), to.c_str());
}

int unlink(const fs::path& path) {
  beforeFileOp(FileOp::Unlink, path);
  return ::unlink(path.c_str());
}

int mkdir(const fs::path& path, mode_t mode) {
  beforeFileOp(FileOp::MakeFolder, path);
  return ::mkdir(path.c_str(), mode);
}
}  // namespace gated

}  // namespace eng::io
