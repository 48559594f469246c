/*
 * Turns a tournament into XML text and back, and stores it in the data folder. Writing fills the
 * parsed template, reads the result back through the checks used for loading, and only then goes
 * to the disk. Loading first reads the text into plain structs, checking ranges, ids and cross
 * references, and afterwards builds live objects, so the builder can index without further tests.
 * Matches name their roles by id, and the group entries are the one source of a role's data. The
 * player's entry is tied to the live profile when one is given.
 */
#include "championship/championship_file.h"

#include <array>
#include <cstring>
#include <map>

#include "championship/champion_ships_class.h"
#include "championship/champion_ships_role_class.h"
#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/io/paths.h"
#include "engine/io/xml_util.h"
#include "engine/scene/engine.h"
#include "save/profile_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGroups = 8, kRoles = 4, kFixtures = 6;
// Indexed by list number l, in step with kKnockoutLists. A tournament at stage value s uses the
// lists with l < s.
constexpr std::array<int, 4> kKnockoutSizes{8, 4, 2, 1};
constexpr std::array<const char*, 4> kKnockoutLists{"SixteentoEightMatchs", "EighttoFour", "FourToTwo", "Finalmatch"};
constexpr std::array<const char*, 5> kScoreNames{"GroupScore", "EightKnockoutScore", "FourKnockoutScore",
                                                 "TwoKnockoutScore", "FinalKnockoutScore"};

// ------------------------------------------------------------------ what the file holds

struct FileRole {
  // Same order as kScoreNames: 0 is the group points, 1 to 4 are the knockout games from the round
  // of sixteen to the final.
  std::array<int, 5> scores{};
  RoleInfoClass info;
  bool player = false;
};
// A match as the file gives it: guids holds the roles' ids, and at holds their positions in
// FileTournament::roles once they are found. Role index 3 of group index 2 becomes 2 * 4 + 3 = 11.
// A value of -1 means no entry was found, and readFile refuses a match left that way.
struct FileMatch {
  int groupround = 0;
  std::array<int, 2> scores{};
  std::array<std::string, 2> guids;
  std::array<int, 2> at{-1, -1};  // entry index g * 4 + j
};
struct FileTournament {
  ChampionShipsSchedule schedule = ChampionShipsSchedule::GroupMatch;
  ChampionShipsState state = ChampionShipsState::Ing;
  int groupround = 0;
  RoleRank rank = RoleRank::Rank1;
  std::array<FileRole, kGroups * kRoles> roles;
  // Flat like roles: fixture k of group g sits at g * 6 + k, so the last one is 7 * 6 + 5 = 47.
  std::array<FileMatch, kGroups * kFixtures> fixtures;
  std::array<std::vector<FileMatch>, 4> knockout;  // read up to the stage
  // Stays -1 until an entry with a player id is read; readFile accepts the file only if exactly
  // one is found.
  int playerAt = -1;
};

// An empty id counts as the player's, so a caller must first rule out an absent attribute, which
// also reads as an empty string.
bool isPlayerGuid(std::string_view g) { return g.empty() || g == "player"; }
// Digits and lower-case a to f only; an id with capitals is refused. Ids are later compared as
// plain text, so allowing one spelling per value is what makes the duplicate test reliable.
bool isComputerGuid(std::string_view g) {
  if (g.size() != 32) return false;
  for (char ch : g)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  return true;
}

// The element children of `node` in order (comments and text are not kept by the parser anyway).
std::vector<pugi::xml_node> elements(pugi::xml_node node) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : node.children())
    if (c.type() == pugi::node_element) out.push_back(c);
  return out;
}

// Keeps the first failure of a read. fail returns false so that a checker can return its result
// directly. Callers that carry on instead test error before their next step, and a later failure
// does not replace the first message, which is usually the cause of the rest.
struct Reader {
  std::string error;
  bool fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }
  // out is written only after all checks have passed, so a failed read leaves its former value in
  // place. Both bounds are themselves allowed values.
  bool integer(pugi::xml_node node, const char* attr, int lo, int hi, int& out, const std::string& where) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return fail(where + ": \"" + attr + "\" is missing");
    const auto v = eng::io::parseInt32(a.value());
    if (!v) return fail(where + ": \"" + attr + "\" is not a whole number: \"" + a.value() + "\"");
    if (*v < lo || *v > hi)
      return fail(where + ": \"" + attr + "\" is " + a.value() + ", outside " + std::to_string(lo) + ".." +
                  std::to_string(hi));
    out = *v;
    return true;
  }
  // A list element by name with exactly `count` element children.
  bool list(pugi::xml_node parent, const char* name, int count, std::vector<pugi::xml_node>& out,
            const std::string& where) {
    // pugixml answers child() on a null node with another null node, so an absent parent is
    // reported here as well.
    const pugi::xml_node l = parent.child(name);
    if (!l) return fail(where + ": " + name + " is missing");
    out = elements(l);
    if (static_cast<int>(out.size()) != count)
      return fail(where + ": " + name + " holds " + std::to_string(out.size()) + " elements, not " +
                  std::to_string(count));
    return true;
  }
};

// Knockout games are 0 to 2, group points at most 2 a round.
bool readRole(Reader& r, pugi::xml_node entry, FileRole& out, const std::string& where) {
  // Index 0 is the group score, allowed up to 3 rounds * 2 points = 6; the other four stop at 2
  // games.
  for (std::size_t i = 0; i < kScoreNames.size(); ++i)
    if (!r.integer(entry, kScoreNames[i], 0, i == 0 ? 6 : 2, out.scores[i], where)) return false;
  const pugi::xml_node info = entry.child("RoleInfoClass");
  if (!info) return r.fail(where + ": RoleInfoClass is missing");
  RoleInfoClass& p = out.info;
  // The id is settled before the rest because it decides the rules: the player may have an empty
  // name and equipment numbers from 0 up, while a computer role needs a name and numbers within
  // the drawn ranges.
  p.guid = info.attribute("guid").value();
  // pugixml gives an empty string for an absent attribute, and an empty id means the player.
  // Without this test a role that lost its id would be taken for the player.
  if (!info.attribute("guid")) return r.fail(where + ": \"guid\" is missing");
  out.player = isPlayerGuid(p.guid);
  if (!out.player && !isComputerGuid(p.guid))
    return r.fail(where + ": the id \"" + p.guid + "\" is neither the player's nor 32 hexadecimal digits");
  if (!info.attribute("name")) return r.fail(where + ": \"name\" is missing");
  p.name = info.attribute("name").value();
  if (!out.player && p.name.empty()) return r.fail(where + ": a computer role without a name");
  // A computer role wears what the draw gives it; the player's entry copies the profile, which
  // the profile file has checked already (and which may have nothing of a kind equipped).
  const int idLo = out.player ? 0 : 1001;
  const std::array<int, 3> idHi =
      out.player ? std::array<int, 3>{INT32_MAX, INT32_MAX, INT32_MAX} : std::array<int, 3>{1004, 1005, 1007};
  // Read as whole numbers and turned into floats below, so a value with a fraction is refused. The
  // upper limits lie one above the highest a draw can give: 160 against 159, 125 against 124 and
  // 120 against 119.
  int me = 0, en = 0, te = 0, ag = 0;
  if (!r.integer(info, "maxendurance", 0, 160, me, where) || !r.integer(info, "endurance", 0, 160, en, where) ||
      !r.integer(info, "technic", 0, 125, te, where) || !r.integer(info, "agility", 0, 120, ag, where) ||
      !r.integer(info, "gold", 0, INT32_MAX, p.gold, where) || !r.integer(info, "xp", 0, INT32_MAX, p.xp, where) ||
      !r.integer(info, "Trophy", 0, INT32_MAX, p.Trophy, where) ||
      !r.integer(info, "clothid", idLo, idHi[0], p.clothid, where) ||
      !r.integer(info, "racketid", idLo, idHi[1], p.racketid, where) ||
      !r.integer(info, "hairid", idLo, idHi[2], p.hairid, where))
    return false;
  p.maxendurance = static_cast<float>(me);
  // The stored endurance is only checked for its range and then dropped, so a role comes back
  // rested: a maximum of 45 with 12 left loads as 45.
  p.endurance = p.maxendurance;
  p.technic = static_cast<float>(te);
  p.agility = static_cast<float>(ag);
  // Only the exact text 1 sets the flag. Who the player is was already decided by the id and does
  // not depend on it.
  p.isplayer = std::strcmp(info.attribute("isplayer").value(), "1") == 0;
  return true;
}

// The guids of a match's two role entries.
bool readMatchRoles(Reader& r, pugi::xml_node match, FileMatch& out, const std::string& where) {
  // Only the ids are taken. The other attributes stored with a match's roles repeat the group
  // entry and are not looked at, so a difference between the copies has no effect.
  const std::vector<pugi::xml_node> sides = elements(match);
  if (sides.size() != 2) return r.fail(where + ": a match holds " + std::to_string(sides.size()) + " roles, not 2");
  for (std::size_t s = 0; s < 2; ++s) {
    const pugi::xml_node info = sides[s].child("RoleInfoClass");
    if (!info || !info.attribute("guid")) return r.fail(where + ": a role without its RoleInfoClass guid");
    out.guids[s] = info.attribute("guid").value();
  }
  return true;
}

// Fills t from the text while checking it from the outside in. Errors that make further reading
// pointless return at once; the others go into r, and the later loops run only while r.error is
// empty. t may be half filled when this returns false, so the caller must not build from it then.
bool readFile(std::string_view text, FileTournament& t, std::string& error) {
  Reader r;
  std::string why;
  const auto doc = eng::io::parseXml(text, &why);
  if (!doc) {
    error = "not well-formed XML: " + why;
    return false;
  }
  const pugi::xml_node root = doc->document_element();
  if (std::strcmp(root.name(), "ChampionShips") != 0) {
    error = std::string("the document element is \"") + root.name() + "\", not ChampionShips";
    return false;
  }
  // The tournament is whatever element comes first below the root; its own name is not checked.
  const pugi::xml_node top = root.first_child();
  if (!top || top.type() != pugi::node_element) {
    error = "the tournament element is missing";
    return false;
  }
  const auto schedule = parseEnum<ChampionShipsSchedule>(top.attribute("ChampionShipsSchedule").value());
  const auto state = parseEnum<ChampionShipsState>(top.attribute("ChampionShipsState").value());
  const auto rank = parseEnum<RoleRank>(top.attribute("levelrank").value());
  if (!schedule || !state || !rank) {
    error = "an unknown stage, state or rank";
    return false;
  }
  t.schedule = *schedule;
  t.state = *state;
  t.rank = *rank;
  if (!r.integer(top, "groupround", 1, 3, t.groupround, "the tournament")) {
    error = r.error;
    return false;
  }
  // This rule and the next tie the fields to each other: a knockout stage with groupround 2 is
  // refused, for example. They do not return, but the recorded error keeps the group loop from
  // starting.
  if (t.schedule != ChampionShipsSchedule::GroupMatch && t.groupround != 3)
    r.fail("the knockout has begun before group round 3");
  if (t.state == ChampionShipsState::Win && t.schedule != ChampionShipsSchedule::Final)
    r.fail("the tournament is won before the final");

  std::vector<pugi::xml_node> groups;
  r.list(top, "ChampionShipsGroupClasss", kGroups, groups, "the tournament");
  // Maps a computer role's id to its entry index across all groups, for the duplicate test and the
  // bracket. The player is left out and found through playerAt, because its id has two spellings.
  std::map<std::string, int, std::less<>> byGuid;
  // While error is empty, list has filled groups with exactly kGroups elements, which is what
  // makes the index below valid.
  for (int g = 0; r.error.empty() && g < kGroups; ++g) {
    const std::string where = "group " + std::to_string(g + 1);
    std::vector<pugi::xml_node> entries, matches;
    if (!r.list(groups[static_cast<std::size_t>(g)], "ChampionShipsRoleClasss", kRoles, entries, where) ||
        !r.list(groups[static_cast<std::size_t>(g)], "ChampionShipsMatchs", kFixtures, matches, where))
      break;
    for (int j = 0; j < kRoles; ++j) {
      const int at = g * kRoles + j;
      FileRole& fr = t.roles[static_cast<std::size_t>(at)];
      // The break leaves only the role loop; the recorded error then stops the fixture loop and
      // the group loop as well.
      if (!readRole(r, entries[static_cast<std::size_t>(j)], fr, where + " role " + std::to_string(j + 1))) break;
      if (fr.player) {
        if (t.playerAt >= 0) r.fail("two entries are the player's");
        t.playerAt = at;
      } else if (!byGuid.emplace(fr.info.guid, at).second) {
        // emplace refuses a key that is already present, so the second holder of an id ends up
        // here. A match names its roles by id alone and could not tell the two apart.
        r.fail("the id " + fr.info.guid + " is used twice");
      }
    }
    for (int k = 0; r.error.empty() && k < kFixtures; ++k) {
      const std::string fw = where + " fixture " + std::to_string(k + 1);
      FileMatch& m = t.fixtures[static_cast<std::size_t>(g * kFixtures + k)];
      const pugi::xml_node node = matches[static_cast<std::size_t>(k)];
      if (!r.integer(node, "groupround", 1, 3, m.groupround, fw) ||
          !r.integer(node, "roleAscore", 0, 2, m.scores[0], fw) ||
          !r.integer(node, "roleBscore", 0, 2, m.scores[1], fw) || !readMatchRoles(r, node, m, fw))
        break;
      // The fixture's roles are its own group's, just read.
      for (std::size_t s = 0; s < 2; ++s)
        for (int j = 0; j < kRoles; ++j) {
          // The player matches under either spelling, so an entry stored as "player" and a fixture
          // with an empty id still find each other.
          const FileRole& fr = t.roles[static_cast<std::size_t>(g * kRoles + j)];
          if (fr.player ? isPlayerGuid(m.guids[s]) : fr.info.guid == m.guids[s]) m.at[s] = g * kRoles + j;
        }
      // Catches an id that belongs to another group, which stays at -1, and a role set against
      // itself.
      if (m.at[0] < 0 || m.at[1] < 0 || m.at[0] == m.at[1]) r.fail(fw + ": its roles are not two of its group");
    }
  }
  if (r.error.empty() && t.playerAt < 0) r.fail("no entry is the player's");

  const pugi::xml_node knock = top.child("ChampionShipsKnockoutClass");
  if (r.error.empty() && !knock) r.fail("ChampionShipsKnockoutClass is missing");
  const std::vector<pugi::xml_node> lists = r.error.empty() ? elements(knock) : std::vector<pugi::xml_node>{};
  if (r.error.empty() && lists.size() != kKnockoutLists.size()) r.fail("the bracket does not hold its four lists");
  for (std::size_t l = 0; r.error.empty() && l < kKnockoutLists.size(); ++l) {
    if (std::strcmp(lists[l].name(), kKnockoutLists[l]) != 0) {
      r.fail(std::string("the bracket's list ") + std::to_string(l + 1) + " is not " + kKnockoutLists[l]);
      break;
    }
    std::vector<pugi::xml_node> ms = elements(lists[l]);
    // The count is checked for later stages too, although their matches are skipped below, so the
    // file keeps its full shape at any stage.
    if (static_cast<int>(ms.size()) != kKnockoutSizes[l]) {
      r.fail(std::string(kKnockoutLists[l]) + " does not hold " + std::to_string(kKnockoutSizes[l]) + " matches");
      break;
    }
    if (l == 3 && std::strcmp(ms[0].name(), "FourToTwoMatch") != 0) {
      r.fail("the final's match is not FourToTwoMatch");
      break;
    }
    // Only the stages up to the current one are read; later ones hold the template's placeholders.
    if (static_cast<int>(t.schedule) < static_cast<int>(l) + 1) continue;
    // With a stage value of 2 this loop runs for l = 0 and l = 1; for l = 2 the test above is 2 <
    // 3 and skips the list.
    for (std::size_t i = 0; r.error.empty() && i < ms.size(); ++i) {
      const std::string mw = std::string(kKnockoutLists[l]) + " match " + std::to_string(i + 1);
      FileMatch m;
      // Knockout matches spell these attributes with a capital S, fixtures with a small one. XML
      // names are case-sensitive, so reader and writer must keep each spelling where it is.
      if (!r.integer(ms[i], "roleAScore", 0, 2, m.scores[0], mw) ||
          !r.integer(ms[i], "roleBScore", 0, 2, m.scores[1], mw) || !readMatchRoles(r, ms[i], m, mw))
        break;
      for (std::size_t s = 0; s < 2; ++s) {
        // A bracket match can join roles of different groups, so ids are looked up over all
        // entries, unlike in the fixtures. playerAt is set by now, because this loop runs only if
        // no error was recorded.
        if (isPlayerGuid(m.guids[s])) {
          m.at[s] = t.playerAt;
        } else if (auto it = byGuid.find(m.guids[s]); it != byGuid.end()) {
          m.at[s] = it->second;
        }
      }
      if (m.at[0] < 0 || m.at[1] < 0 || m.at[0] == m.at[1]) r.fail(mw + ": its roles are not two entries");
      t.knockout[l].push_back(m);
    }
  }
  error = r.error;
  return error.empty();
}

// ------------------------------------------------------------------ building from the file

std::shared_ptr<ChampionShipsClass> build(const FileTournament& t, std::shared_ptr<RoleInfoClass> player,
                                          std::vector<std::string>& namelist, eng::Random& random) {
  // t must have passed readFile: the at values are used as indexes without a test, and a -1 would
  // point far outside the array. The entries that Skeleton returns are filled in place, so each
  // must exist and have a profile.
  auto c = ChampionShipsClass::Skeleton(t.rank, namelist, random);
  c->championShipsSchedule = t.schedule;
  c->championshipstate = t.state;
  c->groupround = t.groupround;
  std::array<std::shared_ptr<ChampionShipsRoleClass>, kGroups * kRoles> entries;
  for (int g = 0; g < kGroups; ++g) {
    ChampionShipsGroupClass& group = *c->championShipsGroupClass[static_cast<std::size_t>(g)];
    for (int j = 0; j < kRoles; ++j) {
      const int at = g * kRoles + j;
      const FileRole& fr = t.roles[static_cast<std::size_t>(at)];
      auto& e = group.roles[static_cast<std::size_t>(j)];
      e->GroupScore = fr.scores[0];
      e->EightKnockoutScore = fr.scores[1];
      e->FourKnockoutScore = fr.scores[2];
      e->TwoKnockoutScore = fr.scores[3];
      e->FinalKnockoutScore = fr.scores[4];
      // Refers to the profile the entry came with. The copying has to be finished before the
      // pointer is swapped for the player below, or the file's values would overwrite the live
      // profile.
      RoleInfoClass& info = *e->roleinfo;
      info.guid = fr.info.guid;
      info.name = fr.info.name;
      info.maxendurance = fr.info.maxendurance;
      info.endurance = fr.info.endurance;
      info.technic = fr.info.technic;
      info.agility = fr.info.agility;
      info.gold = fr.info.gold;
      info.xp = fr.info.xp;
      info.Trophy = fr.info.Trophy;
      info.isplayer = fr.info.isplayer;
      info.clothid = fr.info.clothid;
      info.racketid = fr.info.racketid;
      info.hairid = fr.info.hairid;
      if (fr.player) {
        // With a null player the copy from the file stays, so the entry still has a profile.
        if (player) e->roleinfo = player;
        c->championshipplayer = e;
      }
      // Fixtures and bracket matches take their roles from this array and so share the group's own
      // objects: a score changed through a match also shows in the group.
      entries[static_cast<std::size_t>(at)] = e;
    }
    for (int k = 0; k < kFixtures; ++k) {
      const FileMatch& m = t.fixtures[static_cast<std::size_t>(g * kFixtures + k)];
      group.champMatch[static_cast<std::size_t>(k)] = ChampionShipsMatch(
          m.groupround, entries[static_cast<std::size_t>(m.at[0])], entries[static_cast<std::size_t>(m.at[1])]);
    }
  }
  c->championShipsKnockoutClass = std::make_unique<ChampionShipsKnockoutClass>();
  ChampionShipsKnockoutClass& k = *c->championShipsKnockoutClass;
  // Three lists and one pointer, so l = 3 is handled apart and goes to finalmatch. knockout[l] is
  // empty for a stage not yet reached, which leaves its list empty or finalmatch null.
  std::array<std::vector<ChampionShipsMatch>*, 3> lists{&k.SixteentoEight, &k.EighttoFour, &k.FourToTwo};
  for (std::size_t l = 0; l < 4; ++l)
    for (const FileMatch& m : t.knockout[l]) {
      ChampionShipsMatch match(0, entries[static_cast<std::size_t>(m.at[0])],
                               entries[static_cast<std::size_t>(m.at[1])]);
      match.roleAscore = m.scores[0];
      match.roleBscore = m.scores[1];
      if (l < 3)
        lists[l]->push_back(std::move(match));
      else
        k.finalmatch = std::make_unique<ChampionShipsMatch>(std::move(match));
    }
  return c;
}

// A running tournament must hold the player's match of its stage.
bool playable(ChampionShipsClass& c, std::string& error) {
  // A finished tournament has nothing left to play, so the player's match is demanded only of a
  // running one.
  if (c.finished() || c.ReturnPlayerChampionMatch()) return true;
  error = "the tournament runs but holds no match of the player in its stage";
  return false;
}

// ------------------------------------------------------------------ writing

void writeEntry(pugi::xml_node node, const ChampionShipsRoleClass& e, bool player) {
  // Writes one entry over the template's values. The five score names must agree with kScoreNames,
  // or the read-back in Write turns the text down.
  eng::io::setAttr(node, "GroupScore", std::to_string(e.GroupScore));
  eng::io::setAttr(node, "EightKnockoutScore", std::to_string(e.EightKnockoutScore));
  eng::io::setAttr(node, "FourKnockoutScore", std::to_string(e.FourKnockoutScore));
  eng::io::setAttr(node, "TwoKnockoutScore", std::to_string(e.TwoKnockoutScore));
  eng::io::setAttr(node, "FinalKnockoutScore", std::to_string(e.FinalKnockoutScore));
  pugi::xml_node info = node.child("RoleInfoClass");
  // A template entry may lack this child. It is added, because attributes set on a null node would
  // be lost.
  if (!info) info = node.append_child("RoleInfoClass");
  const RoleInfoClass& p = *e.roleinfo;
  // The player is found again by "player" or an empty id, whatever else the profile's id holds.
  eng::io::setAttr(info, "guid", player && !isPlayerGuid(p.guid) ? std::string("player") : p.guid);
  eng::io::setAttr(info, "name", p.name);
  eng::io::setAttr(info, "maxendurance", eng::io::formatFloat(p.maxendurance));
  // Spent endurance is not saved: the maximum goes into both attributes, matching readRole, which
  // restores the role to its maximum anyway.
  eng::io::setAttr(info, "endurance", eng::io::formatFloat(p.maxendurance));
  eng::io::setAttr(info, "technic", eng::io::formatFloat(p.technic));
  eng::io::setAttr(info, "agility", eng::io::formatFloat(p.agility));
  eng::io::setAttr(info, "gold", std::to_string(p.gold));
  eng::io::setAttr(info, "xp", std::to_string(p.xp));
  eng::io::setAttr(info, "Trophy", std::to_string(p.Trophy));
  // Taken from the caller's flag rather than from p.isplayer, so that it agrees with the id
  // written above.
  eng::io::setAttr(info, "isplayer", player ? "1" : "0");
  eng::io::setAttr(info, "clothid", std::to_string(p.clothid));
  eng::io::setAttr(info, "racketid", std::to_string(p.racketid));
  eng::io::setAttr(info, "hairid", std::to_string(p.hairid));
}

// Writes both roles of a match in full, repeating what the group entry holds, though the reader
// uses only their ids. The order of the two elements matters: the first is roleA, the second
// roleB.
bool writeMatchRoles(pugi::xml_node node, const ChampionShipsMatch& m, const ChampionShipsClass& c) {
  const std::vector<pugi::xml_node> sides = elements(node);
  // The pointers are tested before they are dereferenced below, and nothing has been written into
  // the node's roles when this gives false.
  if (sides.size() != 2 || !m.roleA || !m.roleB) return false;
  writeEntry(sides[0], *m.roleA, c.IsPlayer(m.roleA.get()));
  writeEntry(sides[1], *m.roleB, c.IsPlayer(m.roleB.get()));
  return true;
}

// XMLmatchroleSet: one knockout match into `xe`.
bool XMLmatchroleSet(pugi::xml_node xe, const ChampionShipsMatch& m, const ChampionShipsClass& c) {
  eng::io::setAttr(xe, "roleAScore", std::to_string(m.roleAscore));
  eng::io::setAttr(xe, "roleBScore", std::to_string(m.roleBscore));
  return writeMatchRoles(xe, m, c);
}

}  // namespace

// Gives the full text, or nullopt with the reason in error if the caller passed one; the disk is
// not touched. Template elements are filled in place and none are added for groups or matches, so
// the template's counts must agree with the tournament's.
std::optional<std::string> ChampionshipFile::Write(const ChampionShipsClass& c, std::string_view templateText,
                                                   std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto doc = eng::io::parseXml(templateText);
  if (!doc) return fail("the tournament template is not well-formed XML");
  // pugi::xml_node is a handle, so the document is changed through it even though top is const.
  const pugi::xml_node top = doc->document_element().first_child();
  if (!top || top.type() != pugi::node_element) return fail("the tournament template has no tournament element");
  if (c.championShipsGroupClass.size() != kGroups) return fail("the tournament does not hold eight groups");
  eng::io::setAttr(top, "ChampionShipsSchedule", std::string(enumName(c.championShipsSchedule)));
  eng::io::setAttr(top, "ChampionShipsState", std::string(enumName(c.championshipstate)));
  eng::io::setAttr(top, "groupround", std::to_string(c.groupround));
  eng::io::setAttr(top, "levelrank", std::string(enumName(c.levelrank)));
  const std::vector<pugi::xml_node> groups = elements(top.child("ChampionShipsGroupClasss"));
  if (groups.size() != kGroups) return fail("the tournament template does not hold eight groups");
  for (std::size_t g = 0; g < kGroups; ++g) {
    const ChampionShipsGroupClass& group = *c.championShipsGroupClass[g];
    const std::vector<pugi::xml_node> entries = elements(groups[g].child("ChampionShipsRoleClasss"));
    const std::vector<pugi::xml_node> fixtures = elements(groups[g].child("ChampionShipsMatchs"));
    // Both sides are counted before the loops below walk template and tournament with the same
    // index.
    if (entries.size() != kRoles || fixtures.size() != kFixtures || group.roles.size() != kRoles ||
        group.champMatch.size() != kFixtures)
      return fail("group " + std::to_string(g + 1) + " of the template or the tournament is incomplete");
    for (std::size_t j = 0; j < kRoles; ++j) writeEntry(entries[j], *group.roles[j], c.IsPlayer(group.roles[j].get()));
    for (std::size_t k = 0; k < kFixtures; ++k) {
      const ChampionShipsMatch& m = group.champMatch[k];
      eng::io::setAttr(fixtures[k], "groupround", std::to_string(m.groupround));
      eng::io::setAttr(fixtures[k], "roleAscore", std::to_string(m.roleAscore));
      eng::io::setAttr(fixtures[k], "roleBscore", std::to_string(m.roleBscore));
      if (!writeMatchRoles(fixtures[k], m, c)) return fail("a fixture of the template or the tournament is incomplete");
    }
  }
  const std::vector<pugi::xml_node> lists = elements(top.child("ChampionShipsKnockoutClass"));
  if (lists.size() != 4) return fail("the tournament template's bracket is incomplete");
  const ChampionShipsKnockoutClass* k = c.championShipsKnockoutClass.get();
  const int stage = static_cast<int>(c.championShipsSchedule);
  // In the group stage the bracket may be null; from here on k is used only behind a stage test.
  if (stage > 0 && !k) return fail("the knockout has begun without a bracket");
  // Pairs matches with template elements by position. Differing counts give false, for example
  // seven matches against eight elements, since otherwise a placeholder would stay in a stage that
  // readFile does read.
  auto writeList = [&](std::size_t l, const std::vector<ChampionShipsMatch>& ms) {
    const std::vector<pugi::xml_node> nodes = elements(lists[l]);
    if (nodes.size() != ms.size()) return false;
    for (std::size_t i = 0; i < ms.size(); ++i)
      if (!XMLmatchroleSet(nodes[i], ms[i], c)) return false;
    return true;
  };
  // The tests add up: stage value 3 writes the first three lists and leaves the final's
  // placeholder alone. readFile makes the same split when it skips later lists.
  if (stage >= 1 && !writeList(0, k->SixteentoEight)) return fail("the round of sixteen cannot be written");
  if (stage >= 2 && !writeList(1, k->EighttoFour)) return fail("the quarter-finals cannot be written");
  if (stage >= 3 && !writeList(2, k->FourToTwo)) return fail("the semi-finals cannot be written");
  if (stage >= 4) {
    const pugi::xml_node f = lists[3].child("FourToTwoMatch");
    if (!k->finalmatch || !f || !XMLmatchroleSet(f, *k->finalmatch, c)) return fail("the final cannot be written");
  }
  std::string text = eng::io::toXmlText(*doc);
  std::string why;
  // The text has to pass the loader's own checks before anyone can store it. A group score of 7,
  // for example, is over the limit of 6 and fails here, while the file already on disk is still
  // untouched.
  if (!Check(text, &why)) return fail("the written tournament would not load again: " + why);
  return text;
}

// Tests the text alone and throws the structs away, so it needs neither a profile nor a name list.
// Whether a running tournament holds a match for the player is tested in Parse, after building.
bool ChampionshipFile::Check(std::string_view text, std::string* error) {
  FileTournament t;
  std::string why;
  const bool ok = readFile(text, t, why);
  if (!ok && error) *error = why;
  return ok;
}

std::shared_ptr<ChampionShipsClass> ChampionshipFile::Parse(std::string_view text,
                                                            std::shared_ptr<RoleInfoClass> player,
                                                            std::vector<std::string>& namelist, eng::Random& random,
                                                            std::string* error) {
  FileTournament t;
  std::string why;
  if (!readFile(text, t, why)) {
    if (error) *error = why;
    return nullptr;
  }
  // Building works on a copy of the name list, which is handed back only on success. A rejected
  // file therefore costs the caller no names, although numbers already drawn from random are not
  // given back.
  std::vector<std::string> names = namelist;
  auto c = build(t, std::move(player), names, random);
  if (!playable(*c, why)) {
    if (error) *error = why;
    return nullptr;
  }
  namelist = std::move(names);
  return c;
}

bool ChampionshipFile::Save(const fs::path& folder, const ChampionShipsClass& c, std::string_view templateText,
                            eng::io::WriteOptions opts) {
  // With an empty folder the path below would be the bare file name, which resolves against the
  // current working directory.
  if (folder.empty()) {
    eng::logError("tournament not saved: no data folder");
    return false;
  }
  std::string why;
  // The text is made and checked before anything happens to the target, so a tournament that
  // cannot be written leaves the stored file as it was.
  const auto text = Write(c, templateText, &why);
  if (!text) {
    eng::logError("tournament not saved: " + why);
    return false;
  }
  const fs::path target = folder / kFileName;
  if (!eng::io::makeWayForWrite(target, &why)) {
    eng::logError("tournament not saved: " + why);
    return false;
  }
  const eng::io::WriteResult w = eng::io::writeFileAtomic(target, *text, opts);
  if (!w.ok) {
    eng::logError("tournament not saved: " + w.error);
    return false;
  }
  return true;
}

TournamentLoad ChampionshipFile::Load(const fs::path& folder, std::shared_ptr<RoleInfoClass> player,
                                      std::vector<std::string>& namelist, eng::Random& random) {
  TournamentLoad out;
  if (folder.empty()) {
    eng::logError("tournament not loaded: no data folder");
    return out;
  }
  const fs::path target = folder / kFileName;
  std::shared_ptr<ChampionShipsClass> got;
  // Called with a candidate's bytes; the result tells loadWithRecovery whether to accept them.
  // player is copied into Parse, not moved, so a further call would still have it, and Parse
  // leaves namelist alone when it rejects.
  const eng::io::LoadOutcome o = eng::io::loadWithRecovery(target, [&](const std::string& bytes) {
    std::string why;
    got = Parse(bytes, player, namelist, random, &why);
    if (!got) eng::logError("tournament " + target.string() + " rejected: " + why);
    return got != nullptr;
  });
  out.source = o.source;
  out.setAside = o.setAsidePaths;
  out.unreadable = o.unreadablePaths;
  // Handed over only when a source was accepted; otherwise out.tournament stays null, which is how
  // the caller sees the failure.
  if (o.source != eng::io::LoadSource::None) out.tournament = std::move(got);
  return out;
}

const std::string* ChampionshipFile::TemplateText() {
  // A function-local static is initialised once, on the first call, so the returned pointer stays
  // valid and later saves do not load the resource again. A failure is remembered too: it is
  // logged once here, and all further calls return null.
  static const std::optional<std::string> text = [] {
    auto t = eng::io::loadResourceText(kTemplateResource);
    if (!t) eng::logError(std::string("the shipped tournament template ") + kTemplateResource + " is missing");
    return t;
  }();
  return text ? &*text : nullptr;
}

bool ChampionshipFile::SaveChampionShips() {
  const ChampionShipsClass* c = ChampionShipsClass::nowChampionShip.get();
  if (!c) {
    eng::logWarning("the profile says a tournament runs, but none is in memory; no tournament file written");
    // Nothing to save counts as success, so the caller does not treat it as a failed write. A
    // tournament file already on disk is left as it is.
    return true;
  }
  const std::string* tpl = TemplateText();
  if (!tpl) {
    eng::logError("tournament not saved: the shipped template is missing");
    return false;
  }
  return Save(eng::io::dataFolder(), *c, *tpl);
}

bool ChampionshipFile::LoadChampionShips(std::vector<std::string>& namelist) {
  // Stands in for the engine's generator when no engine is running, since building draws from a
  // generator before the file's values replace the entries.
  eng::Random fallback;
  eng::Engine* e = eng::Engine::current();
  TournamentLoad got =
      Load(eng::io::dataFolder(), MainMenuPlayerInfo::playerinfo, namelist, e ? e->random() : fallback);
  if (got.tournament) {
    ChampionShipsClass::SetNow(std::move(got.tournament));
    return true;
  }
  eng::logError("the profile says a tournament runs, but no copy of its file loads; the profile goes on without one");
  // Memory is cleared first so that no earlier tournament stays current after a failed load.
  ChampionShipsClass::ClearNow();
  // The profile is marked and saved at once, so that its stored state agrees with the empty
  // memory. Without a loaded profile there is nothing to mark, and only the clearing takes place.
  if (const auto& p = MainMenuPlayerInfo::playerinfo) {
    p->championShipsClassisnull = true;
    ProfileFile::SavePlayer();
  }
  return false;
}
