/*
 * Reads the player profile from XML, repairs what it can, and saves it by filling the player's
 * values into the shipped profile table. Parse stops at the first fatal problem, while
 * out-of-range values and contradicting flags are corrected and logged once the whole profile has
 * been read. Loading uses Parse as the acceptance test of loadWithRecovery, and Write parses its
 * own output before returning it, so both directions obey one set of rules. The overloads without
 * a folder supply the data folder, the shipped table and the profile in memory. The name list for
 * computer roles is read here as well.
 */
#include "save/profile_file.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "core/main_menu_player_info.h"
#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/io/xml_util.h"

namespace fs = std::filesystem;

namespace {

// The item ids of each list of the shipped profile table.
struct TableIds {
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, std::set<int>, std::less<>> lists;
  bool holds(std::string_view list, int id) const {
    const auto it = lists.find(list);
    return it != lists.end() && it->second.count(id) > 0;
  }
};

// Collects the first fatal problem and the repairs made on the way.
struct Reader {
  std::string error;
  std::vector<std::string> repairs;
  const TableIds* table = nullptr;  // set: items whose id the table lacks are dropped

  // Keeps the first message only, and returns false so that a reader can end with return
  // r.fail(...).
  bool fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }
  void repair(std::string what) { repairs.push_back(std::move(what)); }
};

// Names an item for messages, such as Tasks item id "3". The id is taken as raw text, so this also
// works for one that is not a number.
std::string where(pugi::xml_node item) {
  return std::string(item.parent().name()) + " item id \"" + item.attribute("id").value() + "\"";
}

// Missing and malformed attributes are both fatal; there is no default. On failure out keeps its
// old value, and context opens the message so that it names the item at fault.
bool readInt(Reader& r, pugi::xml_node node, const char* attr, int& out, const std::string& context) {
  const pugi::xml_attribute a = node.attribute(attr);
  if (!a) return r.fail(context + ": attribute \"" + attr + "\" is missing");
  const auto v = eng::io::parseInt32(a.value());
  if (!v) return r.fail(context + ": attribute \"" + attr + "\" is not a whole number: \"" + a.value() + "\"");
  out = *v;
  return true;
}

// These float fields are stored as whole numbers, so reading goes through readInt and a fraction
// such as "12.5" is fatal, not rounded.
bool readWhole(Reader& r, pugi::xml_node node, const char* attr, float& out, const std::string& context) {
  int v = 0;
  if (!readInt(r, node, attr, v, context)) return false;
  out = static_cast<float>(v);
  return true;
}

// Only the exact text "true" is true.
bool readBool(pugi::xml_node node, const char* attr) { return std::strcmp(node.attribute(attr).value(), "true") == 0; }

// pugixml gives an empty string for an absent attribute, so a missing text does not fail the load.
std::string readText(pugi::xml_node node, const char* chinese, const char* english, bool isEnglish) {
  return node.attribute(isEnglish ? english : chinese).value();
}

// The two overloads let clampInto print either of its value types.
std::string numberText(int v) { return std::to_string(v); }
std::string numberText(float v) { return eng::io::formatFloat(v); }

// Brings `v` into lo..hi, noting the repair.
template <typename T>
void clampInto(Reader& r, T& v, T lo, T hi, const std::string& what) {
  if (v >= lo && v <= hi) return;
  const T clamped = std::clamp(v, lo, hi);
  r.repair(what + " " + numberText(v) + " read as " + numberText(clamped));
  v = clamped;
}

// With INT_MAX as the upper bound only negative values change: -5 becomes 0.
void clampNonNegative(Reader& r, int& v, const std::string& what) { clampInto(r, v, 0, INT_MAX, what); }

// The item elements of a list, in order; fails on a second list of the name or any other node
// kind inside it. With the table known, items whose id it lacks are left out: the next save would
// drop them, and until then the game would offer goods and tasks it has no pictures or rules for.
bool listItems(Reader& r, pugi::xml_node profile, const char* listName, std::vector<pugi::xml_node>& out) {
  const pugi::xml_node list = profile.child(listName);
  if (!list) return r.fail(std::string("the list ") + listName + " is missing");
  if (list.next_sibling(listName)) return r.fail(std::string("the list ") + listName + " appears twice");
  for (pugi::xml_node item : list.children()) {
    if (item.type() != pugi::node_element)
      return r.fail(std::string("the list ") + listName + " holds something other than items");
    if (r.table) {
      // An id that is not a number passes this filter on purpose of the rule that bad ids are
      // fatal: readInt rejects it later, whereas leaving the item out here would hide the damage.
      const auto id = eng::io::parseInt32(item.attribute("id").value());
      if (id && !r.table->holds(listName, *id)) {
        r.repair(where(item) + ": not in the shipped table, left out");
        continue;
      }
    }
    out.push_back(item);
  }
  return true;
}

// A repeated id is fatal, since Write matches items by id alone and could not tell the two apart.
template <typename T>
bool uniqueIds(Reader& r, const std::vector<T>& list, const char* listName) {
  std::set<int> seen;
  for (const T& t : list)
    if (!seen.insert(t.id).second)
      return r.fail(std::string("the list ") + listName + " holds id " + std::to_string(t.id) + " twice");
  return true;
}

bool readTask(Reader& r, pugi::xml_node item, bool english, Task& t) {
  const std::string ctx = where(item);
  if (!readInt(r, item, "id", t.id, ctx)) return false;
  t.name = readText(item, "name", "ename", english);
  t.des = readText(item, "des", "edes", english);
  if (!readInt(r, item, "count", t.count, ctx) || !readInt(r, item, "completecount", t.completecount, ctx) ||
      !readInt(r, item, "rewardgold", t.rewardgold, ctx) || !readInt(r, item, "rewardxp", t.rewardxp, ctx) ||
      !readInt(r, item, "nextTaskid", t.nextTaskid, ctx))
    return false;
  t.accept = readBool(item, "accept");
  t.compeleted = readBool(item, "compeleted");
  t.getreward = readBool(item, "getreward");
  const char* type = item.attribute("tasktype").value();
  const auto tt = parseEnum<TaskType>(type);
  if (!tt) r.repair(ctx + ": unknown tasktype \"" + type + "\" read as Win");  // the next save takes the table's
  t.tasktype = tt.value_or(TaskType::Win);
  // Has to come before count is clamped, because completecount is the upper bound there and
  // std::clamp needs a lower bound that is not above it. With completecount 3, a count of 5
  // becomes 3 and a count of -1 becomes 0.
  if (t.completecount <= 0)
    return r.fail(ctx + ": completecount " + std::to_string(t.completecount) + " is not above 0");
  clampNonNegative(r, t.rewardgold, ctx + ": rewardgold");
  clampNonNegative(r, t.rewardxp, ctx + ": rewardxp");
  if (t.count < 0 || t.count > t.completecount) {
    const int clamped = std::clamp(t.count, 0, t.completecount);
    r.repair(ctx + ": count " + std::to_string(t.count) + " clamped to " + std::to_string(clamped));
    t.count = clamped;
  }
  // The contradiction is settled in favour of the taken reward. The reverse pair, completed with
  // the reward not yet taken, is a valid state and passes unchanged.
  if (t.getreward && !t.compeleted) {
    r.repair(ctx + ": reward taken, so marked completed");
    t.compeleted = true;
  }
  return true;
}

bool readSkill(Reader& r, pugi::xml_node item, bool english, Skill& s) {
  const std::string ctx = where(item);
  if (!readInt(r, item, "id", s.id, ctx)) return false;
  s.name = readText(item, "name", "ename", english);
  s.des = readText(item, "des", "edes", english);
  const char* duration = item.attribute("duration").value();
  // The duration is the one attribute Parse reads as a decimal number; the others are whole
  // numbers, flags or texts.
  const auto d = eng::io::parseFloat(duration);
  if (!d) return r.fail(ctx + ": duration \"" + duration + "\" is not a decimal number");
  s.duration = *d;
  // FLT_MAX leaves the upper side open for finite values, so among those only negative durations
  // change, to 0.
  clampInto(r, s.duration, 0.0f, FLT_MAX, ctx + ": duration");
  if (!readInt(r, item, "price", s.price, ctx)) return false;
  clampNonNegative(r, s.price, ctx + ": price");
  s.equip = readBool(item, "equip");
  s.bought = readBool(item, "bought");
  return true;
}

// Fills the part that clothes, rackets and hairs have in common; readGoods passes each of them as
// a Good. Missing numbers are fatal, while numbers out of range are only clamped.
bool readGood(Reader& r, pugi::xml_node item, bool english, Good& g) {
  const std::string ctx = where(item);
  if (!readInt(r, item, "id", g.id, ctx)) return false;
  g.name = readText(item, "name", "ename", english);
  if (!readInt(r, item, "price", g.price, ctx) || !readInt(r, item, "addagi", g.addagi, ctx) ||
      !readInt(r, item, "addend", g.addend, ctx) || !readInt(r, item, "addtech", g.addtech, ctx))
    return false;
  // A bonus beyond its attribute's cap could not raise the attribute further.
  clampNonNegative(r, g.price, ctx + ": price");
  clampInto(r, g.addagi, 0, static_cast<int>(kAgilityCap), ctx + ": addagi");
  clampInto(r, g.addend, 0, static_cast<int>(kMaxEnduranceCap), ctx + ": addend");
  clampInto(r, g.addtech, 0, static_cast<int>(kTechnicCap), ctx + ": addtech");
  g.bought = readBool(item, "bought");
  g.equip = readBool(item, "equip");
  return true;
}

// Leaves exactly one good equipped, and it bought: the later of several equipped goods wins (as
// the id rule of the file does), an unowned one is unequipped, and a kind with none equipped
// equips its first bought good, or else its first good. Fails only on an empty list.
template <typename G>
bool settleEquipped(Reader& r, std::vector<G>& list, const char* listName, int* idOut) {
  G* equipped = nullptr;
  // Take id 2 equipped and bought, id 3 equipped but not bought, id 4 equipped and bought. Id 2 is
  // remembered, id 3 is unequipped, and id 4 then displaces id 2, leaving id 4 as the only one
  // equipped. The remembered pointer stays valid because the list is not resized here.
  for (G& g : list) {
    if (!g.equip) continue;
    if (!g.bought) {
      r.repair(std::string(listName) + " id " + std::to_string(g.id) + " equipped but not bought: unequipped");
      g.equip = false;
      continue;
    }
    if (equipped) {
      r.repair(std::string(listName) + " ids " + std::to_string(equipped->id) + " and " + std::to_string(g.id) +
               " both equipped: the later one kept");
      equipped->equip = false;
    }
    equipped = &g;
  }
  // Must precede list.front() below, which is undefined on an empty vector.
  if (list.empty()) return r.fail(std::string("the list ") + listName + " is empty");
  if (!equipped) {
    for (G& g : list)
      if (g.bought) {
        equipped = &g;
        break;
      }
    if (!equipped) {
      // Only a build whose table dropped every owned good gets here; the first good of a list is
      // the free starter one.
      equipped = &list.front();
      equipped->bought = true;
      r.repair(std::string(listName) + ": nothing bought, id " + std::to_string(equipped->id) + " given");
    }
    r.repair(std::string(listName) + ": none equipped, id " + std::to_string(equipped->id) + " equipped");
    equipped->equip = true;
  }
  // idOut is null for skills, whose equipped id Parse does not keep.
  if (idOut) *idOut = equipped->id;
  return true;
}

// Reads one list in stages: listItems filters the elements, each is read into a G, and only a
// complete list has its ids checked and its equipped good settled. On failure out may be partly
// filled, so the caller must discard it, as Parse does by returning before it moves the lists into
// the profile.
template <typename G>
bool readGoods(Reader& r, pugi::xml_node profile, const char* listName, bool english, std::vector<G>& out, int* idOut) {
  std::vector<pugi::xml_node> items;
  if (!listItems(r, profile, listName, items)) return false;
  out.reserve(items.size());
  for (pugi::xml_node item : items) {
    G g;
    bool ok = false;
    // Only the branch that fits G is compiled, so neither reader has to accept the other's type.
    if constexpr (std::is_same_v<G, Skill>)
      ok = readSkill(r, item, english, g);
    else
      ok = readGood(r, item, english, g);
    if (!ok) return false;
    out.push_back(std::move(g));
  }
  return uniqueIds(r, out, listName) && settleEquipped(r, out, listName, idOut);
}

// The profile element: the first child of the RoleInfo document element, before anything else.
pugi::xml_node profileElement(const pugi::xml_document& doc, std::string* error) {
  // The node returned is a handle into doc and is valid only as long as the caller keeps doc.
  const pugi::xml_node root = doc.document_element();
  // A document without a root element gives a null node with an empty name, so it is refused here
  // too.
  if (std::strcmp(root.name(), "RoleInfo") != 0) {
    if (error) *error = std::string("the document element is \"") + root.name() + "\", not RoleInfo";
    return {};
  }
  const pugi::xml_node first = root.first_child();
  // An empty RoleInfo gives a null node, which is not of element type either.
  if (first.type() != pugi::node_element) {
    if (error) *error = "RoleInfo does not begin with the profile element";
    return {};
  }
  // Only a further element is refused; other kinds of node after the profile are passed over.
  for (pugi::xml_node n = first.next_sibling(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) {
      if (error) *error = std::string("RoleInfo holds a second element <") + n.name() + "> after the profile";
      return {};
    }
  return first;
}

// The ids of the table's lists; nullopt when the table is damaged.
std::optional<TableIds> tableIds(std::string_view tableText) {
  const auto doc = eng::io::parseXml(tableText);
  // A null node stands for both failures, a table that is not XML and one with the wrong
  // structure.
  const pugi::xml_node profile = doc ? profileElement(*doc, nullptr) : pugi::xml_node();
  if (!profile) return std::nullopt;
  TableIds ids;
  for (const char* list : {"Tasks", "Skills", "Clothes", "Rackets", "Hairs"}) {
    // The set is created even when the table lacks the list. It then stays empty, and listItems
    // would leave out each item of that list that has a numeric id.
    std::set<int>& set = ids.lists[list];
    for (pugi::xml_node item : profile.child(list).children())
      if (const auto id = eng::io::parseInt32(item.attribute("id").value())) set.insert(*id);
  }
  return ids;
}

// Float fields hold whole numbers; writing the integer keeps the file readable by the strict
// integer reader even if a fraction ever slipped in.
std::string wholeText(float v) {
  // Non-finite values are stopped first, because std::clamp lets NaN through and converting NaN to
  // int is undefined. The clamp below does the same for numbers beyond the int range. An ordinary
  // 57.6 is written as 58.
  if (!std::isfinite(v)) return "0";
  const double r = std::round(static_cast<double>(v));
  return std::to_string(static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

// The lower-case spelling matters: readBool takes any other text, "True" included, as false.
const char* boolText(bool b) { return b ? "true" : "false"; }

// Copies only the two ownership flags into the table's items, matched by id, so names, prices and
// bonuses stay those of the table. A good whose id the table lacks is not written, a table item
// the profile lacks keeps its shipped flags, and an unset list changes nothing.
template <typename G>
void writeGoods(pugi::xml_node profile, const char* listName, const std::optional<std::vector<G>>& list) {
  if (!list) return;
  for (pugi::xml_node item : profile.child(listName).children()) {
    const auto id = eng::io::parseInt32(item.attribute("id").value());
    if (!id) continue;
    for (const G& g : *list)
      if (g.id == *id) {
        eng::io::setAttr(item, "equip", boolText(g.equip));
        eng::io::setAttr(item, "bought", boolText(g.bought));
      }
  }
}

// Trims ASCII white space, the no-break space (U+00A0) and the ideographic space (U+3000).
std::string trim(std::string_view s) {
  static constexpr std::string_view kAscii = " \t\r\n\v\f";
  // Compared as whole UTF-8 sequences; removing single bytes could cut into another character that
  // shares one of them.
  static constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80"};
  // Repeats until a pass removes nothing, since the kinds of space may be mixed. With a space and
  // a no-break space in front of a name and a space behind it, the first pass removes both leading
  // ones, the second the trailing one, and the third ends the loop.
  for (bool changed = true; changed && !s.empty();) {
    changed = false;
    if (kAscii.find(s.front()) != std::string_view::npos) {
      s.remove_prefix(1);
      changed = true;
    } else if (kAscii.find(s.back()) != std::string_view::npos) {
      s.remove_suffix(1);
      changed = true;
    }
    for (std::string_view w : kWide) {
      if (s.starts_with(w)) {
        s.remove_prefix(w.size());
        changed = true;
      }
      if (s.ends_with(w)) {
        s.remove_suffix(w.size());
        changed = true;
      }
    }
  }
  return std::string(s);
}

}  // namespace

// Works from the outside in: document structure, the profile's own values, tasks, then goods. A
// fatal problem returns nullopt with the reason in error, so a half-filled profile does not get
// out. Repairs do not fail the load, and they are logged only at the end, so a rejected file logs
// none. With an empty tableText the items are not checked against the table.
std::optional<RoleInfoClass> ProfileFile::Parse(std::string_view text, bool english, std::string* error,
                                                std::string_view tableText) {
  auto fail = [&](const std::string& why) -> std::optional<RoleInfoClass> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::string why;
  const auto doc = eng::io::parseXml(text, &why);
  if (!doc) return fail("not well-formed XML: " + why);
  const pugi::xml_node profile = profileElement(*doc, &why);
  if (!profile) return fail(why);

  Reader r;
  std::optional<TableIds> ids;
  if (!tableText.empty()) {
    ids = tableIds(tableText);
    if (!ids) eng::logError("the profile table is damaged; the profile's items are not checked against it");
  }
  // Points into ids, which therefore has to live as long as r is used. A damaged table leaves this
  // null, and the load goes on without the check.
  r.table = ids ? &*ids : nullptr;
  RoleInfoClass p;
  p.name = profile.attribute("name").value();
  const std::string ctx = "the profile";
  // The chain stops at the first attribute that fails, and r.error then names that one.
  if (!readWhole(r, profile, "maxendurance", p.maxendurance, ctx) ||
      !readWhole(r, profile, "endurance", p.endurance, ctx) || !readWhole(r, profile, "technic", p.technic, ctx) ||
      !readWhole(r, profile, "agility", p.agility, ctx) || !readInt(r, profile, "gold", p.gold, ctx) ||
      !readInt(r, profile, "xp", p.xp, ctx) || !readInt(r, profile, "Trophy", p.Trophy, ctx) ||
      !readInt(r, profile, "playtimes", p.playtimes, ctx))
    return fail(r.error);
  clampNonNegative(r, p.gold, "gold");
  clampNonNegative(r, p.xp, "xp");
  clampNonNegative(r, p.Trophy, "Trophy");
  clampNonNegative(r, p.playtimes, "playtimes");
  // Training only raises the attributes, from a new role's values to the caps.
  clampInto(r, p.maxendurance, kMaxEnduranceStart, kMaxEnduranceCap, "maxendurance");
  clampInto(r, p.technic, kTechnicStart, kTechnicCap, "technic");
  clampInto(r, p.agility, kAgilityStart, kAgilityCap, "agility");
  // Comes after maxendurance because its clamped value is the upper bound here: if maxendurance
  // ends at 100, an endurance of 120 becomes 100.
  clampInto(r, p.endurance, 0.0f, p.maxendurance, "endurance");
  // Set without looking at the file, since what is loaded here is the player's own role.
  p.isplayer = true;
  p.replay = readBool(profile, "replay");
  p.championShipsClassisnull = readBool(profile, "championShipsClassisnull");

  std::vector<pugi::xml_node> taskItems;
  if (!listItems(r, profile, "Tasks", taskItems)) return fail(r.error);
  std::vector<Task> tasks;
  tasks.reserve(taskItems.size());
  for (pugi::xml_node item : taskItems) {
    Task t;
    if (!readTask(r, item, english, t)) return fail(r.error);
    tasks.push_back(std::move(t));
  }
  if (!uniqueIds(r, tasks, "Tasks")) return fail(r.error);
  p.playertasklist = std::move(tasks);

  std::vector<Skill> skills;
  std::vector<Cloth> clothes;
  std::vector<Racket> rackets;
  std::vector<Hair> hairs;
  // clothid, racketid and hairid come out of the settled equip flags, so they agree with the lists
  // even after a repair. Skills have no such field and pass null.
  if (!readGoods(r, profile, "Skills", english, skills, nullptr) ||
      !readGoods(r, profile, "Clothes", english, clothes, &p.clothid) ||
      !readGoods(r, profile, "Rackets", english, rackets, &p.racketid) ||
      !readGoods(r, profile, "Hairs", english, hairs, &p.hairid))
    return fail(r.error);
  p.playerskilllist = std::move(skills);
  p.playerclothlist = std::move(clothes);
  p.playerracketlist = std::move(rackets);
  p.playerhairlist = std::move(hairs);

  for (const std::string& what : r.repairs) eng::logWarning("profile repaired: " + what);
  return p;
}

// The parsed shipped table serves as the template, and the player's state is written over it. What
// is not overwritten, such as texts and prices, therefore comes from the current table, and items
// of p whose id the table lacks are not saved. Returns nullopt with the reason in error when the
// table is damaged or the result would not load.
std::optional<std::string> ProfileFile::Write(const RoleInfoClass& p, std::string_view tableText, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto doc = eng::io::parseXml(tableText);
  if (!doc) return fail("the profile table is not well-formed XML");
  std::string why;
  const pugi::xml_node profile = profileElement(*doc, &why);
  if (!profile) return fail("the profile table is damaged: " + why);

  using eng::io::setAttr;
  setAttr(profile, "name", p.name);
  // wholeText is needed because Parse reads these four attributes as whole numbers and would
  // reject a fraction.
  setAttr(profile, "maxendurance", wholeText(p.maxendurance));
  setAttr(profile, "endurance", wholeText(p.maxendurance));  // a loaded role starts with full stamina
  setAttr(profile, "technic", wholeText(p.technic));
  setAttr(profile, "agility", wholeText(p.agility));
  setAttr(profile, "gold", std::to_string(p.gold));
  setAttr(profile, "xp", std::to_string(p.xp));
  setAttr(profile, "Trophy", std::to_string(p.Trophy));
  setAttr(profile, "isplayer", "1");
  setAttr(profile, "playtimes", std::to_string(p.playtimes));
  setAttr(profile, "replay", boolText(p.replay));
  setAttr(profile, "championShipsClassisnull", boolText(p.championShipsClassisnull));

  // Unlike goods, tasks also take numbers from memory: completecount and both rewards. Their
  // texts, tasktype and nextTaskid stay the table's. An unset task list leaves the shipped tasks
  // as they are.
  if (p.playertasklist) {
    for (pugi::xml_node item : profile.child("Tasks").children()) {
      const auto id = eng::io::parseInt32(item.attribute("id").value());
      if (!id) continue;
      for (const Task& t : *p.playertasklist)
        if (t.id == *id) {
          setAttr(item, "count", std::to_string(t.count));
          setAttr(item, "accept", boolText(t.accept));
          setAttr(item, "completecount", std::to_string(t.completecount));
          setAttr(item, "rewardgold", std::to_string(t.rewardgold));
          setAttr(item, "rewardxp", std::to_string(t.rewardxp));
          setAttr(item, "compeleted", boolText(t.compeleted));
          setAttr(item, "getreward", boolText(t.getreward));
        }
    }
  }
  writeGoods(profile, "Skills", p.playerskilllist);
  writeGoods(profile, "Clothes", p.playerclothlist);
  writeGoods(profile, "Hairs", p.playerhairlist);
  writeGoods(profile, "Rackets", p.playerracketlist);

  std::string text = eng::io::toXmlText(*doc);
  // Never replace a good file with one the loader would reject.
  if (!Parse(text, true, &why)) return fail("the written profile would not load again: " + why);
  return text;
}

// A damaged list gives an empty vector, with the reason logged and put into error when given. An
// element without a name attribute still adds an entry, an empty one.
std::vector<std::string> ProfileFile::ParseNameList(std::string_view text, std::string* error) {
  std::vector<std::string> names;
  std::string why;
  const auto doc = eng::io::parseXml(text, &why);
  if (!doc) why = "not well-formed XML: " + why;
  const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
  // Testing doc as well keeps this message from replacing the parse error, since the null root
  // used after a failed parse has no matching name either.
  if (doc && std::strcmp(root.name(), "Names") != 0)
    why = std::string("the document element is \"") + root.name() + "\", not Names";
  if (!why.empty()) {
    eng::logError("the name list is damaged (" + why + "); no names for computer roles");
    if (error) *error = why;
    return names;
  }
  for (pugi::xml_node item : root.children())
    if (item.type() == pugi::node_element) names.push_back(trim(item.attribute("name").value()));
  return names;
}

// The lambda is both the acceptance test for loadWithRecovery and the place where the parsed
// profile is kept, so accepted bytes are not parsed a second time. When nothing is accepted,
// profile stays null.
ProfileLoad ProfileFile::LoadPlayer(const fs::path& folder, bool english, std::string_view tableText) {
  ProfileLoad out;
  if (folder.empty()) {
    eng::logError("profile not loaded: no data folder");
    return out;
  }
  const fs::path target = folder / kFileName;
  std::optional<RoleInfoClass> parsed;
  const eng::io::LoadOutcome got = eng::io::loadWithRecovery(target, [&](const std::string& bytes) {
    std::string why;
    parsed = Parse(bytes, english, &why, tableText);
    if (!parsed) eng::logError("profile " + target.string() + " rejected: " + why);
    return parsed.has_value();
  });
  // Filled in before the early return, so the caller learns which files were set aside or
  // unreadable even when there is no profile.
  out.source = got.source;
  out.setAside = got.setAsidePaths;
  out.unreadable = got.unreadablePaths;
  if (got.source == eng::io::LoadSource::None) {
    // Files set aside are what tells a lost profile from a true first run.
    eng::logInfo(out.setAside.empty() ? "no profile file: first run"
                                      : "no usable profile left: starting as a first run");
    return out;
  }
  // Relies on a source other than None meaning that the lambda accepted the bytes and left parsed
  // filled.
  out.profile = std::make_shared<RoleInfoClass>(std::move(*parsed));
  return out;
}

// The order protects the old file: the text is built and checked in memory first, so a profile
// that cannot be written fails before anything on disk is touched. Only then is the target cleared
// for writing and the new text written atomically.
bool ProfileFile::SavePlayer(const fs::path& folder, const RoleInfoClass& profile, std::string_view tableText,
                             eng::io::WriteOptions opts) {
  if (folder.empty()) {
    eng::logError("profile not saved: no data folder");
    return false;
  }
  std::string why;
  const auto text = Write(profile, tableText, &why);
  if (!text) {
    eng::logError("profile not saved: " + why);
    return false;
  }
  if (!eng::io::makeWayForWrite(folder / kFileName, &why)) {
    eng::logError("profile not saved: " + why);
    return false;
  }
  const eng::io::WriteResult w = eng::io::writeFileAtomic(folder / kFileName, *text, opts);
  if (!w.ok) {
    eng::logError("profile not saved: " + w.error);
    return false;
  }
  return true;
}

// Covers the profile, the tournament file and the backup of each; a backup matters because
// ReWriteToLocal counts it as an existing profile. A failure to keep one file aside makes the
// result false, but the loop still goes on to the others. A folder in the way is only logged and
// does not change the result.
bool ProfileFile::MakeRoomForNewRole(const fs::path& folder) {
  if (folder.empty()) return false;
  bool ok = true;
  const fs::path profile = folder / kFileName;
  const fs::path tournament = folder / "ChampionShips.xml";
  for (const fs::path& p : {profile, eng::io::backupPathFor(profile), tournament, eng::io::backupPathFor(tournament)}) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing. A status that cannot be read is not taken for absence either: the path goes on to
    // keepAside.
    const fs::file_status st = fs::symlink_status(p, ec);
    if (st.type() == fs::file_type::not_found) continue;
    if (st.type() == fs::file_type::directory) {
      eng::logError("a new role: " + p.string() + " is a folder, left where it is");
      continue;
    }
    eng::logWarning("a new role is made while " + p.string() + " exists; it is kept under a new name");
    if (!eng::io::keepAside(p)) ok = false;
  }
  return ok;
}

// Replaces the task texts in the saved profile with those of the shipped table and leaves the
// player's progress as it is. Preferences are cleared only when neither the profile nor its backup
// exists. Each failure returns before the write or reports that the write failed, so Refreshed
// means that the new file was written.
ProfileUpgrade ProfileFile::ReWriteToLocal(const fs::path& folder, std::string_view tableText,
                                           const std::function<void()>& clearPreferences) {
  if (folder.empty()) {
    eng::logError("data upgrade skipped: no data folder");
    return ProfileUpgrade::Failed;
  }
  const fs::path target = folder / kFileName;
  std::error_code ec;
  // The backup has to be looked for too: with only the main file gone, the role may still be
  // recovered, and its preferences must stay.
  if (!fs::exists(target, ec) && !fs::exists(eng::io::backupPathFor(target), ec)) {
    eng::logInfo("data upgrade: no profile file, clearing the preferences");
    if (clearPreferences) clearPreferences();
    return ProfileUpgrade::NoProfile;
  }
  const eng::io::LoadOutcome got = eng::io::loadWithRecovery(target, [&](const std::string& bytes) {
    std::string why;
    // Only acceptance counts here and the parsed profile is discarded. Without a table, items that
    // the table lacks are not reported as repairs.
    const bool ok = Parse(bytes, true, &why).has_value();
    if (!ok) eng::logError("profile " + target.string() + " rejected: " + why);
    return ok;
  });
  if (got.source == eng::io::LoadSource::None) {
    eng::logError("data upgrade: no readable profile; nothing upgraded");
    return ProfileUpgrade::Unreadable;
  }
  // The file itself could not be read: start-up leaves it where it is (the player is told, and the
  // next save keeps it aside); the texts are rewritten from the table at that save.
  if (std::find(got.unreadablePaths.begin(), got.unreadablePaths.end(), target) != got.unreadablePaths.end()) {
    eng::logError("data upgrade: " + target.string() + " cannot be read; it is left as it is");
    return ProfileUpgrade::Unreadable;
  }

  const auto table = eng::io::parseXml(tableText);
  const pugi::xml_node tableProfile = table ? profileElement(*table, nullptr) : pugi::xml_node();
  // The accepted bytes are parsed again as plain XML and edited in place, so attributes and items
  // that RoleInfoClass does not carry survive the rewrite.
  const auto file = eng::io::parseXml(got.bytes);
  const pugi::xml_node fileProfile = file ? profileElement(*file, nullptr) : pugi::xml_node();
  if (!tableProfile || !fileProfile) {
    eng::logError("data upgrade: the profile table is damaged; the profile is left as it was");
    return ProfileUpgrade::Failed;
  }
  std::vector<pugi::xml_node> tableTasks;
  for (pugi::xml_node t : tableProfile.child("Tasks").children()) tableTasks.push_back(t);
  std::size_t i = 0;
  std::size_t beyond = 0;
  // Tasks are paired by position, not by id. With 10 tasks in the table and 12 in the file, the
  // first 10 take the texts at positions 0 to 9, and the last 2 keep theirs and are counted in
  // beyond.
  for (pugi::xml_node item : fileProfile.child("Tasks").children()) {
    if (i < tableTasks.size()) {
      for (const char* attr : {"name", "ename", "des", "edes"})
        eng::io::setAttr(item, attr, tableTasks[i].attribute(attr).value());
    } else {
      ++beyond;
    }
    ++i;
  }
  if (beyond > 0)
    eng::logWarning("data upgrade: " + std::to_string(beyond) +
                    " profile tasks lie beyond the table and keep their texts");

  std::string why;
  // Reached only once the new content is complete in memory, so the failures above leave the
  // target unwritten.
  if (!eng::io::makeWayForWrite(target, &why)) {
    eng::logError("data upgrade not saved: " + why);
    return ProfileUpgrade::Failed;
  }
  const eng::io::WriteResult w = eng::io::writeFileAtomic(target, eng::io::toXmlText(*file));
  if (!w.ok) {
    eng::logError("data upgrade not saved: " + w.error);
    return ProfileUpgrade::Failed;
  }
  return ProfileUpgrade::Refreshed;
}

// Loaded once, on the first call, and kept for the rest of the run, so the returned pointer stays
// usable between calls. A failed load is remembered as well: the error is logged once and later
// calls return null without trying again.
const std::string* ProfileFile::TableText() {
  static const std::optional<std::string> text = [] {
    auto t = eng::io::loadResourceText(kTableResource);
    if (!t) eng::logError(std::string("the shipped profile table ") + kTableResource + " is missing");
    return t;
  }();
  return text ? &*text : nullptr;
}

bool ProfileFile::LoadPlayer(bool english) {
  const std::string* table = TableText();
  // Without the table an empty view is passed, which only turns off the check of the items; the
  // profile can still be loaded.
  ProfileLoad got = LoadPlayer(eng::io::dataFolder(), english, table ? std::string_view(*table) : std::string_view());
  if (!got.profile) return false;
  // Replaced only after a successful load, so a failed one leaves the profile in memory as it was.
  MainMenuPlayerInfo::playerinfo = std::move(got.profile);
  return true;
}

bool ProfileFile::SavePlayer() {
  const RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
  if (!p) {
    eng::logError("profile not saved: no profile in memory");
    return false;
  }
  const std::string* table = TableText();
  // Loading can do without the table, but saving cannot, because Write builds the file from it.
  if (!table) {
    eng::logError("profile not saved: the shipped profile table is missing");
    return false;
  }
  return SavePlayer(eng::io::dataFolder(), *p, *table);
}

bool ProfileFile::MakeRoomForNewRole() { return MakeRoomForNewRole(eng::io::dataFolder()); }

ProfileUpgrade ProfileFile::ReWriteToLocal() {
  const std::string* table = TableText();
  // Clearing the preferences is handed over as a callback, so the overload with a folder does not
  // depend on the global preference store.
  return ReWriteToLocal(eng::io::dataFolder(), table ? std::string_view(*table) : std::string_view(), [] {
    if (eng::io::PrefStore* prefs = eng::io::PrefStore::instance())
      prefs->deleteAll();
    else
      eng::logError("data upgrade: no preference store to clear");
  });
}

// A missing resource and a damaged list both end in an empty vector with an error logged, so the
// caller has to cope with having no names.
std::vector<std::string> ProfileFile::InitNameList() {
  const auto text = eng::io::loadResourceText(kNameListResource);
  if (!text) {
    eng::logError(std::string("the shipped name list ") + kNameListResource + " is missing");
    return {};
  }
  return ParseNameList(*text);
}
