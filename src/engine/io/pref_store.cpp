#include "engine/io/pref_store.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/io/file_op_hook.h"
#include "engine/io/files.h"
#include "engine/io/xml_util.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {
PrefStore* g_instance = nullptr;

constexpr const char* kFileName = "prefs.xml";

const char* typeName(const PrefStore::Value& v) {
  switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// Attribute values escape every control character, since a parser turns a raw tab or line break
// in an attribute into a space. Text escapes only what would not read back as itself.
void appendEscaped(std::string& out, std::string_view s, bool attribute) {
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"':
        if (attribute) {
          out += "&quot;";
          continue;
        }
        break;
      default: break;
    }
    const bool keepRaw = !attribute && (ch == '\t' || ch == '\n');
    if (c < 0x20 && !keepRaw) {
      out += "&#" + std::to_string(c) + ";";
      continue;
    }
    out += ch;
  }
}

// Android writes floats the Java way ("60.0"); any text parseFloat reads back exactly will do, as
// long as a whole number keeps its ".0".
std::string floatText(float v) {
  std::string s = formatFloat(v);
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

bool isBlank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

bool fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Checks that `e` carries exactly the attributes "name" and, when wanted, "value".
bool readAttributes(const pugi::xml_node& e, bool wantValue, std::string& name, std::string& value, std::string* why) {
  bool haveName = false;
  bool haveValue = false;
  for (const pugi::xml_attribute& a : e.attributes()) {
    const std::string_view an = a.name();
    if (an == "name" && !haveName) {
      haveName = true;
      name = a.value();
    } else if (an == "value" && wantValue && !haveValue) {
      haveValue = true;
      value = a.value();
    } else {
      return fail(why, std::string("unexpected attribute \"") + a.name() + "\" on <" + e.name() + ">");
    }
  }
  if (!haveName) return fail(why, std::string("<") + e.name() + "> without a name");
  if (wantValue && !haveValue) return fail(why, "<" + std::string(e.name()) + " name=\"" + name + "\"> without a value");
  return true;
}

// The text of a <string> entry: its character data, with no element inside.
bool readText(const pugi::xml_node& e, std::string& text, std::string* why) {
  for (const pugi::xml_node& c : e.children()) {
    if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return fail(why, "markup inside a <string> entry");
    text += c.value();
  }
  return true;
}

bool onlyBlankText(const pugi::xml_node& e) {
  for (const pugi::xml_node& c : e.children())
    if (c.type() != pugi::node_pcdata || !isBlank(c.value())) return false;
  return true;
}
}  // namespace

PrefStore::PrefStore(fs::path folder) : path_(std::move(folder) / kFileName) {
  std::optional<std::map<std::string, Value>> parsed;
  const LoadOutcome outcome = loadWithRecovery(path_, [&](const std::string& bytes) {
    std::string why;
    parsed = parse(bytes, &why);
    if (!parsed) logError("preferences in " + path_.string() + " rejected: " + why);
    return parsed.has_value();
  });
  // The validator ran last on the content that was accepted.
  if (outcome.source != LoadSource::None) {
    values_ = std::move(*parsed);
  } else if (!outcome.setAsidePaths.empty()) {
    logError("no readable preferences left; starting with none");
  }
}

PrefStore::~PrefStore() {
  if (g_instance == this) g_instance = nullptr;
}

int PrefStore::getInt(const std::string& key, int absent) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return absent;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  logWarning("preference \"" + key + "\" is a " + typeName(it->second) + ", read as an int");
  return absent;
}

float PrefStore::getFloat(const std::string& key, float absent) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return absent;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  logWarning("preference \"" + key + "\" is a " + typeName(it->second) + ", read as a float");
  return absent;
}

std::string PrefStore::getString(const std::string& key, const std::string& absent) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return absent;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  logWarning("preference \"" + key + "\" is a " + typeName(it->second) + ", read as a string");
  return absent;
}

bool PrefStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

template <class T>
bool PrefStore::store(const std::string& key, T value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const T* old = std::get_if<T>(&it->second)) {
      bool same;
      if constexpr (std::is_same_v<T, float>) {
        same = std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value);  // -0.0 is not 0.0
      } else {
        same = *old == value;
      }
      if (same && !diskBehind_) return true;
    } else {
      logInfo("preference \"" + key + "\" changes from " + typeName(it->second) + " to " + typeName(Value(value)));
    }
  }
  values_[key] = std::move(value);
  return flush();
}

bool PrefStore::setInt(const std::string& key, int value) { return store(key, value); }

bool PrefStore::setFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    logError("preference \"" + key + "\" not set: " + formatFloat(value) + " is not a finite number");
    return false;
  }
  return store(key, value);
}

bool PrefStore::setString(const std::string& key, const std::string& value) { return store(key, value); }

bool PrefStore::deleteAll() {
  values_.clear();
  if (!flush()) return false;
  if (gated::unlink(backupPathFor(path_)) != 0 && errno != ENOENT)
    logWarning("cannot remove " + backupPathFor(path_).string() + ": " + std::strerror(errno));
  return true;
}

bool PrefStore::flush() {
  // A prefs.xml the store could not read is not written over: it is kept under a new name first.
  std::string why;
  if (!makeWayForWrite(path_, &why)) {
    diskBehind_ = true;
    logError("preferences not saved (kept in memory): " + why);
    return false;
  }
  const WriteResult r = writeFileAtomic(path_, serialize(values_));
  diskBehind_ = !r.ok;
  if (!r.ok) logError("preferences not saved (kept in memory): " + r.error);
  return r.ok;
}

std::string PrefStore::serialize(const std::map<std::string, Value>& values) {
  std::string out = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
  if (values.empty()) return out + "<map />\n";
  out += "<map>\n";
  for (const auto& [key, value] : values) {
    out += "    <";
    out += typeName(value);
    out += " name=\"";
    appendEscaped(out, key, true);
    out += '"';
    if (const int* i = std::get_if<int>(&value)) {
      out += " value=\"" + std::to_string(*i) + "\" />\n";
    } else if (const float* f = std::get_if<float>(&value)) {
      out += " value=\"" + floatText(*f) + "\" />\n";
    } else {
      out += '>';
      appendEscaped(out, std::get<std::string>(value), false);
      out += "</string>\n";
    }
  }
  return out + "</map>\n";
}

// Accepts one <map> of <int>, <float> and <string> entries, each with a name and no other
// attribute, numbers as whole strings, no key twice. White space between entries, comments and an
// XML declaration are allowed; anything else rejects the whole file, so that a file that is not
// what we wrote is never half-read.
std::optional<std::map<std::string, PrefStore::Value>> PrefStore::parse(const std::string& xml, std::string* why) {
  pugi::xml_document doc;
  // White space inside a <string> is the value itself; parse_fragment keeps stray top-level text
  // visible so that it can be refused.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration | pugi::parse_fragment;
  const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!r) {
    fail(why, std::string("not well-formed XML (") + r.description() + " at byte " + std::to_string(r.offset) + ")");
    return std::nullopt;
  }
  pugi::xml_node map;
  for (const pugi::xml_node& n : doc.children()) {
    if (n.type() == pugi::node_declaration && !map) continue;
    if (n.type() == pugi::node_pcdata && isBlank(n.value())) continue;
    if (n.type() == pugi::node_element && !map && std::string_view(n.name()) == "map") {
      map = n;
      continue;
    }
    fail(why, "the document is not a single <map>");
    return std::nullopt;
  }
  if (!map || map.first_attribute()) {
    fail(why, map ? "attributes on <map>" : "no <map>");
    return std::nullopt;
  }
  std::map<std::string, Value> values;
  for (const pugi::xml_node& e : map.children()) {
    if (e.type() == pugi::node_pcdata && isBlank(e.value())) continue;
    if (e.type() != pugi::node_element) {
      fail(why, "text inside <map>");
      return std::nullopt;
    }
    const std::string_view kind = e.name();
    std::string name;
    std::string text;
    Value value;
    if (kind == "int" || kind == "float") {
      if (!readAttributes(e, true, name, text, why)) return std::nullopt;
      if (!onlyBlankText(e)) {
        fail(why, "content inside <" + std::string(kind) + " name=\"" + name + "\">");
        return std::nullopt;
      }
      if (kind == "int") {
        const auto i = parseInt32(text);
        if (!i) {
          fail(why, "\"" + text + "\" is not an int (key \"" + name + "\")");
          return std::nullopt;
        }
        value = *i;
      } else {
        const auto f = parseFloat(text);
        if (!f) {
          fail(why, "\"" + text + "\" is not a float (key \"" + name + "\")");
          return std::nullopt;
        }
        value = *f;
      }
    } else if (kind == "string") {
      if (!readAttributes(e, false, name, text, why) || !readText(e, text, why)) return std::nullopt;
      value = std::move(text);
    } else {
      fail(why, "unknown entry <" + std::string(kind) + ">");
      return std::nullopt;
    }
    if (!values.emplace(name, std::move(value)).second) {
      fail(why, "key \"" + name + "\" appears twice");
      return std::nullopt;
    }
  }
  return values;
}

PrefStore* PrefStore::instance() { return g_instance; }
void PrefStore::setInstance(PrefStore* store) { g_instance = store; }

}  // namespace eng::io
