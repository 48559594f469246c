/*
 * Gives the file tests temporary folders that remove themselves, plain reads and writes, recorders
 * for log lines and folder flushes, a FIFO that cannot hang its reader forever, and test bodies
 * run in a forked child. The guard classes set something up in the constructor and undo it in the
 * destructor, so they must live as long as the code they watch. runInChild judges its body by the
 * string it returns, and becomeNobody returns a string of that form, so a body can pass it
 * straight on.
 */
#include "engine/io/io_test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/io/files.h"

namespace fs = std::filesystem;

namespace iotest {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "bm-io-XXXXXX").string();
  // mkdtemp replaces the X characters inside the string's own buffer, so pattern holds the real
  // name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Tests may take permissions away from folders, and remove_all cannot empty a folder its owner
  // may not read or write. The rights are added before increment, because that is the step that
  // opens the folder to go down into it.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::entries() const { return entriesOf(path_); }

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void writeText(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A marker instead of an exception, so tests can expect a file to be absent. An existing empty
  // file gives an empty string.
  if (!in) return "<missing>";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

LogCapture::LogCapture() {
  // The sink holds this, so the object must stay where it is until its destructor puts the
  // previous sink back. Nested captures must end in reverse order.
  previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { eng::setLogSink(std::move(previous_)); }

bool LogCapture::has(eng::LogLevel level, const std::string& part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text.find(part) != std::string::npos; });
}

std::string LogCapture::all() const {
  std::string out;
  for (const Line& l : lines_) out += l.text + "\n";
  return out;
}

// Opening a FIFO for reading blocks until a writer comes. After the grace period the thread opens
// it for writing and closes it again, which frees a stuck reader; released() staying 0 shows that
// none was stuck.
FifoGuard::FifoGuard(fs::path p) : path_(std::move(p)) {
  if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path_.string());
  thread_ = std::thread([this] {
    // 5 s of grace: a reader that never blocks is done long before.
    for (int i = 0; i < 500 && !stop_; ++i) ::usleep(10000);
    while (!stop_) {
      // Non-blocking: succeeds only while a reader has the FIFO open (or is waiting in open()).
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        ++released_;
      }
      ::usleep(10000);
    }
  });
}

FifoGuard::~FifoGuard() {
  // Both loops look at the flag about every 10 ms, so the join does not sit out the grace period.
  stop_ = true;
  thread_.join();
}

SyncRecorder::SyncRecorder() {
  eng::io::setFolderSyncObserver([this](const fs::path& folder) {
    // The names are listed at the moment of the flush, since later changes to the folder must not
    // count as flushed. Paths are made absolute and normal so that different spellings of one
    // folder match.
    flushes_.emplace_back(fs::absolute(folder).lexically_normal(), entriesOf(folder));
  });
}

// Clears the observer instead of restoring an earlier one, so two recorders must not overlap.
SyncRecorder::~SyncRecorder() { eng::io::setFolderSyncObserver({}); }

const std::vector<std::string>* SyncRecorder::lastFlushOf(const fs::path& folder) const {
  const fs::path want = fs::absolute(folder).lexically_normal();
  // Searches from the newest flush back. The result points into flushes_, so use it before another
  // flush is recorded; it is null if the folder was never flushed.
  for (auto it = flushes_.rbegin(); it != flushes_.rend(); ++it)
    if (it->first == want) return &it->second;
  return nullptr;
}

bool SyncRecorder::flushedWith(const fs::path& folder, const std::string& name) const {
  const fs::path want = fs::absolute(folder).lexically_normal();
  // Looks at all flushes of the folder, not just the last, so a name that has since been removed
  // still counts.
  return std::any_of(flushes_.begin(), flushes_.end(), [&](const auto& f) {
    return f.first == want && std::find(f.second.begin(), f.second.end(), name) != f.second.end();
  });
}

// An empty string from the body means passed, one starting with "skip:" means skipped, and other
// text is the failure message. The text travels through a pipe, the verdict in the exit status: 0,
// 77 or 1.
ChildResult runInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {ChildResult::Failed, "pipe failed"};
  const pid_t pid = ::fork();
  if (pid < 0) return {ChildResult::Failed, "fork failed"};
  if (pid == 0) {
    ::close(fds[0]);
    std::string message;
    try {
      message = body();
    } catch (const std::exception& e) {
      message = std::string("exception: ") + e.what();
    }
    const char* p = message.data();
    std::size_t left = message.size();
    // write may take only part of the message, so it goes on from where the last call stopped.
    while (left > 0) {
      const ssize_t n = ::write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    // _exit: the child must not run the parent's test framework teardown.
    ::_exit(message.empty() ? 0 : message.rfind("skip:", 0) == 0 ? 77 : 1);
  }
  ::close(fds[1]);
  // Read to the end before waiting: a child with a message larger than the pipe holds would block
  // in write while the parent waited for it to exit. The end is seen only because the parent
  // closed its own write end first.
  std::string message;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status))
    return {ChildResult::Failed, "child died (signal " + std::to_string(WTERMSIG(status)) + ") " + message};
  switch (WEXITSTATUS(status)) {
    case 0:
      return {ChildResult::Passed, ""};
    case 77:
      return {ChildResult::Skipped, message};
    default:
      return {ChildResult::Failed, message};
  }
}

std::string becomeNobody() {
  // The groups and the gid go first, as they can no longer be changed once setuid has given up
  // root. There is no way back, so call this in a child. A user other than root stays as it is and
  // gets the empty string.
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
    return "skip: cannot switch to uid 65534";
  return "";
}

void giveToNobody(const fs::path& folder) {
  if (::geteuid() != 0) return;
  [[maybe_unused]] int r = ::chown(folder.c_str(), 65534, 65534);
  // Covers the folder's direct entries only. lchown changes a symbolic link itself, not the file
  // it points to.
  for (const auto& e : fs::directory_iterator(folder)) r = ::lchown(e.path().c_str(), 65534, 65534);
}

}  // namespace iotest
