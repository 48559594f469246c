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
  // Receives the rest of the line after the command name and returns the reply without "ok"; the
  // driver adds "ok":true in front.
  using Command = std::function<Json(const std::string& args)>;
  // How a command receives the rest of its line: trimmed of blanks, or exactly as written after
  // the one blank that ends the name (a CR that ended a CRLF line is not part of it either way).
  enum class Args { Trimmed, Exact };

  // The most frames one command may advance: 24 h at 60 frames a second. No test or soak needs
  // more, and every count stays far inside the integers the frame loop uses.
  static constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;

  explicit Driver(GameApp& app);

  void addCommand(const std::string& name, Command fn, Args args = Args::Trimmed);
  // Runs the script; returns the process exit status (1 when any command failed).
  int run(std::istream& in, std::ostream& out);
  // One line: the reply object (comments and blank lines give null).
  Json execute(const std::string& line);
  bool quitRequested() const { return quit_; }
  bool anyFailed() const { return failed_; }

  // `until` support: the state field at a dotted path compared with the text after '='.
  static bool StateMatches(const Json& state, const std::string& expr, std::string* error);
  // The numbers commands take, checked: "frames N" as a whole number of frames, and seconds
  // ("wait S", until's timeout) as the frames they span (S x 60, rounded up). Either is refused
  // with a DriverError naming `what` when it is not a plain decimal number, is negative, or
  // spans more than kMaxFrames.
  static long long FrameCount(const std::string& text, const std::string& what);
  static long long SecondsAsFrames(const std::string& text, const std::string& what);

 private:
  struct Entry {
    Command fn;
    Args args;
  };
  void advanceFrames(long long n);
  GameApp& app_;
  std::map<std::string, Entry> commands_;
  bool quit_ = false;
  bool failed_ = false;
};
