#pragma once
// The automation driver: one command a line in, one JSON object a line out. Commands are
// registered by name, so the modules that own a feature add their own commands.
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

class GameApp;

// Thrown by a command to fail with a message; the run goes on.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  using Json = nlohmann::ordered_json;
  // Receives the rest of the line after the command name (trimmed) and returns the reply without
  // "ok"; the driver adds "ok":true in front.
  using Command = std::function<Json(const std::string& args)>;

  explicit Driver(GameApp& app);

  void addCommand(const std::string& name, Command fn);
  // Runs the script; returns the process exit status (1 when any command failed).
  int run(std::istream& in, std::ostream& out);
  // One line: the reply object (comments and blank lines give null).
  Json execute(const std::string& line);
  bool quitRequested() const { return quit_; }
  bool anyFailed() const { return failed_; }

  // `until` support: the state field at a dotted path compared with the text after '='.
  static bool StateMatches(const Json& state, const std::string& expr, std::string* error);

 private:
  void advanceFrames(long long n);
  GameApp& app_;
  std::map<std::string, Command> commands_;
  bool quit_ = false;
  bool failed_ = false;
};
