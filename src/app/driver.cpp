#include "app/driver.h"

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

long long parseCount(const std::string& s, const char* what) {
  auto v = eng::io::parseInt32(trim(s));
  if (!v || *v < 0) throw DriverError(std::string(what) + " needs a whole number of 0 or more");
  return *v;
}

double parseSeconds(const std::string& s) {
  auto v = eng::io::parseFloat(trim(s));
  if (!v || *v < 0) throw DriverError("seconds must be a number of 0 or more");
  return *v;
}
}  // namespace

Driver::Driver(GameApp& app) : app_(app) {
  addCommand("frames", [this](const std::string& a) {
    advanceFrames(parseCount(a, "frames"));
    return Json{{"frame", app_.engine().frame()}};
  });
  addCommand("wait", [this](const std::string& a) {
    const double s = parseSeconds(a);
    advanceFrames(static_cast<long long>(std::ceil(s * 60.0 - 1e-9)));
    return Json{{"frame", app_.engine().frame()}};
  });
  addCommand("until", [this](const std::string& a) {
    std::istringstream ss(a);
    std::string expr, timeout;
    ss >> expr >> timeout;
    if (expr.empty() || expr.find('=') == std::string::npos) throw DriverError("until needs FIELD=VALUE");
    const double limit = timeout.empty() ? 600.0 : parseSeconds(timeout);
    const long long maxFrames = static_cast<long long>(std::ceil(limit * 60.0));
    std::string error;
    for (long long i = 0;; ++i) {
      if (StateMatches(app_.state(), expr, &error)) return Json{{"frame", app_.engine().frame()}};
      if (!error.empty()) throw DriverError(error);
      if (i >= maxFrames) throw DriverError("timed out after " + std::to_string(limit) + " s waiting for " + expr);
      app_.frame();
    }
  });
  addCommand("state", [this](const std::string&) { return Json{{"state", app_.state()}}; });
  addCommand("prefs", [](const std::string&) {
    Json prefs = Json::object();
    if (auto* store = eng::io::PrefStore::instance())
      for (const auto& [k, v] : store->values()) std::visit([&, key = k](const auto& x) { prefs[key] = x; }, v);
    return Json{{"prefs", prefs}};
  });
  addCommand("quit", [this](const std::string&) {
    quit_ = true;
    return Json::object();
  });
}

void Driver::addCommand(const std::string& name, Command fn) { commands_[name] = std::move(fn); }

void Driver::advanceFrames(long long n) {
  for (long long i = 0; i < n && !app_.engine().quitRequested(); ++i) app_.frame();
}

Driver::Json Driver::execute(const std::string& raw) {
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return nullptr;
  const auto space = line.find_first_of(" \t");
  const std::string name = line.substr(0, space);
  const std::string args = space == std::string::npos ? "" : trim(line.substr(space + 1));
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    failed_ = true;
    return Json{{"ok", false}, {"error", "unknown command: " + name}};
  }
  try {
    Json body = it->second(args);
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
  while (!quit_ && !app_.engine().quitRequested() && std::getline(in, line)) {
    Json reply = execute(line);
    if (reply.is_null()) continue;
    // One compact JSON object a line; invalid UTF-8 from a typed text is replaced, never fatal.
    out << reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
  }
  return failed_ ? 1 : 0;
}

bool Driver::StateMatches(const Json& state, const std::string& expr, std::string* error) {
  const auto eq = expr.find('=');
  const std::string path = expr.substr(0, eq);
  const std::string want = expr.substr(eq + 1);
  const Json* node = &state;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto dot = path.find('.', start);
    const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (node->is_null()) return false;  // a section that does not apply yet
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
  if (node->is_number()) {
    auto v = eng::io::parseFloat(want);
    return v && std::abs(node->get<double>() - *v) < 1e-6;
  }
  return node->dump() == want;
}
