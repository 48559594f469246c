/*
 * Starts a program as a child process, feeds it a script through pipes and turns its output into
 * replies that a test can look up. runDriver builds the arguments and environment, runGameProcess
 * puts an emulator in front when one is configured, and runProcess does the fork, the pipe traffic
 * and the wait. The captured output is parsed into replies and the script into commands; the two
 * lists are matched only by index, so callers compare their sizes before relying on replyTo.
 * Failures are reported through gtest without throwing, and a result is still returned.
 */
#include "e2e/driver_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

#ifndef BM_EMULATOR
#define BM_EMULATOR ""  // programs that run no cross-built game
#endif

namespace e2e {
namespace fs = std::filesystem;

TempDataDir::TempDataDir() {
  // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
  // afterwards holds the real folder name.
  std::string tmpl = (fs::temp_directory_path() / "bm-e2e-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    return;
  }
  root_ = tmpl;
  data_ = root_ / "data";
  xdg_ = root_ / "xdg";
  fs::create_directories(data_);
  fs::create_directories(xdg_);
}

TempDataDir::~TempDataDir() {
  // root_ stays empty when mkdtemp failed, and then there is nothing to remove.
  if (root_.empty()) return;
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "e2e: kept the data folder of the failed test: %s\n", data_.c_str());
    return;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

namespace {

// Owns both ends of one pipe; -1 marks an end that is closed or was never opened. O_CLOEXEC makes
// exec drop the original descriptors, while the dup2 copies on 0, 1 and 2 survive it.
struct Pipe {
  int fd[2] = {-1, -1};
  bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
};

// Resetting to -1 makes a second call harmless and stops the Pipe destructor from closing a number
// that may since have been reused.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The environment of the child: ours with extra entries replacing those of the same name.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    // The "=" is part of the comparison, so an extra entry "HOMEDIR=x" does not displace an
    // inherited "HOME=/y".
    bool replaced = std::any_of(extra.begin(), extra.end(),
                                [&](const std::string& x) { return x.compare(0, name.size() + 1, name + "=") == 0; });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// The pointers borrow from strings, which must outlive the result and stay unmodified. The closing
// nullptr is the terminator execve requires.
std::vector<char*> cStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

// The emulator a cross build runs its programs through (CMake's CMAKE_CROSSCOMPILING_EMULATOR, a
// ;-list such as "qemu-aarch64;-L;SYSROOT"); empty on a native build.
static std::vector<std::string> emulatorCommand() {
  std::vector<std::string> out;
  std::string list = BM_EMULATOR;
  for (std::size_t at = 0; at <= list.size() && !list.empty();) {
    // Pieces are separated by '|' and empty ones are dropped: "a||b" yields "a" and "b". Without a
    // further separator, end becomes the list's size, and at = end + 1 then ends the loop.
    const std::size_t end = std::min(list.find('|', at), list.size());
    if (end > at) out.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

ProcessResult runGameProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                             std::chrono::milliseconds timeout, const std::vector<std::string>& extraEnv,
                             const RunAs& runAs) {
  std::vector<std::string> command = emulatorCommand();
  if (command.empty()) return runProcess(exe, args, input, timeout, extraEnv, runAs);
  // The emulator runs the game: the game's path and arguments are the emulator's arguments.
  const std::string emulator = command.front();
  // With the command {emu, -L, root}, the game g and the argument x, this runs emu with -L root g
  // x.
  command.erase(command.begin());
  command.push_back(exe);
  command.insert(command.end(), args.begin(), args.end());
  return runProcess(emulator, command, input, timeout, extraEnv, runAs);
}

ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                         std::chrono::milliseconds timeout, const std::vector<std::string>& extraEnv,
                         const RunAs& runAs) {
  // A child that exits before reading all its input must not kill us with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);

  ProcessResult result;
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = childEnvironment(extraEnv);
  // Built before fork: the child only calls async-signal-safe functions.
  std::vector<char*> cargv = cStrings(argv);
  std::vector<char*> cenv = cStrings(env);

  Pipe in, out, err;
  // On failure the caller gets the default result with exitStatus -1, and the Pipe destructors
  // close whatever was opened.
  if (!in.open() || !out.open() || !err.open()) {
    ADD_FAILURE() << "pipe2 failed: " << std::strerror(errno);
    return result;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed: " << std::strerror(errno);
    return result;
  }
  if (pid == 0) {
    ::dup2(in.fd[0], STDIN_FILENO);
    ::dup2(out.fd[1], STDOUT_FILENO);
    ::dup2(err.fd[1], STDERR_FILENO);
    // The user is switched last because giving up root also gives up the right to change groups.
    // The child leaves through _exit, so the parent's buffered output and exit handlers, copied by
    // fork, do not run twice.
    if (runAs.uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(runAs.gid)) != 0 ||
                           ::setuid(static_cast<uid_t>(runAs.uid)) != 0)) {
      const char msg[] = "e2e: cannot switch user\n";
      [[maybe_unused]] auto n = ::write(STDERR_FILENO, msg, sizeof msg - 1);
      ::_exit(126);
    }
    ::execve(exe.c_str(), cargv.data(), cenv.data());
    const char msg[] = "e2e: exec failed\n";
    [[maybe_unused]] auto n = ::write(STDERR_FILENO, msg, sizeof msg - 1);
    ::_exit(127);
  }
  // The parent must drop the child's ends: while it held a write end of out or err itself, reading
  // that pipe would not reach end of file.
  closeFd(in.fd[0]);
  closeFd(out.fd[1]);
  closeFd(err.fd[1]);
  // These are references into the Pipe objects, so closing through them also updates what the
  // destructors see.
  int& inFd = in.fd[1];
  int& outFd = out.fd[0];
  int& errFd = err.fd[0];
  ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  // Without input the pipe is closed at once, so a child reading standard input sees its end
  // instead of waiting.
  if (input.empty()) closeFd(inFd);

  // Input is written as the child takes it while both outputs are drained, so neither side can
  // block the other on a full pipe.
  size_t written = 0;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto msLeft = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  };
  // Runs until both outputs have closed or the deadline passes. Unsent input alone does not keep
  // it going.
  while ((outFd >= 0 || errFd >= 0) && !result.timedOut) {
    long long left = msLeft();
    if (left <= 0) {
      result.timedOut = true;
      break;
    }
    pollfd fds[3];
    nfds_t n = 0;
    // Closed descriptors are left out, so n shrinks from 3 as the streams end.
    for (int fd : {inFd, outFd, errFd})
      if (fd >= 0) fds[n++] = {fd, static_cast<short>(fd == inFd ? POLLOUT : POLLIN), 0};
    // One wait lasts at most a second, after which the time left is computed again.
    if (::poll(fds, n, static_cast<int>(std::min(left, 1000LL))) < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "poll failed: " << std::strerror(errno);
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      // Hang-ups and errors count as events too; the read or write that follows reports them as 0
      // or -1 and closes the descriptor.
      if (!fds[i].revents) continue;
      if (fds[i].fd == inFd) {
        ssize_t k = ::write(inFd, input.data() + written, input.size() - written);
        if (k > 0) written += static_cast<size_t>(k);
        // Done, or the child closed its input (EPIPE): either way no more to send.
        if (written == input.size() || (k < 0 && errno != EAGAIN && errno != EINTR)) closeFd(inFd);
        continue;
      }
      char buf[65536];
      ssize_t k = ::read(fds[i].fd, buf, sizeof buf);
      if (k > 0) {
        (fds[i].fd == outFd ? result.out : result.err).append(buf, static_cast<size_t>(k));
      } else if (k == 0 || (errno != EAGAIN && errno != EINTR)) {
        closeFd(fds[i].fd == outFd ? outFd : errFd);
      }
    }
  }
  // The child may have closed its outputs with input still unsent; closing here gives it end of
  // file, so it does not wait for more until the deadline.
  closeFd(inFd);

  // A child may close its outputs and still not exit; the same deadline holds for the exit.
  if (result.timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  // WNOHANG makes the wait a check every 2 ms, so the deadline can still be enforced. After a kill
  // the loop goes on until the child is reaped, which leaves no zombie and still fills in the
  // usage.
  for (;;) {
    struct rusage usage {};
    pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) {
      result.peakRssKb = usage.ru_maxrss;
      break;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      ADD_FAILURE() << "waitpid failed: " << std::strerror(errno);
      return result;
    }
    if (!result.timedOut && msLeft() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
    }
    ::usleep(2000);
  }
  // Exactly one of these applies to an ended child; the other field keeps its default, so a killed
  // child has exitStatus -1 and signal 9.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (result.timedOut) {
    ADD_FAILURE() << exe << " was still running after " << timeout.count() << " ms and was killed; standard error:\n"
                  << result.err;
  }
  return result;
}

void parseReplies(const std::string& out, DriverRun& run) {
  std::istringstream lines(out);
  std::string line;
  size_t number = 0;
  while (std::getline(lines, line)) {
    ++number;
    auto reply = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    // An empty line fails here too. A bad line adds nothing to replies, so later replies move down
    // one index against the commands.
    if (reply.is_discarded() || !reply.is_object()) {
      ADD_FAILURE() << "standard output line " << number << " is not one JSON object: " << line;
      run.badLines.push_back(line);
      continue;
    }
    run.replies.push_back(std::move(reply));
  }
}

std::vector<ScriptCommand> scriptCommands(const std::string& script) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(script);
  std::string line, name;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto begin = line.find_first_not_of(" \t");
    // A blank line cuts a comment off from the command below it. Of several comments in a row the
    // last one gives the name.
    if (begin == std::string::npos) {
      name.clear();
    } else if (line[begin] == '#') {
      const auto text = line.find_first_not_of(" \t", begin + 1);
      name = text == std::string::npos ? "" : line.substr(text);
    } else {
      commands.push_back({line.substr(begin), name});
      name.clear();
    }
  }
  return commands;
}

const nlohmann::json& replyTo(const DriverRun& run, const std::string& key, std::size_t nth) {
  // Static, so the reference returned on failure stays valid; the other references point into run
  // and live only as long as it does.
  static const nlohmann::json none = nlohmann::json::object();
  std::size_t seen = 0;
  for (std::size_t i = 0; i < run.commands.size(); ++i) {
    if (run.commands[i].command != key && run.commands[i].name != key) continue;
    // With nth = 1 the first match sees 0 < 1 and is skipped, and the second sees 1 < 1 and is
    // taken. A command whose text and name both equal key counts once.
    if (seen++ < nth) continue;
    if (i < run.replies.size()) return run.replies[i];
    ADD_FAILURE() << "no reply to \"" << run.commands[i].command << "\" (command " << i << ")\n" << describe(run);
    return none;
  }
  ADD_FAILURE() << "the script has " << seen << " command(s) reading or named \"" << key << "\", not " << nth + 1;
  return none;
}

DriverOptions optionsFor(const TempDataDir& dir) {
  DriverOptions options;
  options.dataDir = dir.path();
  options.xdgDataHome = dir.xdgDataHome();
  return options;
}

DriverRun runDriver(const std::string& script, const DriverOptions& options) {
  std::vector<std::string> args = {
      "--headless", "--data-dir", options.dataDir.string(), "--seed", std::to_string(options.seed),
      "--today",    options.today};
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
  args.insert(args.end(), {"--script", "-"});
  std::vector<std::string> env;
  if (!options.xdgDataHome.empty()) env.push_back("XDG_DATA_HOME=" + options.xdgDataHome.string());
  env.insert(env.end(), options.extraEnv.begin(), options.extraEnv.end());

  DriverRun run;
  run.process = runGameProcess(options.exe.empty() ? BM_GAME_EXE : options.exe, args, script, options.timeout, env,
                               options.runAs);
  parseReplies(run.process.out, run);
  run.commands = scriptCommands(script);
  return run;
}

std::string textAt(const nlohmann::json& dump, const std::string& tail) {
  for (const nlohmann::json& e : dump.value("ui", nlohmann::json::array())) {
    const std::string path = e.value("path", "");
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
        e["text"].is_string())
      return e["text"].get<std::string>();
  }
  return "<none>";
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Includes the rejected lines, listed after all replies and not in their original position.
std::string describe(const DriverRun& run) {
  std::ostringstream s;
  s << "exit status " << run.process.exitStatus;
  if (run.process.signal) s << ", ended by signal " << run.process.signal;
  if (run.process.timedOut) s << ", timed out";
  s << "\nreplies:\n";
  for (const auto& r : run.replies) s << "  " << r.dump() << "\n";
  for (const auto& l : run.badLines) s << "  (not JSON) " << l << "\n";
  s << "standard error:\n" << run.process.err;
  return s.str();
}

}  // namespace e2e
