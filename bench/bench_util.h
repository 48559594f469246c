#pragma once
// Small pieces every benchmark program shares: a temporary folder of its own per run (benchmark
// programs run side by side in a sweep and must not share or remove each other's data), the peak
// resident memory of this process, and a child process timed from its spawn to a reply on its
// standard output, with the child's own peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

extern char** environ;

namespace benchutil {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("bm_bench_" + tag + "_XXXXXX")).string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A process's peak resident set so far (VmHWM), in MB; 0 when /proc cannot tell.
inline double peakRssMbOf(const std::string& statusPath) {
  FILE* f = std::fopen(statusPath.c_str(), "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb / 1024.0;
}

// This process's peak resident set so far, in MB.
inline double peakRssMb() { return peakRssMbOf("/proc/self/status"); }

// Watches a child's own peak resident set while it runs. The child's rusage cannot tell it: a
// spawned child shares the spawner's memory until its exec, and Linux folds that image's peak
// into the child's, so a child spawned by a bench that has grown reports the bench's peak.
// VmHWM belongs to the memory the child execs into; being a high-water mark, the last reading
// before the child exits holds its peak (the exit itself only frees).
class ChildPeakWatch {
 public:
  explicit ChildPeakWatch(pid_t pid) : path_("/proc/" + std::to_string(pid) + "/status") {
    thread_ = std::thread([this] {
      while (!stop_.load()) {
        const double mb = peakRssMbOf(path_);
        if (mb > peak_.load()) peak_.store(mb);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  // Stops watching; call before the child is reaped, so that the pid still names it.
  double stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    return std::max(peakRssMbOf(path_), peak_.load());  // a last look, if it still runs
  }
  ~ChildPeakWatch() { stop(); }
  ChildPeakWatch(const ChildPeakWatch&) = delete;
  ChildPeakWatch& operator=(const ChildPeakWatch&) = delete;

 private:
  std::string path_;
  std::atomic<bool> stop_{false};
  std::atomic<double> peak_{0};
  std::thread thread_;
};

struct ChildRun {
  bool ok = false;          // the reply came and the child exited with status 0
  double readySeconds = 0;  // from the spawn to the `readyLines`-th line on its standard output
  double totalSeconds = 0;  // from the spawn to its exit
  double peakRssMb = 0;     // the child's own peak resident set (ChildPeakWatch)
};

// Spawns argv with `input` on its standard input; the input's end (which ends a driven game) is
// sent once the child has printed `readyLines` lines, or at once when readyLines is 0.
inline ChildRun runChild(char* const argv[], const std::string& input, int readyLines) {
  ChildRun r;
  int in[2], out[2];
  if (pipe(in) != 0) return r;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return r;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return r;
  }
  ChildPeakWatch watch(pid);
  if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    close(in[1]);
    in[1] = -1;
  }
  int lines = 0;
  char buf[4096];
  while (lines < readyLines) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
  }
  const auto ready = std::chrono::steady_clock::now();
  if (in[1] >= 0) close(in[1]);
  while (read(out[0], buf, sizeof buf) > 0) {
  }
  close(out[0]);
  // The child has closed its output: it is exiting. Wait for it to end without reaping it (the
  // watch reads on until its memory is gone, and its pid cannot name another process meanwhile);
  // then reap it.
  siginfo_t info{};
  waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  const double peak = watch.stop();
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  r.readySeconds = std::chrono::duration<double>(ready - start).count();
  r.totalSeconds = std::chrono::duration<double>(end - start).count();
  // A zombie's status has no VmHWM; the watch's readings while it ran hold the peak. Without
  // /proc, the rusage figure (an upper bound) is all there is.
  r.peakRssMb = peak > 0 ? peak : static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = lines >= readyLines && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// Times the game's cold start to its first menu frame, a fresh process per iteration: the spawn
// to the script's second reply (the menu scene up, then its first frame drawn). Reports the
// child's peak memory and the time from the end of its script (its quit) to its exit.
inline void timeColdStartsToMenu(benchmark::State& state, char* const argv[]) {
  const std::string script = "until scene=StartMenu 10\nframes 1\n";
  double rss = 0, exit = 0;
  for (auto _ : state) {
    const ChildRun r = runChild(argv, script, 2);
    if (!r.ok) return state.SkipWithError("the game did not reach the menu");
    state.SetIterationTime(r.readySeconds);
    rss = r.peakRssMb;
    exit += r.totalSeconds - r.readySeconds;
  }
  state.counters["peakRSS_MB"] = rss;
  state.counters["exit_ms"] = 1000.0 * exit / static_cast<double>(state.iterations());
}

// The game executable beside the bench folder (build/badminton for build/bench/bench_x).
inline std::string gameBesideBench() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return (std::filesystem::path(std::string(buf, static_cast<std::size_t>(n))).parent_path().parent_path() /
          "badminton")
      .string();
}

}  // namespace benchutil
