/*
 * Checks how the player's profile is saved, loaded, repaired, recovered and upgraded, and how the
 * name list is read. Most tests start from one played profile, write it together with an XML table
 * that supplies texts and the set of items, damage or change the XML, and load it again. Flaws in
 * structure or number format reject a file, while values that are readable but out of range are
 * repaired with a warning. Rejected files are set aside and the backup takes over. Log sink, data
 * folder and live profile are shared by the process, so tests have to put back what they replace.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/io/pref_store.h"
#include "save/profile_test_support.h"

using profiletest::editedTable;
using profiletest::freshProfile;
using profiletest::GlobalsGuard;
using profiletest::shippedTable;
using profiletest::TempFolder;

namespace fs = std::filesystem;

namespace {

// Looks for the id among the direct children of the named list. An id that isn't there gives an
// empty pugixml node, on which setting an attribute does nothing, so a wrong id in a test would
// leave the document unedited without an error.
pugi::xml_node itemWithId(pugi::xml_node profile, const char* list, int id) {
  return profile.child(list).find_child_by_attribute("id", std::to_string(id).c_str());
}

// A profile with progress in every part that the file stores.
RoleInfoClass playedProfile() {
  // The values stay inside the loader's limits, so that loading repairs nothing and logs no
  // warning. Tests rely on this twice: they compare a loaded profile with this one for equality,
  // and they put any warning down to their own edit.
  RoleInfoClass p = freshProfile();
  // Quotes, angle brackets, an ampersand and a non-ASCII letter: the name comes back equal only if
  // it is escaped and encoded properly.
  p.name = "Quinn <&\"> 林";
  p.maxendurance = 52;
  // Equal to the maximum because saving writes stamina in full; a lower value wouldn't compare
  // equal after a load.
  p.endurance = 52;
  p.technic = 41;
  p.agility = 44;
  p.gold = 1234;
  p.xp = 56;
  p.Trophy = 321;
  p.playtimes = 4;
  p.replay = true;
  p.championShipsClassisnull = false;
  Task& win = (*p.playertasklist)[0];
  // 1 of 6 lies between zero and the target, so clamping leaves it alone and a lost count would
  // show.
  win.count = 1;
  win.completecount = 6;
  win.rewardgold = 200;
  win.rewardxp = 40;
  (*p.playertasklist)[2].compeleted = true;
  (*p.playertasklist)[2].count = (*p.playertasklist)[2].completecount;
  (*p.playertasklist)[2].getreward = true;
  auto& clothes = *p.playerclothlist;
  // The starter cloth comes off before another goes on, since a load leaves just one cloth
  // equipped.
  clothes[0].equip = false;
  clothes[2].bought = clothes[2].equip = true;
  // Kept in step by hand: the id isn't among the saved profile attributes, and a load derives it
  // from the equipped cloth.
  p.clothid = clothes[2].id;
  (*p.playerskilllist)[4].bought = true;
  return p;
}

TEST(ProfileRoundTrip, ASavedProfileLoadsBackEqual) {
  TempFolder folder;
  const RoleInfoClass played = playedProfile();
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), played, shippedTable()));
  const ProfileLoad got = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(got.profile);
  EXPECT_EQ(got.source, eng::io::LoadSource::Main);
  EXPECT_EQ(*got.profile, played);
}

TEST(ProfileRoundTrip, SavingWritesStaminaInFullAndThePlayerFlag) {
  RoleInfoClass p = playedProfile();
  p.endurance = 3;         // a tired role mid-match
  p.maxendurance = 52.6f;  // a fraction must not make the file unreadable
  p.isplayer = false;
  p.guid = "player";
  const auto text = ProfileFile::Write(p, shippedTable());
  ASSERT_TRUE(text);
  const auto doc = eng::io::parseXml(*text);
  const pugi::xml_node profile = doc->document_element().first_child();
  // 52.6 is rounded to 53, and the same 53 is written as the current stamina in place of the 3 set
  // above.
  EXPECT_STREQ(profile.attribute("maxendurance").value(), "53");
  EXPECT_STREQ(profile.attribute("endurance").value(), "53");
  EXPECT_STREQ(profile.attribute("isplayer").value(), "1");
  const auto back = ProfileFile::Parse(*text, true);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->isplayer);
  // The guid isn't written to the file, so "player" is gone after parsing, and isplayer is true
  // although it was false in memory.
  EXPECT_EQ(back->guid, "");
  EXPECT_EQ(back->endurance, 53);

  // Profile attributes keep the table's order.
  std::vector<std::string> names;
  for (pugi::xml_attribute a : profile.attributes()) names.push_back(a.name());
  const std::vector<std::string> expected = {"name",     "maxendurance", "endurance", "technic",
                                             "agility",  "gold",         "xp",        "Trophy",
                                             "isplayer", "playtimes",    "replay",    "championShipsClassisnull"};
  EXPECT_EQ(names, expected);
}

TEST(ProfileRoundTrip, TextsComeFromTheTableInTheLanguageOfTheLoad) {
  TempFolder folder;
  RoleInfoClass english = freshProfile(true);
  (*english.playertasklist)[0].name = "edited in memory";
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), english, shippedTable()));
  // The second argument picks the language, true for English and false for Chinese. The file was
  // saved from an English profile, so it must carry both sets of texts for this load to find the
  // Chinese ones.
  const ProfileLoad chinese = ProfileFile::LoadPlayer(folder.path(), false);
  ASSERT_TRUE(chinese.profile);
  const auto table = eng::io::parseXml(shippedTable());
  const pugi::xml_node tp = table->document_element().first_child();
  const Task& t = (*chinese.profile->playertasklist)[0];
  // Matches the table, so neither the English wording nor the name edited in memory was saved as
  // the task's Chinese name.
  EXPECT_EQ(t.name, itemWithId(tp, "Tasks", t.id).attribute("name").value());
  EXPECT_EQ(t.des, itemWithId(tp, "Tasks", t.id).attribute("des").value());
  const Skill& s = (*chinese.profile->playerskilllist)[0];
  EXPECT_EQ(s.name, itemWithId(tp, "Skills", s.id).attribute("name").value());
  EXPECT_EQ(s.des, itemWithId(tp, "Skills", s.id).attribute("des").value());
  EXPECT_EQ((*chinese.profile->playerhairlist)[0].name, itemWithId(tp, "Hairs", 1001).attribute("name").value());
  EXPECT_NE(t.name, (*english.playertasklist)[1].name);
}

TEST(ProfileRoundTrip, ANewTableTaskAppearsWithItsDefaultsAtTheFirstSaveAndATaskTheTableDroppedGoes) {
  TempFolder folder;
  RoleInfoClass old = playedProfile();
  Task gone = old.playertasklist->front();
  gone.id = 1900;  // a task an older build had
  old.playertasklist->push_back(gone);
  // The new task is a copy of the first one with another id, English name and target, added at the
  // end of the list.
  const std::string newTable = editedTable(shippedTable(), [](pugi::xml_node profile) {
    pugi::xml_node t = profile.child("Tasks").append_copy(profile.child("Tasks").first_child());
    t.attribute("id").set_value("1999");
    t.attribute("ename").set_value("Brand new");
    t.attribute("completecount").set_value("7");
  });
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), old, shippedTable()));
  auto before = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(before.profile);
  auto has = [](const RoleInfoClass& p, int id) {
    for (const Task& t : *p.playertasklist)
      if (t.id == id) return true;
    return false;
  };
  // Loading without a table reads the file alone. The old table had no task 1999 and saving
  // dropped 1900, so neither is there yet.
  EXPECT_FALSE(has(*before.profile, 1999));
  EXPECT_FALSE(has(*before.profile, 1900));

  // Saving is the step that merges: the table decides which tasks exist, and the profile supplies
  // the progress of those it already has.
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), *before.profile, newTable));
  auto after = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(after.profile);
  // The last entry, because the saved list follows the table's order and the new task was added at
  // its end.
  const Task& added = after.profile->playertasklist->back();
  EXPECT_EQ(added.id, 1999);
  EXPECT_EQ(added.name, "Brand new");
  // Nothing was recorded for this task, so it starts at 0 of 7, not with the progress of the task
  // it was copied from.
  EXPECT_EQ(std::tie(added.count, added.completecount, added.compeleted), std::make_tuple(0, 7, false));
  EXPECT_EQ(after.profile->gold, old.gold);
  EXPECT_EQ((*after.profile->playertasklist)[0], (*old.playertasklist)[0]);
}

// ---- strict loading

std::string fileWith(const std::function<void(pugi::xml_node)>& edit) {
  // Starts from a complete, valid file and applies one edit, so the result of a load can be put
  // down to that edit. The written text is used without a check, so Write has to succeed for this
  // profile and table.
  return editedTable(*ProfileFile::Write(playedProfile(), shippedTable()), edit);
}

TEST(ProfileStrictLoad, DamagedProfilesAreRejectedWithAReason) {
  struct Case {
    const char* what;
    std::function<void(pugi::xml_node)> edit;
  };
  // Numbers are read strictly: 2147483648 is one more than a 32-bit int can hold, and a plus sign
  // or a leading space is enough to reject the file. A task target must be at least 1, and
  // required attributes, lists and ids must be there. Repeated attributes, lists or profiles are
  // refused too, since picking one of them would hide the damage.
  const Case cases[] = {
      {"non-numeric gold", [](pugi::xml_node p) { p.attribute("gold").set_value("12a"); }},
      {"fractional technic", [](pugi::xml_node p) { p.attribute("technic").set_value("40.5"); }},
      {"gold beyond 32 bits", [](pugi::xml_node p) { p.attribute("gold").set_value("2147483648"); }},
      {"gold with a plus sign", [](pugi::xml_node p) { p.attribute("gold").set_value("+5"); }},
      {"gold with spaces", [](pugi::xml_node p) { p.attribute("gold").set_value(" 5"); }},
      {"missing Trophy", [](pugi::xml_node p) { p.remove_attribute("Trophy"); }},
      {"missing playtimes", [](pugi::xml_node p) { p.remove_attribute("playtimes"); }},
      {"missing list", [](pugi::xml_node p) { p.remove_child("Rackets"); }},
      {"text inside a list",
       [](pugi::xml_node p) { p.child("Skills").append_child(pugi::node_pcdata).set_value("x"); }},
      {"text before the profile",
       [](pugi::xml_node p) { p.parent().prepend_child(pugi::node_pcdata).set_value("stray"); }},
      {"task target 0",
       [](pugi::xml_node p) { p.child("Tasks").first_child().attribute("completecount").set_value("0"); }},
      {"task target negative",
       [](pugi::xml_node p) { p.child("Tasks").first_child().attribute("completecount").set_value("-3"); }},
      {"task without id", [](pugi::xml_node p) { p.child("Tasks").first_child().remove_attribute("id"); }},
      {"duplicate task id", [](pugi::xml_node p) { p.child("Tasks").append_copy(p.child("Tasks").first_child()); }},
      {"skill duration not a number",
       [](pugi::xml_node p) { p.child("Skills").first_child().attribute("duration").set_value("long"); }},
      {"cloth bonus missing", [](pugi::xml_node p) { p.child("Clothes").first_child().remove_attribute("addend"); }},
      {"empty goods list",
       [](pugi::xml_node p) {
         while (p.child("Hairs").first_child()) p.child("Hairs").remove_child(p.child("Hairs").first_child());
       }},
      // Not well-formed: the first value would win unnoticed.
      {"duplicated profile attribute", [](pugi::xml_node p) { p.append_attribute("gold").set_value("999999"); }},
      {"duplicated task attribute",
       [](pugi::xml_node p) { p.child("Tasks").first_child().append_attribute("count").set_value("2"); }},
      {"a second Tasks list", [](pugi::xml_node p) { p.append_copy(p.child("Tasks")); }},
      {"a second, empty Clothes list", [](pugi::xml_node p) { p.append_child("Clothes"); }},
      {"a second profile element", [](pugi::xml_node p) { p.parent().append_copy(p); }},
  };
  for (const Case& c : cases) {
    std::string why;
    // A refusal has to come with a reason; the string is new for every case, so an old reason
    // can't pass for this one.
    EXPECT_FALSE(ProfileFile::Parse(fileWith(c.edit), true, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // Here the document itself is wrong: nothing at all, plain text, a root without a profile,
  // another root, a profile without its contents, and a root that is never closed.
  const char* documents[] = {"",
                             "not xml",
                             "<RoleInfo/>",
                             "<Other><P/></Other>",
                             "<RoleInfo><P name='x'/></RoleInfo>",
                             "<?xml version='1.0'?><RoleInfo>"};
  for (const char* d : documents) EXPECT_FALSE(ProfileFile::Parse(d, true)) << d;
}

TEST(ProfileStrictLoad, TolerableFlawsAreRepaired) {
  struct Case {
    const char* what;
    std::function<void(pugi::xml_node)> edit;
    std::function<void(const RoleInfoClass&)> check;
    bool warns = true;  // a repair is logged; reading a flag by its rule is not
  };
  auto task = [](pugi::xml_node p, int id) { return itemWithId(p, "Tasks", id); };
  // For a missing task it reports the failure and returns OpenBox, which no case expects, so the
  // caller's comparison fails as well.
  auto taskType = [](const RoleInfoClass& r, int id) {
    for (const Task& t : *r.playertasklist)
      if (t.id == id) return t.tasktype;
    ADD_FAILURE() << "no task " << id;
    return TaskType::OpenBox;
  };
  // Out-of-range numbers move to the nearest limit: technic -99999 becomes kTechnicStart, agility
  // 121 becomes kAgilityCap, and negative gold, prices or rewards become 0. Flags are true only
  // for their exact spelling, so "True" and a missing flag read false without a warning. Bought
  // and equipped marks are put right so that each kind of item ends with one that is owned and
  // equipped.
  const Case cases[] = {
      {"\"True\" is not true", [](pugi::xml_node p) { p.attribute("replay").set_value("True"); },
       [](const RoleInfoClass& r) { EXPECT_FALSE(r.replay); }, false},
      {"missing boolean reads false", [](pugi::xml_node p) { p.remove_attribute("championShipsClassisnull"); },
       [](const RoleInfoClass& r) { EXPECT_FALSE(r.championShipsClassisnull); }, false},
      {"negative gold reads 0", [](pugi::xml_node p) { p.attribute("gold").set_value("-40"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.gold, 0); }},
      // Attributes outside what a new role and training can reach.
      {"technic far below the start reads as the start",
       [](pugi::xml_node p) { p.attribute("technic").set_value("-99999"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.technic, ProfileFile::kTechnicStart); }},
      {"maxendurance far above the cap reads as the cap",
       [](pugi::xml_node p) { p.attribute("maxendurance").set_value("2147483647"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.maxendurance, kMaxEnduranceCap); }},
      {"agility one above the cap reads as the cap", [](pugi::xml_node p) { p.attribute("agility").set_value("121"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.agility, kAgilityCap); }},
      {"stamina above its maximum reads as full", [](pugi::xml_node p) { p.attribute("endurance").set_value("9000"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.endurance, r.maxendurance); }},
      {"negative playtimes reads 0", [](pugi::xml_node p) { p.attribute("playtimes").set_value("-7"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.playtimes, 0); }},
      {"a negative task reward reads 0",
       [](pugi::xml_node p) { p.child("Tasks").first_child().attribute("rewardgold").set_value("-100000"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.playertasklist->front().rewardgold, 0); }},
      {"a negative price reads 0",
       [](pugi::xml_node p) { itemWithId(p, "Clothes", 1004).attribute("price").set_value("-99999"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.playerclothlist->back().price, 0); }},
      {"a bonus beyond its attribute's cap reads as the cap",
       [](pugi::xml_node p) { itemWithId(p, "Rackets", 1005).attribute("addtech").set_value("100000"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.playerracketlist->back().addtech, kTechnicCap); }},
      {"a negative bonus reads 0",
       [](pugi::xml_node p) { itemWithId(p, "Hairs", 1002).attribute("addagi").set_value("-5"); },
       [](const RoleInfoClass& r) { EXPECT_EQ((*r.playerhairlist)[1].addagi, 0); }},
      {"a negative skill duration reads 0",
       [](pugi::xml_node p) { itemWithId(p, "Skills", 1001).attribute("duration").set_value("-20"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.playerskilllist->front().duration, 0); }},
      // Any task type but the known names reads Win; the next save takes the table's again.
      {"unknown task type reads Win",
       [=](pugi::xml_node p) { task(p, 1002).attribute("tasktype").set_value("hitball"); },
       [=](const RoleInfoClass& r) { EXPECT_EQ(taskType(r, 1002), TaskType::Win); }},
      {"missing task type reads Win", [=](pugi::xml_node p) { task(p, 1004).remove_attribute("tasktype"); },
       [=](const RoleInfoClass& r) { EXPECT_EQ(taskType(r, 1004), TaskType::Win); }},
      {"count above the target is clamped",
       [](pugi::xml_node p) { p.child("Tasks").first_child().attribute("count").set_value("99"); },
       [](const RoleInfoClass& r) {
         // With a target of 6, the count of 99 comes back as 6.
         EXPECT_EQ(r.playertasklist->front().count, r.playertasklist->front().completecount);
       }},
      {"negative count is clamped",
       [](pugi::xml_node p) { p.child("Tasks").first_child().attribute("count").set_value("-2"); },
       [](const RoleInfoClass& r) { EXPECT_EQ(r.playertasklist->front().count, 0); }},
      {"two equipped cloths: the later one wins",
       [](pugi::xml_node p) {
         // Both cloths are bought as well, because an equipped item that isn't owned would be
         // dropped for that reason. What remains is a choice by list order, which 1004 wins as the
         // last one.
         for (int id : {1002, 1004}) {
           itemWithId(p, "Clothes", id).attribute("bought").set_value("true");
           itemWithId(p, "Clothes", id).attribute("equip").set_value("true");
         }
       },
       [](const RoleInfoClass& r) {
         EXPECT_EQ(r.clothid, 1004);
         int equipped = 0;
         for (const Cloth& c : *r.playerclothlist) equipped += c.equip;
         EXPECT_EQ(equipped, 1);
         EXPECT_TRUE(r.playerclothlist->back().equip);
       }},
      {"an unowned equipped racket is unequipped and the owned one equipped",
       [](pugi::xml_node p) {
         // The owned racket is off and one that isn't owned is on. Dropping 1003 leaves none
         // equipped, so the loader falls back to the owned 1001, and racketid has to follow.
         itemWithId(p, "Rackets", 1001).attribute("equip").set_value("false");
         itemWithId(p, "Rackets", 1003).attribute("equip").set_value("true");
       },
       [](const RoleInfoClass& r) {
         EXPECT_EQ(r.racketid, 1001);
         EXPECT_TRUE(r.playerracketlist->front().equip);
         EXPECT_FALSE((*r.playerracketlist)[2].equip);
       }},
      {"no skill equipped equips the first owned",
       [](pugi::xml_node p) { itemWithId(p, "Skills", 1001).attribute("equip").set_value("false"); },
       [](const RoleInfoClass& r) { EXPECT_TRUE(r.playerskilllist->front().equip); }},
      {"nothing bought gives the starter good",
       [](pugi::xml_node p) {
         // With no hair owned there is nothing to fall back to, so the first one is both given and
         // equipped.
         for (pugi::xml_node h : p.child("Hairs").children()) h.attribute("bought").set_value("false");
       },
       [](const RoleInfoClass& r) {
         EXPECT_EQ(r.hairid, 1001);
         EXPECT_TRUE(r.playerhairlist->front().bought && r.playerhairlist->front().equip);
       }},
      {"a taken reward marks the task completed",
       [](pugi::xml_node p) { p.child("Tasks").first_child().attribute("getreward").set_value("true"); },
       [](const RoleInfoClass& r) { EXPECT_TRUE(r.playertasklist->front().compeleted); }},
      {"isplayer is not read", [](pugi::xml_node p) { p.attribute("isplayer").set_value("0"); },
       [](const RoleInfoClass& r) { EXPECT_TRUE(r.isplayer); }, false},
  };
  for (const Case& c : cases) {
    // The checks run inside lambdas, so without this a failure wouldn't say which case it belongs
    // to.
    SCOPED_TRACE(c.what);
    std::string why;
    int warnings = 0;
    eng::LogSink previous =
        eng::setLogSink([&](eng::LogLevel level, std::string_view) { warnings += level == eng::LogLevel::Warning; });
    const auto r = ProfileFile::Parse(fileWith(c.edit), true, &why);
    // Put back before the assertion, which can leave the test early; the sink would then go on
    // using a warnings counter that no longer exists.
    eng::setLogSink(previous);
    ASSERT_TRUE(r) << why;
    c.check(*r);
    // Tested in both directions: a repair without a warning fails, and so does a warning where a
    // flag was merely read by its rule.
    EXPECT_EQ(warnings > 0, c.warns);
  }
}

TEST(ProfileStrictLoad, AnUnknownTaskTypeIsRewrittenFromTheTableAtTheNextSave) {
  const std::string file =
      fileWith([](pugi::xml_node p) { itemWithId(p, "Tasks", 1002).attribute("tasktype").set_value("Lob"); });
  const auto loaded = ProfileFile::Parse(file, true);
  ASSERT_TRUE(loaded);
  // In memory the task is a Win by now, since Lob is unknown. The HitBall found below can
  // therefore come only from the table.
  const auto saved = ProfileFile::Write(*loaded, shippedTable());
  ASSERT_TRUE(saved);
  const auto doc = eng::io::parseXml(*saved);
  EXPECT_STREQ(itemWithId(doc->document_element().first_child(), "Tasks", 1002).attribute("tasktype").value(),
               "HitBall");
}

TEST(ProfileStrictLoad, LoadedForTheGameOnlyItemsTheShippedTableHoldsAreKept) {
  TempFolder folder;
  // A cloth and a task of no shipped build, the cloth owned and worn after the one really worn.
  const std::string file = fileWith([](pugi::xml_node p) {
    // Added behind the worn cloth, where the rule that the later one wins would choose it. The
    // unknown cloth must be dropped before the worn one is picked, or the real one would come off.
    pugi::xml_node cloth = p.child("Clothes").append_copy(itemWithId(p, "Clothes", 1003));
    cloth.attribute("id").set_value("1999");
    pugi::xml_node task = p.child("Tasks").append_copy(p.child("Tasks").first_child());
    task.attribute("id").set_value("-4");
  });
  // Written directly, because SavePlayer would merge with the table and drop both unknown items
  // before the load could meet them.
  ASSERT_TRUE(eng::io::writeFileAtomic(folder.file(ProfileFile::kFileName), file, {false, false}).ok);

  int warnings = 0;
  eng::LogSink previous =
      eng::setLogSink([&](eng::LogLevel level, std::string_view) { warnings += level == eng::LogLevel::Warning; });
  // Passing the table turns the filter on: items whose ids it doesn't hold are left out of the
  // loaded profile.
  const ProfileLoad got = ProfileFile::LoadPlayer(folder.path(), true, shippedTable());
  eng::setLogSink(previous);
  ASSERT_TRUE(got.profile);
  EXPECT_EQ(got.source, eng::io::LoadSource::Main);
  // At least one warning for each of the two dropped items.
  EXPECT_GE(warnings, 2);
  RoleInfoClass expected = playedProfile();
  EXPECT_EQ(*got.profile, expected);  // the cloth really worn stays on
  // Without the table (tools, upgrades) the file is read as it is.
  EXPECT_EQ(ProfileFile::LoadPlayer(folder.path(), true).profile->clothid, 1999);
}

TEST(ProfileStrictLoad, EveryTruncationOfAProfileIsRejectedWithoutCrashing) {
  const std::string text = *ProfileFile::Write(playedProfile(), shippedTable());
  // The cuts stop before the closing root tag, as one made after it could still leave a complete
  // document.
  const std::size_t end = text.rfind("</RoleInfo>");
  ASSERT_NE(end, std::string::npos);
  // Tries every third length from the empty text on, so cuts fall inside names, values and tags
  // alike. The full text is parsed afterwards to show that the cut alone caused the refusals.
  for (std::size_t n = 0; n < end; n += 3) EXPECT_FALSE(ProfileFile::Parse(text.substr(0, n), true)) << n;
  EXPECT_TRUE(ProfileFile::Parse(text, true));
}

// ---- files and recovery

class ProfileRecovery : public ::testing::Test {
 protected:
  // Each test gets its own fixture and so its own folder, without files from an earlier test.
  TempFolder folder;
  fs::path main() const { return folder.file(ProfileFile::kFileName); }
  fs::path backup() const { return eng::io::backupPathFor(main()); }
  // An absent file reads as a marker text, so a comparison fails with a readable message instead
  // of using an empty optional.
  static std::string read(const fs::path& p) { return eng::io::readFile(p).value_or("<missing>"); }
  // Puts raw bytes in place without the checks and the merge of SavePlayer, and leaves the backup
  // as it is. A failed assertion here ends the helper, not the test that called it.
  static void write(const fs::path& p, const std::string& bytes) {
    ASSERT_TRUE(eng::io::writeFileAtomic(p, bytes, {false, false}).ok);
  }
};

TEST_F(ProfileRecovery, NoFileMeansNoProfile) {
  const ProfileLoad got = ProfileFile::LoadPlayer(folder.path(), true);
  // A missing file isn't damage: there is no profile, but nothing is set aside either.
  EXPECT_FALSE(got.profile);
  EXPECT_EQ(got.source, eng::io::LoadSource::None);
  EXPECT_TRUE(got.setAside.empty());
}

TEST_F(ProfileRecovery, ADamagedFileIsSetAsideIntactAndTheBackupRestored) {
  RoleInfoClass older = playedProfile();
  older.gold = 10;
  RoleInfoClass newer = playedProfile();
  newer.gold = 20;
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), older, shippedTable()));
  // The second save turns the first file into the backup, so the main file now holds gold 20 and
  // the backup gold 10.
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), newer, shippedTable()));
  const std::string good = read(main());
  const std::string damaged = good.substr(0, good.size() / 2);
  write(main(), damaged);

  std::vector<std::string> lines;
  eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
  const ProfileLoad got = ProfileFile::LoadPlayer(folder.path(), true);
  eng::setLogSink(previous);

  ASSERT_TRUE(got.profile);
  EXPECT_EQ(got.source, eng::io::LoadSource::Backup);
  // The older amount shows that the backup was loaded: recovery goes back one save, and the newer
  // 20 is lost with the damaged file.
  EXPECT_EQ(got.profile->gold, 10);
  ASSERT_EQ(got.setAside.size(), 1u);
  // Byte for byte what was in the main file, so the damaged data can still be examined or rescued.
  EXPECT_EQ(read(got.setAside[0]), damaged);
  EXPECT_TRUE(ProfileFile::Parse(read(main()), true));  // the main file is good again
  bool reasonLogged = false;
  for (const std::string& l : lines) reasonLogged |= l.find("rejected") != std::string::npos;
  EXPECT_TRUE(reasonLogged);
}

TEST_F(ProfileRecovery, WhenBothCopiesAreDamagedBothAreKeptAndThereIsNoProfile) {
  write(main(), "<RoleInfo><P gold='x'/></RoleInfo>");
  write(backup(), "garbage \x01\x02");
  const ProfileLoad got = ProfileFile::LoadPlayer(folder.path(), true);
  EXPECT_FALSE(got.profile);
  EXPECT_EQ(got.source, eng::io::LoadSource::None);
  // The main file comes first and the backup second, each with its bytes unchanged, control
  // characters included.
  ASSERT_EQ(got.setAside.size(), 2u);
  EXPECT_EQ(read(got.setAside[0]), "<RoleInfo><P gold='x'/></RoleInfo>");
  EXPECT_EQ(read(got.setAside[1]), "garbage \x01\x02");
  // The bad file was moved, not copied, so the next load won't run into it again.
  EXPECT_FALSE(fs::exists(main()));
}

TEST_F(ProfileRecovery, AFailedSaveReportsFalseAndLeavesThePreviousFileIntact) {
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), playedProfile(), shippedTable()));
  const std::string before = read(main());
  RoleInfoClass changed = playedProfile();
  changed.gold = 99999;

  // A damaged table, a profile that would not load again, and a write that cannot happen.
  EXPECT_FALSE(ProfileFile::SavePlayer(folder.path(), changed, "<RoleInfo><broken"));
  // This table is well-formed, but a profile written from it would have no Hairs list, and loading
  // refuses that. The save has to find out before it replaces the good file.
  const std::string tableWithoutHairs = editedTable(shippedTable(), [](pugi::xml_node p) { p.remove_child("Hairs"); });
  EXPECT_FALSE(ProfileFile::SavePlayer(folder.path(), changed, tableWithoutHairs));  // would not load again
  // A directory under the temporary name blocks the file that is written there first, which makes
  // the write itself fail.
  fs::create_directory(folder.file(std::string(ProfileFile::kFileName) + ".tmp"));
  EXPECT_FALSE(ProfileFile::SavePlayer(folder.path(), changed, shippedTable()));
  EXPECT_FALSE(ProfileFile::SavePlayer(fs::path(), changed, shippedTable()));

  // None of the failed saves touched the main file, so the last good profile is still there
  // unchanged.
  EXPECT_EQ(read(main()), before);
}

TEST_F(ProfileRecovery, ProcessWideFormsUseTheDataFolderAndTheLiveProfile) {
  // The test changes the data folder and the live profile, which belong to the whole process and
  // would otherwise carry over into later tests.
  GlobalsGuard guard;
  eng::io::setDataFolder(folder.path());
  MainMenuPlayerInfo::playerinfo.reset();
  // Without a live profile there is nothing to save, and the empty folder has nothing to load;
  // both report false.
  EXPECT_FALSE(ProfileFile::SavePlayer());
  EXPECT_FALSE(ProfileFile::LoadPlayer(true));

  eng::io::PrefStore prefs(folder.path());
  eng::io::PrefStore* previousPrefs = eng::io::PrefStore::instance();
  // The form without arguments clears the preferences through the process-wide store, so the local
  // one has to take its place first.
  eng::io::PrefStore::setInstance(&prefs);
  prefs.setInt("MusicOpen", 1);
  EXPECT_EQ(ProfileFile::ReWriteToLocal(), ProfileUpgrade::NoProfile);  // a first start clears the preferences
  EXPECT_FALSE(prefs.hasKey("MusicOpen"));
  // prefs is local to this test, so the shared pointer must not go on naming it after the test
  // ends.
  eng::io::PrefStore::setInstance(previousPrefs);

  MainMenuPlayerInfo::GetPlayerInfo("Ren");
  ASSERT_TRUE(ProfileFile::SavePlayer());
  ASSERT_TRUE(ProfileFile::LoadPlayer(true));
  // Read after the load, so the checks see what came back from the file: the name was stored, the
  // guid wasn't and is empty.
  const RoleInfoClass& p = *MainMenuPlayerInfo::playerinfo;
  EXPECT_EQ(p.name, "Ren");
  EXPECT_EQ(p.guid, "");
  ASSERT_TRUE(p.playertasklist);
  EXPECT_EQ(p.playertasklist->size(), freshProfile().playertasklist->size());
  // A new player wears the starter cloth, racket and hair, all with id 1001.
  EXPECT_EQ(std::tie(p.clothid, p.racketid, p.hairid), std::make_tuple(1001, 1001, 1001));
}

// ---- data upgrade

class ProfileUpgradeTest : public ProfileRecovery {};

TEST_F(ProfileUpgradeTest, WithoutAProfileTheUpgradeClearsThePreferences) {
  int cleared = 0;
  // The callback stands for clearing the preferences. Having no profile counts as a first start,
  // so it runs exactly once and no profile file is created.
  EXPECT_EQ(ProfileFile::ReWriteToLocal(folder.path(), shippedTable(), [&] { ++cleared; }), ProfileUpgrade::NoProfile);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(fs::exists(main()));
}

TEST_F(ProfileUpgradeTest, NewWordingIsShownRightAfterTheUpgradeAndNothingElseChanges) {
  const RoleInfoClass played = playedProfile();
  // Changes the task names in both languages. Since saving takes texts from the table, the file
  // made from it holds the old wording while the progress stays that of played.
  const std::string oldTable = editedTable(shippedTable(), [](pugi::xml_node p) {
    for (pugi::xml_node t : p.child("Tasks").children()) {
      t.attribute("ename").set_value("old wording");
      t.attribute("name").set_value("旧");
    }
  });
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), played, oldTable));
  int cleared = 0;
  EXPECT_EQ(ProfileFile::ReWriteToLocal(folder.path(), shippedTable(), [&] { ++cleared; }), ProfileUpgrade::Refreshed);
  // A profile was found, so this is no first start and the preferences stay.
  EXPECT_EQ(cleared, 0);
  auto got = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(got.profile);
  EXPECT_EQ(*got.profile, played);  // the new wording is the shipped one, as in `played`
  EXPECT_NE(read(backup()).find("old wording"), std::string::npos);  // the pre-upgrade file is kept
}

TEST_F(ProfileUpgradeTest, FileTasksBeyondTheTableKeepTheirTexts) {
  const std::string longTable = editedTable(shippedTable(), [](pugi::xml_node p) {
    pugi::xml_node extra = p.child("Tasks").append_copy(p.child("Tasks").first_child());
    extra.attribute("id").set_value("1998");
    extra.attribute("ename").set_value("only in the old build");
  });
  // Two tasks shorter than the shipped table, while the file has one task more than it, so the
  // last three tasks in the file have no counterpart.
  const std::string shortTable = editedTable(shippedTable(), [](pugi::xml_node p) {
    p.child("Tasks").remove_child(p.child("Tasks").last_child());
    p.child("Tasks").remove_child(p.child("Tasks").last_child());
  });
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), playedProfile(), longTable));
  EXPECT_EQ(ProfileFile::ReWriteToLocal(folder.path(), shortTable, {}), ProfileUpgrade::Refreshed);
  auto got = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(got.profile);
  // An upgrade refreshes texts but doesn't drop tasks the table lacks, unlike a save. The last one
  // therefore keeps the wording it was stored with.
  EXPECT_EQ(got.profile->playertasklist->back().name, "only in the old build");
}

TEST_F(ProfileUpgradeTest, AnUnreadableProfileIsSetAsideAndThePreferencesKept) {
  write(main(), "<RoleInfo>");
  int cleared = 0;
  // A file that can't be read differs from no file at all: the player had a profile, so the
  // preferences are kept.
  EXPECT_EQ(ProfileFile::ReWriteToLocal(folder.path(), shippedTable(), [&] { ++cleared; }), ProfileUpgrade::Unreadable);
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(read(folder.file(std::string(ProfileFile::kFileName) + ".broken-1")), "<RoleInfo>");
  // A damaged table leaves a good profile file exactly as it was.
  ASSERT_TRUE(ProfileFile::SavePlayer(folder.path(), playedProfile(), shippedTable()));
  const std::string before = read(main());
  // The table is checked before anything is written, so a bad one fails the upgrade without
  // setting the readable profile aside.
  EXPECT_EQ(ProfileFile::ReWriteToLocal(folder.path(), "<nope", {}), ProfileUpgrade::Failed);
  EXPECT_EQ(read(main()), before);
}

// ---- name list

TEST(ProfileNameList, NamesAreTrimmedAndKeptInFileOrder) {
  // Trimming also covers the ideographic space (E3 80 80) and the no-break space (C2 A0), but the
  // space inside Chen Wei stays. The M element counts like the others. The literal is split before
  // Chen because C is a hex digit and would be read as part of the \x80 escape.
  const std::string text =
      "<Names><N name='  Ana '/><N name='\tBo\n'/><M name='\xE3\x80\x80"
      "Chen Wei\xC2\xA0'/><N name='Dee'/></Names>";
  const std::vector<std::string> expected = {"Ana", "Bo", "Chen Wei", "Dee"};
  EXPECT_EQ(ProfileFile::ParseNameList(text), expected);
  EXPECT_TRUE(ProfileFile::ParseNameList("<Other><N name='x'/></Other>").empty());
  // An unclosed root gives an empty list, not the names read up to that point.
  EXPECT_TRUE(ProfileFile::ParseNameList("<Names><N name='x'/>").empty());
}

}  // namespace
