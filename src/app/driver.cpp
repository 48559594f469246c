/*
 * Turns script lines into calls on the running game and JSON replies. The run loop hands each line
 * to execute, which looks the first word up in the command table and passes the rest to the stored
 * handler. Handlers and the argument parsers report trouble by throwing; execute turns that into a
 * failed reply and sets a flag that decides the exit status. Commands that take time step the game
 * one frame at a time on the calling thread, so a reply is written only after its frames have run.
 */
#include "app/driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/game_app.h"
#include "engine/io/pref_store.h"
#include "engine/io/xml_util.h"
#include "engine/scene/engine.h"

namespace {
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

constexpr double kFramesPerSecond = 60.0;
// 5,184,000 frames / 60 = 86,400 s, so the limits in frames and in seconds agree.
constexpr double kMaxSeconds = static_cast<double>(Driver::kMaxFrames) / kFramesPerSecond;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Seconds as a plain decimal number ("2", "0.5", "1e3"): no sign but a leading '-', no "inf",
// "nan" or hex digits, nothing around it. Refused when it cannot be represented or is out of 0..24 h.
double secondsArg(const std::string& text, const std::string& what) {
  const std::string range = " (0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) + " s, 24 h)";
  // Filters characters before parsing, because from_chars would accept "inf" and "nan". A sign
  // inside the text passes only right after an exponent letter: "1e-3" goes on, "1-3" does not.
  bool plain = !text.empty();
  for (std::size_t i = 0; plain && i < text.size(); ++i) {
    const char c = text[i];
    const bool afterExponent = i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
    plain = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || (c == '-' && (i == 0 || afterExponent)) ||
            (c == '+' && afterExponent);
  }
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] =
      plain ? std::from_chars(text.data(), end, v) : std::from_chars_result{text.data(), std::errc::invalid_argument};
  // "1e999" is read to its end but does not fit a double, so it gets its own message. "1e" passes
  // the filter, but parsing stops before the 'e' and the next check refuses it.
  if (ec == std::errc::result_out_of_range && ptr == end)
    throw DriverError(what + ": " + text + " s is out of range" + range);
  if (ec != std::errc() || ptr != end)
    throw DriverError(what + ": " + quoted(text) + " is not a number of seconds" + range);
  if (v < 0) throw DriverError(what + ": " + text + " s is negative" + range);
  if (v > kMaxSeconds) throw DriverError(what + ": " + text + " s is more than 24 h" + range);
  return v;
}

// S x 60 frames, rounded up; the tolerance keeps a whole number of frames written in decimal
// ("0.1" s is 6 frames) from gaining one for the last bit of its binary value.
long long framesFor(double seconds) {
  // A part of a frame counts as a whole one: 0.51 s is 30.6 frames and gives 31.
  return std::max(0LL, static_cast<long long>(std::ceil(seconds * kFramesPerSecond - 1e-9)));
}
}  // namespace

Driver::Driver(GameApp& app) : app_(app) {
  addCommand("frames", [this](const std::string& a) {
    advanceFrames(FrameCount(a, "frames"));
    return Json{{"frame", app_.engine().frame()}};
  });
  addCommand("wait", [this](const std::string& a) {
    advanceFrames(SecondsAsFrames(a, "wait"));
    return Json{{"frame", app_.engine().frame()}};
  });
  // Words are split at blanks, so VALUE cannot contain one: a second word is read as the timeout.
  addCommand("until", [this](const std::string& a) {
    std::istringstream ss(a);
    std::string expr, timeout, extra;
    ss >> expr >> timeout >> extra;
    if (expr.empty() || expr.find('=') == std::string::npos) throw DriverError("until needs FIELD=VALUE");
    if (!extra.empty()) throw DriverError("until takes FIELD=VALUE and at most one TIMEOUT_S");
    const double limit = timeout.empty() ? 600.0 : secondsArg(timeout, "until's timeout");
    const long long maxFrames = framesFor(limit);
    std::string error;
    // Only the field the expression starts with is built each frame: the whole state costs as
    // much as a frame of play.
    const std::string top = expr.substr(0, std::min(expr.find('.'), expr.find('=')));
    // The state is tested before each step, so a condition that already holds costs no frame. A
    // timeout of 0.5 s allows 30 frames and 31 tests.
    for (long long i = 0;; ++i) {
      if (StateMatches(app_.stateField(top), expr, &error)) return Json{{"frame", app_.engine().frame()}};
      // A field that does not exist fails at once instead of using up the timeout.
      if (!error.empty()) throw DriverError(error);
      if (i >= maxFrames) throw DriverError("timed out after " + std::to_string(limit) + " s waiting for " + expr);
      app_.frame();
    }
  });
  addCommand("state", [this](const std::string&) { return Json{{"state", app_.state()}}; });
  addCommand("prefs", [](const std::string&) {
    Json prefs = Json::object();
    // Visiting the stored variant keeps each value's own JSON type. With no store installed the
    // reply holds an empty object.
    if (auto* store = eng::io::PrefStore::instance())
      for (const auto& [k, v] : store->values()) std::visit([&, key = k](const auto& x) { prefs[key] = x; }, v);
    return Json{{"prefs", prefs}};
  });
  // Only sets the flag; run tests it before reading the next line, so this command's own reply is
  // still written.
  addCommand("quit", [this](const std::string&) {
    quit_ = true;
    return Json::object();
  });
}

// Registering a name again replaces the earlier command.
void Driver::addCommand(const std::string& name, Command fn, Args args) { commands_[name] = {std::move(fn), args}; }

long long Driver::FrameCount(const std::string& text, const std::string& what) {
  const std::string range = " (0 to " + std::to_string(kMaxFrames) + " frames, 24 h)";
  long long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
  // from_chars consumes all the digits even when the value overflows, so a huge count is still
  // "whole" and gets the range message, while "12x" does not.
  const bool whole = !text.empty() && ptr == end;
  // On overflow v keeps its 0, so the sign has to be read from the text.
  if (whole && (v < 0 || (ec == std::errc::result_out_of_range && text[0] == '-')))
    throw DriverError(what + ": " + text + " is negative" + range);
  if (whole && (ec == std::errc::result_out_of_range || v > kMaxFrames))
    throw DriverError(what + ": " + text + " is more than 24 h of frames" + range);
  if (!whole || ec != std::errc()) throw DriverError(what + ": " + quoted(text) + " is not a whole number" + range);
  return v;
}

long long Driver::SecondsAsFrames(const std::string& text, const std::string& what) {
  return framesFor(secondsArg(text, what));
}

// Stops early when the game asks to quit, so fewer than n frames may run.
void Driver::advanceFrames(long long n) {
  for (long long i = 0; i < n && !app_.engine().quitRequested(); ++i) app_.frame();
}

Driver::Json Driver::execute(const std::string& raw) {
  // The line end is not part of the command: a CRLF script leaves a CR before it.
  std::string line = raw;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto begin = line.find_first_not_of(" \t");
  if (begin == std::string::npos || line[begin] == '#') return nullptr;
  const auto space = line.find_first_of(" \t", begin);
  const std::string name = line.substr(begin, space == std::string::npos ? std::string::npos : space - begin);
  // Drops just one blank after the name, so an Exact command keeps any further leading blanks.
  const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    failed_ = true;
    return Json{{"ok", false}, {"error", "unknown command: " + name}};
  }
  try {
    Json body = it->second.fn(it->second.args == Args::Exact ? rest : trim(rest));
    // "ok" goes in first and the ordered JSON type keeps it in front of the handler's fields.
    Json reply{{"ok", true}};
    for (auto& [k, v] : body.items()) reply[k] = v;
    return reply;
  } catch (const std::exception& e) {
    failed_ = true;
    return Json{{"ok", false}, {"error", e.what()}};
  }
}

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  // Both quit flags are tested before getline, so no further line is consumed once either is set.
  while (!quit_ && !app_.engine().quitRequested() && std::getline(in, line)) {
    Json reply = execute(line);
    if (reply.is_null()) continue;
    // One compact JSON object a line; invalid UTF-8 from a typed text is replaced, never fatal.
    out << reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Lets a program reading through a pipe see the reply before it sends the next command.
    out.flush();
  }
  return failed_ ? 1 : 0;
}

// Expects an '=' in expr, which `until` checks beforehand. The split is at the first one, so the
// value may contain others.
bool Driver::StateMatches(const Json& state, const std::string& expr, std::string* error) {
  const auto eq = expr.find('=');
  const std::string path = expr.substr(0, eq);
  const std::string want = expr.substr(eq + 1);
  const Json* node = &state;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto dot = path.find('.', start);
    const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Tested before the lookup, so a null section means "not yet" without an error and `until`
    // goes on waiting.
    if (node->is_null()) return false;  // a section that does not apply yet
    // Arrays are refused here too: a path steps through object keys only.
    if (!node->is_object() || !node->contains(key)) {
      if (error) *error = "no state field " + path;
      return false;
    }
    node = &(*node)[key];
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (node->is_string()) return node->get<std::string>() == want;
  if (node->is_boolean()) return (node->get<bool>() ? "true" : "false") == want;
  if (node->is_null()) return want == "null";
  // Compared as numbers within 1e-6, so "1" and "1.0" both match 1; text that does not parse never
  // matches.
  if (node->is_number()) {
    auto v = eng::io::parseFloat(want);
    return v && std::abs(node->get<double>() - *v) < 1e-6;
  }
  // Arrays and objects compare with their compact dump, so a list is written as [1,2] without
  // blanks.
  return node->dump() == want;
}
