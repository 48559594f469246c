/*
 * Keeps typed preferences in memory as a map and mirrors that map to one XML file. The constructor
 * fills the map through loadWithRecovery, with parse as the judge of whether the main file or its
 * backup is acceptable; after that the getters answer from memory alone. A setter goes through
 * store, which checks limits, updates the map, serializes the whole of it and passes the text to
 * write, either at once or through a background writer. write records in diskBehind_ whether the
 * disk lags behind memory, and store consults that before skipping an unchanged value. Size limits
 * are enforced when storing as well as when reading, so an accepted value is not refused for its
 * size at the next start.
 */
#include "engine/io/pref_store.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/io/file_op_hook.h"
#include "engine/io/files.h"
#include "engine/io/xml_util.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {
// Not owned: setInstance only records the pointer, and the destructor clears it when it still
// points at the dying store.
PrefStore* g_instance = nullptr;

constexpr const char* kFileName = "prefs.xml";

// The element name of each type in the file, in the order of PrefStore::Value.
constexpr const char* kTypeNames[] = {"int", "float", "string", "boolean", "long", "set"};
// Catches a type added on one side only. It cannot catch a changed order, which would make
// typeName write the wrong element name.
static_assert(std::size(kTypeNames) == std::variant_size_v<PrefStore::Value>);

const char* typeName(const PrefStore::Value& v) { return kTypeNames[v.index()]; }

// A key as logs show it: quoted, and cut short when long (a key may be up to kMaxValueBytes).
std::string keyText(std::string_view key) {
  // Counted in bytes: a 60-byte key is shown whole, a 61-byte key as its first 60 bytes followed
  // by its length.
  constexpr std::size_t kShown = 60;
  if (key.size() <= kShown) return "\"" + std::string(key) + "\"";
  return "\"" + std::string(key.substr(0, kShown)) + "...\" (" + std::to_string(key.size()) + " bytes)";
}

// Whole-string 64-bit signed decimal, with the same rules as parseInt32.
std::optional<long long> parseInt64(std::string_view s) {
  if (s.empty() || s.front() == '+') return std::nullopt;
  long long value = 0;
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // pointer is compared as well: "12x" parses 12 but is refused. A number outside 64 bits comes
  // back as an error in ec.
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

// Attribute values escape every control character, since a parser turns a raw tab or line break
// in an attribute into a space. Text escapes only what would not read back as itself.
void appendEscaped(std::string& out, std::string_view s, bool attribute) {
  for (const char ch : s) {
    // Plain char may be signed, and then UTF-8 bytes from 0x80 up would be negative, pass the test
    // for values below 0x20 and be escaped as control characters.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        if (attribute) {
          out += "&quot;";
          continue;
        }
        break;
      default:
        break;
    }
    // A carriage return is not on this list, because a parser turns a raw one into a line feed; it
    // is written as character reference 13 instead.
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
  // When formatFloat gives "60" this makes it "60.0", while "0.5" and "1e+20" stay as they are.
  // The text must be that of a finite number, which setFloat sees to.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

// Knows just the four characters XML counts as white space. An empty string is blank.
bool isBlank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// Returns false whatever it is given, so that a reader can record its reason and refuse in one
// statement. The reason is dropped when why is null.
bool fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Checks that `e` carries exactly the attributes "name" and, when wanted, "value".
bool readAttributes(const pugi::xml_node& e, bool wantValue, std::string& name, std::string& value, std::string* why) {
  // These flags also refuse a repeated attribute: a second "name" no longer matches the first
  // branch and ends up as unexpected. On failure name and value may already be partly filled.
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
  if (wantValue && !haveValue)
    return fail(why, "<" + std::string(e.name()) + " name=" + keyText(name) + "> without a value");
  return true;
}

// The text of a <string> entry or set member: its character data, with no element inside.
bool readText(const pugi::xml_node& e, std::string& text, std::string* why) {
  // Character data can arrive in several pieces, for example plain text followed by a CDATA
  // section, so the pieces are joined. They are appended to text, which the caller must pass in
  // empty.
  for (const pugi::xml_node& c : e.children()) {
    if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return fail(why, "markup inside a <string>");
    text += c.value();
  }
  return true;
}

// Needed because parse keeps white-space nodes: an int element with just a line break between its
// tags is still a valid entry.
bool onlyBlankText(const pugi::xml_node& e) {
  for (const pugi::xml_node& c : e.children())
    if (c.type() != pugi::node_pcdata || !isBlank(c.value())) return false;
  return true;
}

// One entry of the map, or false with `why` saying why it cannot be taken.
bool readEntry(const pugi::xml_node& e, std::string& name, PrefStore::Value& value, std::vector<std::string>& notes,
               std::string* why) {
  const std::string_view kind = e.name();
  std::string text;
  if (kind == "int" || kind == "float" || kind == "long" || kind == "boolean") {
    if (!readAttributes(e, true, name, text, why)) return false;
    const std::string entry = "<" + std::string(kind) + " name=" + keyText(name) + ">";
    if (!onlyBlankText(e)) return fail(why, "content inside " + entry);
    // Quotes at most 40 bytes of the value, so a huge bad value does not flood the log.
    const auto notA = [&] {
      return fail(why, entry + ": \"" + text.substr(0, 40) + "\" is not a " + std::string(kind));
    };
    if (kind == "int") {
      const auto i = parseInt32(text);
      if (!i) return notA();
      value = *i;
    } else if (kind == "float") {
      const auto f = parseFloat(text);
      if (!f) return notA();
      value = *f;
    } else if (kind == "long") {
      const auto l = parseInt64(text);
      if (!l) return notA();
      value = *l;
    } else {
      // Only these two exact spellings count; "1" or "TRUE" makes the entry be skipped rather than
      // read as false.
      if (text != "true" && text != "false") return notA();
      value = text == "true";
    }
    return true;
  }
  if (kind == "string") {
    // With no value wanted, readAttributes leaves text untouched, so readText starts from an empty
    // string.
    if (!readAttributes(e, false, name, text, why) || !readText(e, text, why)) return false;
    if (text.size() > PrefStore::kMaxValueBytes)
      return fail(
          why, "<string name=" + keyText(name) + ">: the value is " + std::to_string(text.size()) + " bytes, too long");
    value = std::move(text);
    return true;
  }
  if (kind == "set") {
    if (!readAttributes(e, false, name, text, why)) return false;
    std::vector<std::string> members;
    std::size_t total = 0;
    for (const pugi::xml_node& c : e.children()) {
      if (c.type() == pugi::node_pcdata && isBlank(c.value())) continue;
      // One bad member refuses the whole set, since a set with members silently missing would look
      // complete to its reader.
      if (c.type() != pugi::node_element || std::string_view(c.name()) != "string" || c.first_attribute())
        return fail(why, "<set name=" + keyText(name) + "> holds something other than <string> members");
      std::string member;
      if (!readText(c, member, why)) return false;
      // Adds up the members before repeated ones are dropped, so duplicates count towards the cap.
      total += member.size();
      if (total > PrefStore::kMaxValueBytes)
        return fail(why, "<set name=" + keyText(name) + ">: the members are over " +
                             std::to_string(PrefStore::kMaxValueBytes) + " bytes, too long");
      members.push_back(std::move(member));
    }
    // A set holds each member once; the first of a repeated one counts.
    std::vector<std::string> unique;
    // Only answers whether a member was seen before; the order comes from the vector. Members a,
    // b, a give a, b and one note.
    std::set<std::string> seen;
    for (std::string& m : members) {
      if (!seen.insert(m).second) {
        notes.push_back("<set name=" + keyText(name) + ">: member " + keyText(m) + " appears again; kept once");
        continue;
      }
      unique.push_back(std::move(m));
    }
    value = std::move(unique);
    return true;
  }
  // The name is looked up only to make the message useful, as an element of unknown type may have
  // none.
  const pugi::xml_attribute named = e.attribute("name");
  return fail(why, "unknown entry type <" + std::string(kind) + (named ? " name=" + keyText(named.value()) : "") + ">");
}
}  // namespace

PrefStore::PrefStore(fs::path folder, WriteOptions writes) : path_(std::move(folder) / kFileName), writes_(writes) {
  std::optional<std::map<std::string, Value>> parsed;
  // May run twice, on the main file and then on its backup. Each run overwrites parsed, so a
  // rejected main file leaves nothing behind once the backup is accepted.
  const auto validate = [&](const std::string& bytes) {
    std::string why;
    std::vector<std::string> skipped;
    parsed = parse(bytes, &why, &skipped);
    if (!parsed) logError("preferences in " + path_.string() + " rejected: " + why);
    for (const std::string& s : skipped) logWarning("preferences in " + path_.string() + ": " + s);
    return parsed.has_value();
  };
  const LoadOutcome outcome = loadWithRecovery(path_, validate, kMaxFileBytes);
  // The validator ran last on the content that was accepted.
  if (outcome.source != LoadSource::None) {
    // parsed is engaged here, because content is accepted only when the validator returned true,
    // and it returns true only with a value.
    values_ = std::move(*parsed);
  } else if (!outcome.setAsidePaths.empty()) {
    logError("no readable preferences left; starting with none");
  }
}

PrefStore::~PrefStore() {
  if (g_instance == this) g_instance = nullptr;
}

// The stored type must match exactly: a float 60.0 is not converted, so the caller gets absent and
// a warning is logged. The other getters follow the same rule.
int PrefStore::getInt(const std::string& key, int absent) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return absent;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  logWarning("preference " + keyText(key) + " is a " + typeName(it->second) + ", read as an int");
  return absent;
}

float PrefStore::getFloat(const std::string& key, float absent) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return absent;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  logWarning("preference " + keyText(key) + " is a " + typeName(it->second) + ", read as a float");
  return absent;
}

std::string PrefStore::getString(const std::string& key, const std::string& absent) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return absent;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  logWarning("preference " + keyText(key) + " is a " + typeName(it->second) + ", read as a string");
  return absent;
}

bool PrefStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// T picks the alternative the value is stored as, and with it the element name in the file.
// Returns false when the value was refused or an immediate write failed; after a failed write the
// new value stays in memory.
template <class T>
bool PrefStore::store(const std::string& key, T value, Write when) {
  // Refused here rather than written: the reader would skip the entry, and the value would be lost
  // at the next start.
  std::size_t longest = key.size();
  // The key and a string value are each held to the cap on their own, not as a sum.
  if constexpr (std::is_same_v<T, std::string>) longest = std::max(longest, value.size());
  if (longest > kMaxValueBytes) {
    logError("preference " + keyText(key) + " not set: " + std::to_string(longest) + " bytes is too long (the cap is " +
             std::to_string(kMaxValueBytes) + ")");
    return false;
  }
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const T* old = std::get_if<T>(&it->second)) {
      bool same;
      if constexpr (std::is_same_v<T, float>) {
        same = std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value);  // -0.0 is not 0.0
      } else {
        same = *old == value;
      }
      // An unchanged value needs no write unless an earlier one failed; then setting the same
      // value again serves as a retry.
      if (same && !diskBehind_) return true;
    } else {
      logInfo("preference " + keyText(key) + " changes from " + typeName(it->second) + " to " + typeName(Value(value)));
    }
  }
  // Kept so that the map can be put back if the new file turns out too large. Moving out of the
  // entry is fine, since the next statement overwrites it.
  std::optional<Value> previous;
  if (it != values_.end()) previous = std::move(it->second);
  values_[key] = std::move(value);
  // The size can be judged only on the finished text, because escaping makes it grow: one
  // ampersand takes five bytes in the file.
  std::string text = serialize(values_);
  // The constructor loads with this same cap, and a larger file would be treated as damaged and
  // set aside, costing every preference instead of this one.
  if (text.size() > kMaxFileBytes) {
    if (previous) {
      values_[key] = std::move(*previous);
    } else {
      // The key was new, so undoing the change means removing it, not leaving a default value that
      // hasKey would report.
      values_.erase(key);
    }
    logError("preference " + keyText(key) + " not set: the file would be too large (" + std::to_string(text.size()) +
             " bytes, the cap is " + std::to_string(kMaxFileBytes) + ")");
    return false;
  }
  if (when == Write::Soon) {
    // The writer is made at the first deferred write. The job carries its own text, so later
    // changes to the map do not alter it. The true returned below means queued, not saved: a
    // failure shows up in the log and in diskBehind_.
    if (!writer_) writer_ = std::make_unique<BackgroundWriter>();
    // One key for the whole file: a change queued while the last is waiting replaces it.
    writer_->queue(path_.string(), [this, text = std::move(text)] { write(text); });
    return true;
  }
  return write(text);
}

bool PrefStore::setInt(const std::string& key, int value, Write when) { return store(key, value, when); }

bool PrefStore::setFloat(const std::string& key, float value, Write when) {
  // Checked before store, so an infinity or NaN never reaches the map or floatText.
  if (!std::isfinite(value)) {
    logError("preference " + keyText(key) + " not set: " + formatFloat(value) + " is not a finite number");
    return false;
  }
  return store(key, value, when);
}

bool PrefStore::setString(const std::string& key, const std::string& value, Write when) {
  return store(key, value, when);
}

// Does nothing when no write was ever deferred. It tells only that the queue is idle, not that the
// writes succeeded.
void PrefStore::waitForWrites() {
  if (writer_) writer_->waitUntilIdle();
}

bool PrefStore::deleteAll() {
  values_.clear();
  // The empty map is written before the backup is removed, because this write may itself keep the
  // old preferences as the new backup. If it fails, the backup is left alone, though memory is
  // already empty.
  if (!flush()) return false;
  // A leftover backup could bring the deleted preferences back through loadWithRecovery if the
  // main file were ever lost or damaged. Having no backup, as when keepBackup is off, is no error.
  if (gated::unlink(backupPathFor(path_)) == 0) {
    if (writes_.fsync && !fsyncFolder(path_.parent_path()))
      logWarning("cannot flush " + path_.parent_path().string() + " after removing the backup");
  } else if (errno != ENOENT) {
    logWarning("cannot remove " + backupPathFor(path_).string() + ": " + std::strerror(errno));
  }
  return true;
}

// Writes even when nothing has changed, unlike store.
bool PrefStore::flush() { return write(serialize(values_)); }

bool PrefStore::write(const std::string& text) {
  // A prefs.xml the store could not read is not written over: it is kept under a new name first.
  std::string why;
  // Must come before the write: the atomic write renames over its target, so a file that merely
  // lacks read permission would otherwise be replaced.
  if (!makeWayForWrite(path_, &why)) {
    diskBehind_ = true;
    logError("preferences not saved (kept in memory): " + why);
    return false;
  }
  const WriteResult r = writeFileAtomic(path_, text, writes_);
  // Set either way, so one successful write clears the mark of earlier failures; the text is the
  // whole map and covers whatever they missed.
  diskBehind_ = !r.ok;
  if (!r.ok) logError("preferences not saved (kept in memory): " + r.error);
  return r.ok;
}

// The map is ordered by key, so equal contents give the same text whatever order the values were
// set in.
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
    } else if (const bool* b = std::get_if<bool>(&value)) {
      out += *b ? " value=\"true\" />\n" : " value=\"false\" />\n";
    } else if (const long long* l = std::get_if<long long>(&value)) {
      out += " value=\"" + std::to_string(*l) + "\" />\n";
    } else if (const auto* members = std::get_if<std::vector<std::string>>(&value)) {
      // Closed at once; readEntry turns an element without members back into an empty set, so the
      // key survives.
      if (members->empty()) {
        out += " />\n";
        continue;
      }
      out += ">\n";
      // The indentation between members is harmless, as readEntry skips blank text there. Inside a
      // member nothing may be added, since white space would become part of it.
      for (const std::string& m : *members) {
        out += "        <string>";
        appendEscaped(out, m, false);
        out += "</string>\n";
      }
      out += "    </set>\n";
    } else {
      // The text follows the tag directly, for the same reason: a line break added here would be
      // read back as part of the string.
      out += '>';
      appendEscaped(out, std::get<std::string>(value), false);
      out += "</string>\n";
    }
  }
  return out + "</map>\n";
}

// Refuses a document only when it is not well-formed or not a single <map> (an XML declaration,
// white space and comments around it are allowed), so that one odd entry never costs every
// preference. Inside the map each entry is read on its own: what cannot be taken is skipped and
// noted, and of a key given twice the first entry counts.
std::optional<std::map<std::string, PrefStore::Value>> PrefStore::parse(const std::string& xml, std::string* why,
                                                                        std::vector<std::string>* skipped) {
  pugi::xml_document doc;
  // White space inside a <string> is the value itself; parse_fragment keeps stray top-level text
  // visible so that it can be refused.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration | pugi::parse_fragment;
  const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!r) {
    fail(why, std::string("not well-formed XML (") + r.description() + " at byte " + std::to_string(r.offset) + ")");
    return std::nullopt;
  }
  // pugixml accepts an element that names the same attribute twice, which XML forbids, so this is
  // checked separately.
  if (const std::string twice = repeatedAttribute(doc); !twice.empty()) {
    fail(why, "not well-formed XML (" + twice + ")");
    return std::nullopt;
  }
  pugi::xml_node map;
  for (const pugi::xml_node& n : doc.children()) {
    // Once map is set, a declaration falls through to the refusal below, and so does a second map
    // element.
    if (n.type() == pugi::node_declaration && !map) continue;
    if (n.type() == pugi::node_pcdata && isBlank(n.value())) continue;
    if (n.type() == pugi::node_element && !map && std::string_view(n.name()) == "map") {
      map = n;
      continue;
    }
    fail(why, "the document is not a single <map>");
    return std::nullopt;
  }
  if (!map) {
    fail(why, "no <map>");
    return std::nullopt;
  }
  std::vector<std::string> notes;
  if (map.first_attribute()) notes.push_back("attributes on <map> ignored");
  std::map<std::string, Value> values;
  for (const pugi::xml_node& e : map.children()) {
    if (e.type() == pugi::node_pcdata && isBlank(e.value())) continue;
    // Comments are dropped by these parse options, so what remains here is character data between
    // the entries.
    if (e.type() != pugi::node_element) {
      notes.push_back("text inside <map> ignored");
      continue;
    }
    std::string name;
    Value value;
    std::string reason;
    if (!readEntry(e, name, value, notes, &reason)) {
      notes.push_back("entry skipped: " + reason);
      continue;
    }
    // The same cap as in store, applied to the key; readEntry has already checked the size of
    // string and set values.
    if (name.size() > kMaxValueBytes) {
      notes.push_back("entry skipped: the key " + keyText(name) + " is too long");
      continue;
    }
    // emplace leaves an existing entry alone, so the first one counts, and the iterator then
    // points at it, which lets the note name the type that was kept.
    const auto [it, added] = values.emplace(name, std::move(value));
    if (!added)
      notes.push_back("entry skipped: key " + keyText(name) + " appears again; the first, a " + typeName(it->second) +
                      ", counts");
  }
  // The notes go either to the caller or to the log, not both; the constructor takes them so that
  // it can add the file's path.
  if (skipped) {
    skipped->insert(skipped->end(), notes.begin(), notes.end());
  } else {
    for (const std::string& n : notes) logWarning("preferences: " + n);
  }
  return values;
}

// Null until setInstance is called, and again after the registered store is destroyed.
PrefStore* PrefStore::instance() { return g_instance; }
void PrefStore::setInstance(PrefStore* store) { g_instance = store; }

}  // namespace eng::io
