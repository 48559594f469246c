#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {
std::string errnoText(const std::string& what, const fs::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void fsyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

fs::path backupPathFor(const fs::path& target) { return fs::path(target.string() + ".bak"); }

WriteResult writeFileAtomic(const fs::path& target, const std::string& bytes, WriteOptions opts) {
  const fs::path folder = target.parent_path();
  const fs::path tmp = fs::path(target.string() + ".tmp");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, errnoText("cannot create", tmp)};
  bool ok = writeAll(fd, bytes);
  std::string error = ok ? "" : errnoText("cannot write", tmp);
  if (ok && opts.fsync && ::fsync(fd) != 0) {
    ok = false;
    error = errnoText("cannot flush", tmp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText("cannot close", tmp);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return {false, error};
  }
  if (opts.keepBackup) {
    std::error_code ec;
    if (fs::exists(target, ec)) {
      // A hard link keeps the old bytes under the backup name without a window in which the
      // target is missing.
      const fs::path bak = backupPathFor(target);
      const fs::path bakTmp = fs::path(bak.string() + ".tmp");
      ::unlink(bakTmp.c_str());
      if (::link(target.c_str(), bakTmp.c_str()) == 0) {
        if (::rename(bakTmp.c_str(), bak.c_str()) != 0) ::unlink(bakTmp.c_str());
      }
    }
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    error = errnoText("cannot replace", target);
    ::unlink(tmp.c_str());
    return {false, error};
  }
  if (opts.fsync) fsyncFolder(folder);
  return {true, ""};
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<fs::path> setAside(const fs::path& path) {
  for (int n = 1; n < 10000; ++n) {
    fs::path candidate = fs::path(path.string() + ".broken-" + std::to_string(n));
    std::error_code ec;
    if (fs::exists(candidate, ec)) continue;
    // link + unlink never overwrites an existing file, unlike rename.
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      ::unlink(path.c_str());
      return candidate;
    }
    if (errno == EEXIST) continue;
    return std::nullopt;
  }
  return std::nullopt;
}

LoadOutcome loadWithRecovery(const fs::path& target, const std::function<bool(const std::string&)>& validate) {
  LoadOutcome out;
  std::error_code ec;
  if (fs::exists(target, ec)) {
    auto bytes = readFile(target);
    if (bytes && validate(*bytes)) {
      out.source = LoadSource::Main;
      out.bytes = std::move(*bytes);
      return out;
    }
    logError("file " + target.string() + " cannot be read or is damaged; setting it aside");
    if (auto moved = setAside(target)) {
      logError("damaged file kept as " + moved->string());
      out.setAsidePaths.push_back(*moved);
    }
  }
  const fs::path bak = backupPathFor(target);
  if (fs::exists(bak, ec)) {
    auto bytes = readFile(bak);
    if (bytes && validate(*bytes)) {
      logWarning("recovered " + target.string() + " from its backup");
      if (!fs::exists(target, ec)) {
        auto w = writeFileAtomic(target, *bytes, {true, false});
        if (!w.ok) logError("cannot restore the backup: " + w.error);
      }
      out.source = LoadSource::Backup;
      out.bytes = std::move(*bytes);
      return out;
    }
    logError("backup " + bak.string() + " is damaged too; setting it aside");
    if (auto moved = setAside(bak)) out.setAsidePaths.push_back(*moved);
  }
  return out;
}

}  // namespace eng::io
