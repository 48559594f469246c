/*
 * Holds the shipped data tables to the structure and values the game relies on, then runs the
 * start-up check on them and on damaged copies. The profile table goes through ProfileFile::Parse
 * once per language where loaded values matter, and is read as raw XML where the loader would hide
 * a mistake. Small helpers turn pugixml nodes into vectors, so that one comparison covers count,
 * content and order. The creation test fills the process-wide playerinfo and clears it again,
 * while the damage test writes to copies in a scratch folder and leaves the assets alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "save/profile_test_support.h"
#include "save/shipped_tables.h"

using profiletest::shippedTable;

namespace {

// A missing resource is reported and then parsed as empty text, so the result can be null and
// callers assert it before use. The returned document owns the nodes: keep it alive as long as any
// xml_node taken from it.
std::unique_ptr<pugi::xml_document> resource(const char* name) {
  auto text = eng::io::loadResourceText(name);
  EXPECT_TRUE(text) << name;
  auto doc = eng::io::parseXml(text.value_or(""));
  EXPECT_TRUE(doc) << name;
  return doc;
}

// Stray text between elements is reported but still collected, so it also upsets the size checks
// of the callers. A null node, which child() gives for a name that is not there, yields an empty
// vector and fails those size checks instead of crashing.
std::vector<pugi::xml_node> elements(pugi::xml_node n) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : n.children()) {
    EXPECT_EQ(c.type(), pugi::node_element) << "non-element inside " << n.name();
    out.push_back(c);
  }
  return out;
}

// Names come in document order, so comparing with a fixed vector catches a moved attribute as well
// as a missing, extra or renamed one.
std::vector<std::string> attributeNames(pugi::xml_node n) {
  std::vector<std::string> out;
  for (pugi::xml_attribute a : n.attributes()) out.emplace_back(a.name());
  return out;
}

bool hasCjk(const std::string& s) {
  // The unsigned type matters: where plain char is signed, these bytes would be negative and never
  // reach 0xE3.
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xE9) return true;  // lead bytes of the CJK blocks in UTF-8
  return false;
}

TEST(TablesProfile, LoadsInBothLanguagesAndOffersATaskForEveryEventThatCounts) {
  const auto en = ProfileFile::Parse(shippedTable(), true);
  const auto zh = ProfileFile::Parse(shippedTable(), false);
  ASSERT_TRUE(en);
  ASSERT_TRUE(zh);
  std::set<TaskType> types;
  bool repeating = false, oneTime = false;
  int id = 1001;
  // Both lists come from the same table and differ in language alone, so one index finds the same
  // task in each.
  for (std::size_t i = 0; i < en->playertasklist->size(); ++i) {
    const Task& t = (*en->playertasklist)[i];
    const Task& c = (*zh->playertasklist)[i];
    // The expected id advances once per task, so a gap, a duplicate or a swap shows up: the third
    // task must be 1003.
    EXPECT_EQ(t.id, id++) << "task ids run from 1001 (their icons)";
    EXPECT_EQ(std::tie(t.count, t.compeleted, t.getreward, t.accept), std::make_tuple(0, false, false, true)) << t.id;
    EXPECT_GT(t.completecount, 0);
    EXPECT_GT(t.rewardgold, 0);
    EXPECT_GT(t.rewardxp, 0);
    EXPECT_FALSE(t.name.empty() || t.des.empty() || hasCjk(t.name) || hasCjk(t.des)) << t.id;
    EXPECT_TRUE(hasCjk(c.name) && hasCjk(c.des)) << t.id;
    EXPECT_NE(t.tasktype, TaskType::OpenSpeEquip) << "can never progress";
    EXPECT_NE(t.tasktype, TaskType::GetShoes) << "can never progress";
    // Collected over the whole list, because the check after the loop asks for at least one task
    // of each listed type, wherever it stands.
    types.insert(t.tasktype);
    (t.nextTaskid == 1 ? repeating : oneTime) = true;
  }
  for (TaskType t : {TaskType::Win, TaskType::HitBall, TaskType::WinChampionShip, TaskType::JumpHit,
                     TaskType::WeightBallSkill, TaskType::CloneSkill, TaskType::LowlySkill, TaskType::OpenBox,
                     TaskType::GetCloth, TaskType::GetAcc, TaskType::GetRacket})
    EXPECT_TRUE(types.count(t)) << enumName(t);
  EXPECT_TRUE(repeating);
  EXPECT_TRUE(oneTime);
  // A new role starts at the floor the loader holds attributes to, as a created role does.
  EXPECT_EQ(std::tie(en->maxendurance, en->endurance, en->technic, en->agility),
            std::make_tuple(ProfileFile::kMaxEnduranceStart, ProfileFile::kMaxEnduranceStart,
                            ProfileFile::kTechnicStart, ProfileFile::kAgilityStart));
  // Called for its effect: the created role is left in the process-wide playerinfo, which the next
  // line reads.
  MainMenuPlayerInfo::GetPlayerInfo("Ivy");
  const RoleInfoClass& created = *MainMenuPlayerInfo::playerinfo;
  EXPECT_EQ(std::tie(created.maxendurance, created.technic, created.agility),
            std::tie(en->maxendurance, en->technic, en->agility));
  // Comes after the last use of `created`, which refers into the object released here, and keeps
  // Ivy from leaking into later tests.
  MainMenuPlayerInfo::playerinfo.reset();
}

TEST(TablesProfile, CataloguesHoldTheIdsTheGameDrawsFromWithTextsInBothLanguages) {
  const auto en = ProfileFile::Parse(shippedTable(), true);
  const auto zh = ProfileFile::Parse(shippedTable(), false);
  ASSERT_TRUE(en && zh);
  // Ids must follow the position without gaps: with six skills they are 1001 to 1006. The minimum
  // size is checked separately, since an empty list would pass the loop.
  auto consecutive = [](const auto& list, std::size_t atLeast, const char* what) {
    EXPECT_GE(list.size(), atLeast) << what;
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].id, 1001 + int(i)) << what;
  };
  consecutive(*en->playerskilllist, 6, "skills");
  consecutive(*en->playerclothlist, 4, "clothes");
  consecutive(*en->playerracketlist, 5, "rackets");
  consecutive(*en->playerhairlist, 7, "hairs");
  for (std::size_t i = 0; i < en->playerskilllist->size(); ++i) {
    const Skill& s = (*en->playerskilllist)[i];
    EXPECT_FALSE(s.name.empty() || s.des.empty() || hasCjk(s.name)) << s.id;
    EXPECT_TRUE(hasCjk((*zh->playerskilllist)[i].name) && hasCjk((*zh->playerskilllist)[i].des)) << s.id;
  }
  // Goods are checked by name alone, unlike skills, whose descriptions are checked too.
  auto named = [&](const auto& enList, const auto& zhList) {
    for (std::size_t i = 0; i < enList.size(); ++i) {
      EXPECT_FALSE(enList[i].name.empty() || hasCjk(enList[i].name)) << enList[i].id;
      EXPECT_TRUE(hasCjk(zhList[i].name)) << zhList[i].id;
    }
  };
  named(*en->playerclothlist, *zh->playerclothlist);
  named(*en->playerracketlist, *zh->playerracketlist);
  named(*en->playerhairlist, *zh->playerhairlist);
  // Better goods cost more and give more; the bonuses stay small next to the attribute caps.
  auto rising = [](const auto& list, const char* what) {
    // Starts at 1 to compare each item with the one before. Price must strictly rise, while the
    // sum of the three bonuses may stay level: sums of 3, 3, 5 pass, but two equal prices fail.
    for (std::size_t i = 1; i < list.size(); ++i) {
      EXPECT_GT(list[i].price, list[i - 1].price) << what;
      EXPECT_GE(list[i].addend + list[i].addtech + list[i].addagi,
                list[i - 1].addend + list[i - 1].addtech + list[i - 1].addagi)
          << what;
    }
  };
  rising(*en->playerclothlist, "clothes");
  rising(*en->playerracketlist, "rackets");
  rising(*en->playerhairlist, "hairs");
  // The last item of each list is the dearest by the price order checked above, so this adds up
  // addend for the costliest cloth, racket and hair worn together.
  const int maxEnd =
      en->playerclothlist->back().addend + en->playerracketlist->back().addend + en->playerhairlist->back().addend;
  EXPECT_LE(maxEnd, 20);
}

TEST(TablesProfile, EachGoodsListStartsWithExactlyOneItemBoughtAndEquipped) {
  // Read the raw attributes: the loader would repair a table that got this wrong.
  const auto doc = eng::io::parseXml(shippedTable());
  ASSERT_TRUE(doc);
  const pugi::xml_node profile = doc->document_element().first_child();
  for (const char* list : {"Skills", "Clothes", "Rackets", "Hairs"}) {
    // Two counters are needed because `both` alone would miss a lone flag: one item with both
    // flags and another merely bought give both = 1 but either = 2, which fails.
    int both = 0, either = 0;
    for (pugi::xml_node item : elements(profile.child(list))) {
      // Just the exact text "true" counts. An absent attribute reads as an empty string and so as
      // false.
      const bool equip = std::strcmp(item.attribute("equip").value(), "true") == 0;
      const bool bought = std::strcmp(item.attribute("bought").value(), "true") == 0;
      both += equip && bought;
      either += equip || bought;
    }
    EXPECT_EQ(both, 1) << list;
    EXPECT_EQ(either, 1) << list;
  }
  const std::vector<std::string> order = {"name",     "maxendurance", "endurance", "technic",
                                          "agility",  "gold",         "xp",        "Trophy",
                                          "isplayer", "playtimes",    "replay",    "championShipsClassisnull"};
  EXPECT_EQ(attributeNames(profile), order);
}

TEST(TablesNames, EnoughDistinctTrimmedLatinNamesForTwoTournaments) {
  const std::vector<std::string> names = ProfileFile::InitNameList();
  EXPECT_GE(names.size(), 65u);
  // The set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& n : names) {
    // Must be fatal, since front() and back() below need a non-empty string.
    ASSERT_FALSE(n.empty());
    // A letter at both ends rules out surrounding blanks. The casts are required because isalpha
    // is undefined for negative char values.
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(n.front())) &&
                std::isalpha(static_cast<unsigned char>(n.back())))
        << n;
    for (unsigned char c : n) EXPECT_TRUE(std::isalpha(c) || c == ' ' || c == '-') << n;
  }
}

// Checks one role slot of the tournament, whether in a group, a fixture or a knockout match. A
// failed ASSERT here leaves this helper but not the calling test, so the remaining slots are still
// checked and entry.path() tells them apart.
void expectRoleEntry(pugi::xml_node entry) {
  const std::vector<std::string> scores = {"GroupScore", "EightKnockoutScore", "FourKnockoutScore", "TwoKnockoutScore",
                                           "FinalKnockoutScore"};
  const std::vector<std::string> info = {"guid", "name",   "maxendurance", "endurance", "technic",  "agility", "gold",
                                         "xp",   "Trophy", "isplayer",     "clothid",   "racketid", "hairid"};
  EXPECT_EQ(attributeNames(entry), scores) << entry.path();
  const auto children = elements(entry);
  // Guards the children[0] accesses below.
  ASSERT_EQ(children.size(), 1u) << entry.path();
  EXPECT_STREQ(children[0].name(), "RoleInfoClass");
  EXPECT_EQ(attributeNames(children[0]), info) << entry.path();
  const std::string guid = children[0].attribute("guid").value();
  EXPECT_TRUE(guid != "" && guid != "player") << "a placeholder must never read as the player";
}

TEST(TablesChampionShips, TheTemplateHoldsTheWholeTournamentStructure) {
  const auto doc = resource("Xml/ChampionShips");
  ASSERT_TRUE(doc);
  const pugi::xml_node root = doc->document_element();
  ASSERT_STREQ(root.name(), "ChampionShips");
  const pugi::xml_node t = root.first_child();
  // An empty root gives a null node, whose type is not node_element, so the test stops here.
  ASSERT_EQ(t.type(), pugi::node_element);
  const std::vector<std::string> attrs = {"ChampionShipsSchedule", "ChampionShipsState", "groupround", "levelrank"};
  EXPECT_EQ(attributeNames(t), attrs);

  const auto groups = elements(t.child("ChampionShipsGroupClasss"));
  ASSERT_EQ(groups.size(), 8u);
  for (pugi::xml_node g : groups) {
    const auto roles = elements(g.child("ChampionShipsRoleClasss"));
    ASSERT_EQ(roles.size(), 4u);
    for (pugi::xml_node r : roles) expectRoleEntry(r);
    const auto fixtures = elements(g.child("ChampionShipsMatchs"));
    // Four roles make 4 * 3 / 2 = 6 pairings, which agrees with six fixtures per group.
    ASSERT_EQ(fixtures.size(), 6u);
    for (pugi::xml_node f : fixtures) {
      const std::vector<std::string> fa = {"groupround", "roleAscore", "roleBscore"};
      EXPECT_EQ(attributeNames(f), fa);
      const auto sides = elements(f);
      ASSERT_EQ(sides.size(), 2u);
      for (pugi::xml_node r : sides) expectRoleEntry(r);
    }
  }

  const auto knockout = elements(t.child("ChampionShipsKnockoutClass"));
  ASSERT_EQ(knockout.size(), 4u);
  // List names and match counts in document order. Each round has half the matches of the one
  // before, and the 15 matches together hold 30 role slots.
  const std::pair<const char*, std::size_t> lists[] = {
      {"SixteentoEightMatchs", 8}, {"EighttoFour", 4}, {"FourToTwo", 2}, {"Finalmatch", 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(knockout[i].name(), lists[i].first);
    const auto matches = elements(knockout[i]);
    ASSERT_EQ(matches.size(), lists[i].second) << lists[i].first;
    for (pugi::xml_node m : matches) {
      const std::vector<std::string> ma = {"roleAScore", "roleBScore"};
      EXPECT_EQ(attributeNames(m), ma);
      const auto sides = elements(m);
      ASSERT_EQ(sides.size(), 2u);
      for (pugi::xml_node r : sides) expectRoleEntry(r);
    }
  }
  // The entry inside Finalmatch carries the element name FourToTwoMatch, so the name does not
  // follow that of its list.
  EXPECT_STREQ(knockout[3].first_child().name(), "FourToTwoMatch");
}

// ---- the start-up check

TEST(TablesCheck, TheShippedTablesPass) {
  EXPECT_EQ(ShippedTables::Check(eng::io::assetsFolder()), std::vector<std::string>{});
}

TEST(TablesCheck, EachMissingOrDamagedTableIsNamedWithItsFault) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* file;
    std::function<void(std::string&)> damage;  // the file's text; nullptr: the file is removed
    const char* says;
  };
  // The search resumes behind the inserted text. The gold replacement contains its own search
  // text, so resuming at the same spot would never end. The ASSERT stops a case whose text is no
  // longer in the table from passing as damage.
  auto replace = [](std::string from, std::string to) {  // every occurrence
    return [=](std::string& t) {
      std::size_t at = t.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      for (; at != std::string::npos; at = t.find(from, at + to.size())) t.replace(at, from.size(), to);
    };
  };
  // Replacing "Rackets>" or "Names>" changes the opening and the closing tag alike, so the file
  // stays well-formed and the fault reported is the wrong name, not broken XML.
  const Case cases[] = {
      {"profile table cut short", "RoleInfo.xml", [](std::string& t) { t.resize(t.size() / 2); }, "not well-formed"},
      {"profile table with a duplicated attribute", "RoleInfo.xml", replace("gold=\"150\"", "gold=\"150\" gold=\"9\""),
       "twice"},
      {"profile table without a list", "RoleInfo.xml", replace("Rackets>", "Bats>"), "Rackets"},
      {"profile table missing", "RoleInfo.xml", nullptr, "missing"},
      {"name list with another root", "Name.xml", replace("Names>", "List>"), "not Names"},
      {"name list without names", "Name.xml", [](std::string& t) { t = "<Names></Names>"; }, "no names"},
      {"name list missing", "Name.xml", nullptr, "missing"},
      {"tournament table of another kind", "ChampionShips.xml",
       [](std::string& t) { t = "<Tournament><T/></Tournament>"; }, "not ChampionShips"},
      {"tournament table with two roots", "ChampionShips.xml", [](std::string& t) { t += "<ChampionShips/>"; },
       "second document element"},
  };
  profiletest::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own copy, named by its index in the array, so damage does not add up from
    // case to case. The index comes from the address of c, which is why the loop must take c by
    // reference.
    const fs::path assets = folder.file(std::to_string(&c - cases));
    fs::copy(eng::io::assetsFolder(), assets, fs::copy_options::recursive);
    const fs::path damaged = assets / "Xml" / c.file;
    if (c.damage) {
      std::string text = *eng::io::readFile(damaged);
      c.damage(text);
      ASSERT_TRUE(eng::io::writeFileAtomic(damaged, text, {false, false}).ok);
    } else {
      fs::remove(damaged);
    }
    const std::vector<std::string> problems = ShippedTables::Check(assets);
    // One damaged file must give exactly one message, without follow-on complaints. It is fatal
    // because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.file), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
  }
}

}  // namespace
