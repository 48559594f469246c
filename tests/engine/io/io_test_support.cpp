#include "engine/io/io_test_support.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace iotest {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "bm-io-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::entries() const { return entriesOf(path_); }

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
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
  if (!in) return "<missing>";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

LogCapture::LogCapture() {
  previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { eng::setLogSink(std::move(previous_)); }

bool LogCapture::has(eng::LogLevel level, const std::string& part) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level && l.text.find(part) != std::string::npos; });
}

std::string LogCapture::all() const {
  std::string out;
  for (const Line& l : lines_) out += l.text + "\n";
  return out;
}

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
  std::string message;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return {ChildResult::Failed, "child died (signal " + std::to_string(WTERMSIG(status)) + ") " + message};
  switch (WEXITSTATUS(status)) {
    case 0: return {ChildResult::Passed, ""};
    case 77: return {ChildResult::Skipped, message};
    default: return {ChildResult::Failed, message};
  }
}

std::string becomeNobody() {
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
    return "skip: cannot switch to uid 65534";
  return "";
}

void giveToNobody(const fs::path& folder) {
  if (::geteuid() != 0) return;
  [[maybe_unused]] int r = ::chown(folder.c_str(), 65534, 65534);
  for (const auto& e : fs::directory_iterator(folder)) r = ::lchown(e.path().c_str(), 65534, 65534);
}

}  // namespace iotest
