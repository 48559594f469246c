#pragma once
// Runs the real game executable under its script driver and collects what it printed.
//
// Every line the game prints on standard output must be one JSON object; a line that is not
// fails the calling test (non-fatally) and is kept in DriverRun::badLines.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// A fresh temporary folder per test: path() is an empty data folder to pass as --data-dir.
// Removed on destruction, except when the test has failed, so its files can be looked at.
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return data_; }
  // Where XDG_DATA_HOME of the child points, so a run can never touch the user's own saves.
  const std::filesystem::path& xdgDataHome() const { return xdg_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path data_;
  std::filesystem::path xdg_;
};

struct ProcessResult {
  std::string out;
  std::string err;
  int exitStatus = -1;  // the exit code; -1 when the process did not exit by itself
  int signal = 0;       // the signal that ended it, 0 if none
  bool timedOut = false;
  long peakRssKb = 0;  // the child's peak resident set (its rusage), in KB
};

// Another user to run a child as (root only): the child drops its groups and switches to
// gid, then uid, before it starts; a switch that fails ends it with status 126.
struct RunAs {
  int uid = -1;  // -1: as the caller
  int gid = -1;
};

// Starts exe with args (argv[0] is exe), writes input to its standard input and closes it, and
// reads standard output and error until both close. A child still running at the timeout is
// killed and the calling test fails. extraEnv entries ("NAME=value") override the environment.
ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                         std::chrono::milliseconds timeout, const std::vector<std::string>& extraEnv = {},
                         const RunAs& runAs = {});
// runProcess for a build of the game: through the emulator a cross build names (the game's path
// and arguments then go to it), else the game itself.
ProcessResult runGameProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                             std::chrono::milliseconds timeout, const std::vector<std::string>& extraEnv = {},
                             const RunAs& runAs = {});

// A command line of a script, and the name given to it by a comment line directly above it:
// "# after the match\nstate\n" is the command "state" named "after the match".
struct ScriptCommand {
  std::string command;  // as the driver reads it: no line end, no leading blanks
  std::string name;     // the comment's text after '#' and blanks; empty if none
};

// The command lines of a script in order, each answered by one reply; blank lines and comments
// (lines whose first non-blank is '#') are not commands.
std::vector<ScriptCommand> scriptCommands(const std::string& script);

struct DriverRun {
  std::vector<nlohmann::json> replies;  // one per line of standard output
  std::vector<std::string> badLines;    // lines that were not one JSON object
  std::vector<ScriptCommand> commands;  // the script's commands: replies[i] answers commands[i]
  ProcessResult process;

  int exitStatus() const { return process.exitStatus; }
  const std::string& err() const { return process.err; }
};

struct DriverOptions {
  std::filesystem::path dataDir;
  std::filesystem::path xdgDataHome;  // empty: the child keeps the caller's XDG_DATA_HOME
  unsigned long long seed = 1;
  std::string today = "2024-03-01";
  std::vector<std::string> extraArgs;  // more game options, before --script
  std::chrono::milliseconds timeout = std::chrono::seconds(120);
  std::string exe;                    // empty: the game built with these tests
  std::vector<std::string> extraEnv;  // "NAME=value" entries for the game's environment
  RunAs runAs;
};

// Options for a run on dir's data folder, with the child's XDG data folder inside it too.
DriverOptions optionsFor(const TempDataDir& dir);

// Parses standard output into replies; every line, including an unterminated last one, must be
// one JSON object.
void parseReplies(const std::string& out, DriverRun& run);

// Runs `badminton --headless --data-dir D --seed N --today T [extra] --script -` with the script
// on standard input.
DriverRun runDriver(const std::string& script, const DriverOptions& options);

// The reply to the nth (0-based) command that reads exactly `key` or is named `key`, so a check
// holds when lines are added to the script. When there is none, or it was not answered, the
// calling test fails (non-fatally) and the reply is an empty object.
const nlohmann::json& replyTo(const DriverRun& run, const std::string& key, std::size_t nth = 0);

// The text of the `dump` reply's entry whose path ends with `tail`, or "<none>".
std::string textAt(const nlohmann::json& dump, const std::string& tail);

// A whole file's bytes; empty when it cannot be read.
std::string fileText(const std::filesystem::path& file);

// A readable account of a run for assertion messages: exit status, replies and standard error.
std::string describe(const DriverRun& run);

}  // namespace e2e
