#pragma once
// Small fixtures shared by the file-safety tests: throw-away folders, whole-file helpers, captured
// log lines and checks run in a forked child (other user, other mount namespace, killed at will).
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace iotest {

// A fresh folder under the system temp folder, removed with everything in it afterwards (also when
// a test made parts of it read-only).
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Names of the entries in the folder, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

// Names of the entries in a folder, sorted.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);

void writeText(const std::filesystem::path& p, const std::string& bytes);
// The file's bytes, or "<missing>" when there is no such file.
std::string readText(const std::filesystem::path& p);

// Collects every log line while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool has(eng::LogLevel level, const std::string& part) const;
  std::string all() const;

 private:
  struct Line {
    eng::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines_;
  eng::LogSink previous_;
};

// Makes a FIFO at `p` and keeps any reader from blocking on it for ever: after a grace of a few
// seconds it opens the writer end again and again (and closes it), which lets a reader blocked in
// open() or read() go on. released() > 0 means some reader blocked on the FIFO.
class FifoGuard {
 public:
  explicit FifoGuard(std::filesystem::path p);
  ~FifoGuard();
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;
  int released() const { return released_.load(); }

 private:
  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::atomic<int> released_{0};
  std::thread thread_;
};

// Records, at each folder flush (eng::io::fsyncFolder), the names the folder held: what a power cut
// right then would keep of its entries.
class SyncRecorder {
 public:
  SyncRecorder();
  ~SyncRecorder();
  SyncRecorder(const SyncRecorder&) = delete;
  SyncRecorder& operator=(const SyncRecorder&) = delete;
  // The entries of `folder` at its last flush; null when it was never flushed.
  const std::vector<std::string>* lastFlushOf(const std::filesystem::path& folder) const;
  // True when `folder` was flushed while it held `name`.
  bool flushedWith(const std::filesystem::path& folder, const std::string& name) const;
  std::size_t flushes() const { return flushes_.size(); }

 private:
  std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> flushes_;
};

// Runs `body` in a forked child and reports what it returned: "" = passed, "skip: why" = could
// not run here, anything else = the failure. A child that dies is reported as a failure.
struct ChildResult {
  enum Kind { Passed, Failed, Skipped } kind = Failed;
  std::string message;
};
ChildResult runInChild(const std::function<std::string()>& body);

// In a child of runInChild: drops root for "nobody" (uid and gid 65534), so that file modes hold.
// Empty on success, else a "skip: ..." reason.
std::string becomeNobody();
// Hands `folder` and what is directly in it to "nobody" when we are root, so that a check run as
// nobody can write and move things in it.
void giveToNobody(const std::filesystem::path& folder);

}  // namespace iotest
