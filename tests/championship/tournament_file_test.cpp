/*
 * Plays drawn tournaments forward, writes them as XML through a template, reads them back and
 * compares the two. `playTo` brings a tournament to a stage, `written` and `parsed` take it
 * through text, and `standings` and `bracket` flatten it to strings so that two separate object
 * graphs can be compared by value. The damage cases start from good text, spoil one thing and
 * expect both a refusal and a fall back to the backup. The last cases cover loading with no usable
 * copy, which works on process-wide state, and saves that must fail without touching the existing
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "championship/championship_file.h"
#include "championship/tournament_fixture.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/xml_util.h"

using profiletest::TempFolder;
using tourtest::Drawn;
using tourtest::TournamentGuard;

namespace fs = std::filesystem;

namespace {

// Returns a reference, so the fallback string is static: a local one would be gone by the time the
// caller read it. EXPECT is used because gtest's ASSERT macros only work in functions returning
// void.
const std::string& templateText() {
  const std::string* t = ChampionshipFile::TemplateText();
  EXPECT_NE(t, nullptr) << "the shipped tournament template is missing";
  static const std::string empty;
  return t ? *t : empty;
}

// A refused write is recorded as a failure with its reason, and the caller goes on with an empty
// string.
std::string written(const ChampionShipsClass& c) {
  std::string why;
  const auto text = ChampionshipFile::Write(c, templateText(), &why);
  EXPECT_TRUE(text.has_value()) << why;
  return text.value_or("");
}

// Each call takes a new name list and a generator seeded with 99, so two reads of the same text
// start from equal inputs. `player` is the profile object the loaded tournament is to share. A
// null result means the text was refused.
std::shared_ptr<ChampionShipsClass> parsed(const std::string& text, std::shared_ptr<RoleInfoClass> player,
                                           std::string* why = nullptr) {
  std::vector<std::string> names = ProfileFile::InitNameList();
  eng::Random random(99);
  return ChampionshipFile::Parse(text, std::move(player), names, random, why);
}

// Names of every group's entries in standing order, with their points and knockout games.
std::string standings(const ChampionShipsClass& c) {
  // An entry with 6 points that won its first two knockout rounds with 2 games each reads
  // "Ann=6/2200,". Entries are taken in stored order, so two tournaments with equal scores but a
  // different ranking give different strings.
  std::string s;
  for (const auto& g : c.championShipsGroupClass) {
    s += g->groupName + ":";
    for (const auto& e : g->roles)
      s += e->roleinfo->name + "=" + std::to_string(e->GroupScore) + "/" + std::to_string(e->EightKnockoutScore) +
           std::to_string(e->FourKnockoutScore) + std::to_string(e->TwoKnockoutScore) +
           std::to_string(e->FinalKnockoutScore) + ",";
  }
  return s;
}

std::string bracket(const ChampionShipsClass& c) {
  std::string s;
  const ChampionShipsKnockoutClass* k = c.championShipsKnockoutClass.get();
  // The same text as a bracket with three empty lists and no final. The reader attaches a bracket
  // even in the group stage, so a tournament that has none yet must compare equal to an empty one.
  if (!k) return "|||";
  for (const auto* list : {&k->SixteentoEight, &k->EighttoFour, &k->FourToTwo}) {
    for (const ChampionShipsMatch& m : *list) s += m.roleA->roleinfo->name + "-" + m.roleB->roleinfo->name + ",";
    s += "|";
  }
  if (k->finalmatch) s += k->finalmatch->roleA->roleinfo->name + "-" + k->finalmatch->roleB->roleinfo->name;
  return s;
}

// Plays a tournament on to `stage` (the player winning everything), the knockout matches booked
// 2-1 for the player.
void playTo(Drawn& d, int steps) {
  // The stage is looked at again on every pass because simulating a round can move it on: 4 steps
  // are three group rounds and the round of sixteen, which ends at Eight. The player's own result
  // is booked before the round is simulated. The trophy count set here stays on `d.player`
  // afterwards.
  for (int i = 0; i < steps; ++i) {
    if (d.c->championShipsSchedule == ChampionShipsSchedule::GroupMatch) {
      d.player->Trophy = 9000;  // first of the group on six points
      d.bookGroup(true);
      d.c->SimulateGroupRound(d.random);
    } else {
      d.bookKnockout(2, 1);
      d.c->SimulateKnockoutRound(d.random);
    }
  }
}

struct StageCase {
  const char* name;
  int steps;  // rounds played since the draw
  ChampionShipsSchedule stage;
  // Matches the bracket must hold for the round of sixteen, the quarter-finals and the
  // semi-finals. Rounds already played stay in it, so at Four the numbers are 8, 4 and 2, and a
  // round not yet reached is 0.
  std::size_t r16, qf, sf;
  bool final;
};

class TournamentFileStage : public testing::TestWithParam<StageCase> {};

// At every stage: what is written loads back to the same tournament (standings in their order,
// every score, the bracket up to the stage, the player on the live profile) and writes the same
// bytes again; later stages keep the template's placeholders and are not read.
TEST_P(TournamentFileStage, RoundTripsToTheSameTournamentAndBytes) {
  const StageCase& sc = GetParam();
  Drawn d(12);
  playTo(d, sc.steps);
  // Stops here if the step count did not lead to the expected stage, as the sizes checked below
  // belong to that stage.
  ASSERT_EQ(d.c->championShipsSchedule, sc.stage);
  const std::string text = written(*d.c);
  // The profile as the next start loads it: the same values, another object.
  auto live = std::make_shared<RoleInfoClass>(*d.player);
  std::string why;
  const auto back = parsed(text, live, &why);
  ASSERT_NE(back, nullptr) << why;
  EXPECT_EQ(back->championShipsSchedule, d.c->championShipsSchedule);
  EXPECT_EQ(back->championshipstate, d.c->championshipstate);
  EXPECT_EQ(back->groupround, d.c->groupround);
  EXPECT_EQ(back->levelrank, d.c->levelrank);
  EXPECT_EQ(standings(*back), standings(*d.c));
  EXPECT_EQ(bracket(*back), bracket(*d.c));
  ASSERT_NE(back->championShipsKnockoutClass, nullptr) << "the reader always attaches a bracket";
  EXPECT_EQ(back->championShipsKnockoutClass->SixteentoEight.size(), sc.r16);
  EXPECT_EQ(back->championShipsKnockoutClass->EighttoFour.size(), sc.qf);
  EXPECT_EQ(back->championShipsKnockoutClass->FourToTwo.size(), sc.sf);
  EXPECT_EQ(back->championShipsKnockoutClass->finalmatch != nullptr, sc.final);
  ASSERT_NE(back->championshipplayer, nullptr);
  // Compares pointers, not values: the loaded entry must share the very object passed in, or later
  // changes to the profile would not reach the tournament.
  EXPECT_EQ(back->championshipplayer->roleinfo, live);
  // Fixtures hold the entries themselves, so the player's next match is the same one.
  const ChampionShipsMatch* m0 = d.c->ReturnPlayerChampionMatch();
  const ChampionShipsMatch* m1 = back->ReturnPlayerChampionMatch();
  // Both must be null or neither, which makes the one check on `m0` enough before `m1` is read.
  ASSERT_EQ(m0 == nullptr, m1 == nullptr);
  if (m0) {
    EXPECT_EQ(m1->roleA->roleinfo->name, m0->roleA->roleinfo->name);
    EXPECT_EQ(m1->roleB->roleinfo->name, m0->roleB->roleinfo->name);
  }
  for (const auto& g : back->championShipsGroupClass)
    for (const ChampionShipsMatch& f : g->champMatch) {
      // The back pointer must lead to the group inside `back`. A pointer to another group object
      // would leave the loaded tournament tied to the wrong standings.
      EXPECT_EQ(f.roleA->group, g.get());
      EXPECT_EQ(f.roleB->group, g.get());
    }
  const std::string again = written(*back);
  // The mismatch position only feeds the failure message; the verdict comes from comparing the
  // whole strings, which also catches a difference in length.
  const auto diff = std::mismatch(again.begin(), again.end(), text.begin(), text.end());
  EXPECT_TRUE(again == text) << "first difference at byte " << (diff.first - again.begin()) << ": "
                             << std::string(diff.first, std::min(diff.first + 120, again.end()));
}

// Playing the final does not move the stage on, so "Final" and "Won" expect the same stage and
// bracket and differ only in whether the seventh round has been played.
INSTANTIATE_TEST_SUITE_P(Stages, TournamentFileStage,
                         testing::Values(StageCase{"Round1", 0, ChampionShipsSchedule::GroupMatch, 0, 0, 0, false},
                                         StageCase{"Round2", 1, ChampionShipsSchedule::GroupMatch, 0, 0, 0, false},
                                         StageCase{"Round3", 2, ChampionShipsSchedule::GroupMatch, 0, 0, 0, false},
                                         StageCase{"SixTeen", 3, ChampionShipsSchedule::SixTeen, 8, 0, 0, false},
                                         StageCase{"Eight", 4, ChampionShipsSchedule::Eight, 8, 4, 0, false},
                                         StageCase{"Four", 5, ChampionShipsSchedule::Four, 8, 4, 2, false},
                                         StageCase{"Final", 6, ChampionShipsSchedule::Final, 8, 4, 2, true},
                                         StageCase{"Won", 7, ChampionShipsSchedule::Final, 8, 4, 2, true}),
                         [](const testing::TestParamInfo<StageCase>& i) { return std::string(i.param.name); });

// XML names are case sensitive, so "roleAscore" and "roleAScore" are two different attributes, and
// a reader asking for the wrong spelling finds nothing. Each spelling is therefore checked as
// present in its own part and absent from the other.
TEST(TournamentFile, GroupScoresAreLowerCaseSAndKnockoutScoresCapitalS) {
  Drawn d(13);
  // Four steps end at the quarter-finals, so the round of sixteen has been played while the
  // semi-finals are still untouched.
  playTo(d, 4);
  const std::string text = written(*d.c);
  const auto doc = eng::io::parseXml(text);
  ASSERT_NE(doc, nullptr);
  const pugi::xml_node top = doc->document_element().first_child();
  const pugi::xml_node fixture =
      top.child("ChampionShipsGroupClasss").first_child().child("ChampionShipsMatchs").first_child();
  EXPECT_TRUE(fixture.attribute("roleAscore") && fixture.attribute("roleBscore"));
  EXPECT_FALSE(fixture.attribute("roleAScore") || fixture.attribute("roleBScore"));
  const pugi::xml_node r16 = top.child("ChampionShipsKnockoutClass").child("SixteentoEightMatchs").first_child();
  EXPECT_TRUE(r16.attribute("roleAScore") && r16.attribute("roleBScore"));
  EXPECT_FALSE(r16.attribute("roleAscore") || r16.attribute("roleBscore"));
  // The semi-finals are not reached: they still hold the template's placeholders.
  const pugi::xml_node sf = top.child("ChampionShipsKnockoutClass").child("FourToTwo").first_child();
  EXPECT_STREQ(sf.first_child().child("RoleInfoClass").attribute("guid").value(), "00000000000000000000000000000000");
}

// A restart at the final changes nothing about how it is decided.
TEST(TournamentFile, ARestartAtTheFinalDecidesItAsWithoutOne) {
  for (bool win : {true, false}) {
    Drawn d(14);
    playTo(d, 6);
    ASSERT_EQ(d.c->championShipsSchedule, ChampionShipsSchedule::Final);
    // The final is booked but not yet simulated when the text is written, so its outcome has to be
    // worked out after loading from the stored score alone. The first argument is the player's
    // games: 2 to win, 0 to lose.
    d.bookKnockout(win ? 2 : 0, win ? 0 : 2);
    auto back = parsed(written(*d.c), tourtest::playerProfile());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->championShipsKnockoutClass->finalmatch, nullptr);
    EXPECT_EQ(back->championshipplayer->FinalKnockoutScore, win ? 2 : 0);
    // Two generators with the same seed, one for each tournament, so that any difference in the
    // result comes from the loaded data and not from the random numbers.
    eng::Random r1(5), r2(5);
    d.c->SimulateKnockoutRound(r1);
    back->SimulateKnockoutRound(r2);
    EXPECT_EQ(back->championshipstate, d.c->championshipstate);
    EXPECT_EQ(back->championshipstate, win ? ChampionShipsState::Win : ChampionShipsState::Lose);
    EXPECT_EQ(standings(*back), standings(*d.c));
  }
}

// The player's entry stores "isplayer" 1 and the profile's empty id; loading it again joins the
// profile as it is now, so training done between two starts counts in the tournament.
TEST(TournamentFile, ThePlayerSavedWithAnEmptyIdJoinsTheLiveProfileAgain) {
  Drawn d(15);
  playTo(d, 1);
  // The premise of this case: with an id here, the empty-id path would not be exercised.
  ASSERT_EQ(d.player->guid, "");
  const std::string text = written(*d.c);
  const auto doc = eng::io::parseXml(text);
  int players = 0;
  for (pugi::xml_node g : doc->document_element().first_child().child("ChampionShipsGroupClasss").children())
    for (pugi::xml_node e : g.child("ChampionShipsRoleClasss").children()) {
      const pugi::xml_node info = e.child("RoleInfoClass");
      if (std::string(info.attribute("isplayer").value()) == "1") {
        ++players;
        EXPECT_STREQ(info.attribute("guid").value(), "");
        EXPECT_STREQ(info.attribute("name").value(), "Ann");
      }
    }
  EXPECT_EQ(players, 1);
  // Differs from the saved record in skill and trophies, so it shows which of the two the loaded
  // entry uses.
  auto trained = tourtest::playerProfile();
  trained->technic += 10;
  trained->Trophy = 400;
  const auto back = parsed(text, trained);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->championshipplayer->roleinfo, trained);
  // The file was written before the extra 10 were added, so finding them here means the value
  // comes from the profile handed to the reader and not from the stored record.
  EXPECT_EQ(back->championshipplayer->roleinfo->technic, d.player->technic + 10);
  // One group round was played before the save, so the next match belongs to round 2.
  EXPECT_EQ(back->ReturnPlayerChampionMatch()->groupround, 2);
  // A profile created in this process ("player") is found the same way.
  d.player->guid = "player";
  EXPECT_NE(parsed(written(*d.c), trained), nullptr);
}

// The player's own record is the profile's, which the profile file already checks: whatever the
// profile holds (no cloth equipped, a large trophy count) must not keep the tournament from saving.
TEST(TournamentFile, ThePlayersOwnValuesNeverStopASave) {
  Drawn d(16);
  d.player->clothid = 0;
  d.player->hairid = 0;
  // Very large, yet still within a signed 32-bit integer, whose limit is 2,147,483,647.
  d.player->Trophy = 2000000000;
  d.player->gold = 0;
  std::string why;
  const auto text = ChampionshipFile::Write(*d.c, templateText(), &why);
  ASSERT_TRUE(text.has_value()) << why;
  // Writing is only half of it: the text holding these values must also load again.
  EXPECT_NE(parsed(*text, tourtest::playerProfile()), nullptr);
}

// ---------------------------------------------------------------- damaged files

using Edit = std::function<void(pugi::xml_node top)>;

// Parses good text, lets `edit` change the tree and turns it back into text, so the result stays
// well-formed XML and only its content is wrong. The node is passed by value, but a pugixml node
// is a handle, so changes made through it reach the document.
std::string edited(const std::string& text, const Edit& edit) {
  auto doc = eng::io::parseXml(text);
  EXPECT_NE(doc, nullptr);
  edit(doc->document_element().first_child());
  return eng::io::toXmlText(*doc);
}

// Counts from zero: `group(top, 3)` is the fourth group. Going past the last one yields pugixml's
// null node, on which further lookups give null nodes again instead of crashing.
pugi::xml_node group(pugi::xml_node top, int i) {
  pugi::xml_node g = top.child("ChampionShipsGroupClasss").first_child();
  while (i-- > 0) g = g.next_sibling();
  return g;
}

// `damage` gets the complete good text and returns the spoiled one, so a case may cut it, replace
// it or edit its tree.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& good)> damage;
};

class DamagedTournamentFile : public testing::TestWithParam<DamageCase> {};

// Each damage is rejected on its own: Parse refuses it, and Load sets the file aside (bytes kept
// under a new name) and goes on to the backup.
TEST_P(DamagedTournamentFile, IsSetAsideAndTheBackupLoads) {
  Drawn d(17);
  playTo(d, 4);  // the quarter-finals: every part of the file is read
  const std::string good = written(*d.c);
  const std::string bad = GetParam().damage(good);
  // Guards against a case that changes nothing, which would make the refusal below meaningless.
  ASSERT_NE(bad, good);
  std::string why;
  EXPECT_EQ(parsed(bad, tourtest::playerProfile(), &why), nullptr);
  // A refusal must also give a reason, not just a null result.
  EXPECT_FALSE(why.empty());

  TempFolder dir;
  const fs::path main = dir.file(ChampionshipFile::kFileName);
  // The good text goes in by hand under the backup's name and the bad one under the main name.
  // Both writes turn `keepBackup` off, so the backup is exactly the text put there.
  ASSERT_TRUE(eng::io::writeFileAtomic(main.string() + ".bak", good, {.fsync = false, .keepBackup = false}).ok);
  ASSERT_TRUE(eng::io::writeFileAtomic(main, bad, {.fsync = false, .keepBackup = false}).ok);
  std::vector<std::string> names = ProfileFile::InitNameList();
  eng::Random random(3);
  const TournamentLoad got = ChampionshipFile::Load(dir.path(), tourtest::playerProfile(), names, random);
  ASSERT_NE(got.tournament, nullptr);
  // Matching standings alone would not show which copy was used; the source must say it was the
  // backup.
  EXPECT_EQ(got.source, eng::io::LoadSource::Backup);
  EXPECT_EQ(standings(*got.tournament), standings(*d.c));
  // Exactly one file is moved away: the damaged main file, and not the backup that loaded.
  ASSERT_EQ(got.setAside.size(), 1u);
  EXPECT_EQ(eng::io::readFile(got.setAside[0]).value_or(""), bad) << "a damaged file is kept, byte for byte";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTournamentFile,
    testing::Values(
        DamageCase{"Truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
        DamageCase{"Empty", [](const std::string&) { return std::string(); }},
        DamageCase{"OtherDocument", [](const std::string&) { return std::string("<RoleInfo><a/></RoleInfo>"); }},
        DamageCase{"UnknownStage",
                   [](const std::string& g) {
                     // Still well-formed XML with every node in place, so the refusal has to come
                     // from the stage name itself.
                     return edited(g,
                                   [](pugi::xml_node tp) { tp.attribute("ChampionShipsSchedule").set_value("Semi"); });
                   }},
        DamageCase{"GroupMissing",
                   [](const std::string& g) {
                     return edited(
                         g, [](pugi::xml_node tp) { tp.child("ChampionShipsGroupClasss").remove_child(group(tp, 3)); });
                   }},
        DamageCase{"RoleEntryMissing",
                   [](const std::string& g) {
                     // Leaves the first group one entry short while its fixtures stay as they
                     // were.
                     return edited(g, [](pugi::xml_node tp) {
                       pugi::xml_node roles = group(tp, 0).child("ChampionShipsRoleClasss");
                       roles.remove_child(roles.last_child());
                     });
                   }},
        DamageCase{"RoleInfoMissing",
                   [](const std::string& g) {
                     // The entry keeps its place and its scores but no longer says whose they are.
                     return edited(g, [](pugi::xml_node tp) {
                       pugi::xml_node e = group(tp, 2).child("ChampionShipsRoleClasss").first_child();
                       e.remove_child("RoleInfoClass");
                     });
                   }},
        DamageCase{"FixtureScoreWrongCase",
                   [](const std::string& g) {
                     // Swaps in the knockout spelling with a valid number. It must be refused:
                     // taking either spelling, or reading a missing score as 0, would hide the
                     // damage.
                     return edited(g, [](pugi::xml_node tp) {
                       pugi::xml_node f = group(tp, 1).child("ChampionShipsMatchs").first_child();
                       f.remove_attribute("roleAscore");
                       f.append_attribute("roleAScore") = "0";
                     });
                   }},
        DamageCase{"FixtureNamesAStranger",
                   [](const std::string& g) {
                     // The new id has the usual 32 characters, so its form gives nothing away;
                     // what is wrong is that the fixture names nobody in the group.
                     return edited(g, [](pugi::xml_node tp) {
                       group(tp, 1)
                           .child("ChampionShipsMatchs")
                           .first_child()
                           .first_child()
                           .child("RoleInfoClass")
                           .attribute("guid")
                           .set_value("0123456789abcdef0123456789abcdef");
                     });
                   }},
        DamageCase{"QuarterFinalsMissing",
                   [](const std::string& g) {
                     // The stage is Eight, so this list is one the reader needs. Lists of rounds
                     // not yet reached are not read, and losing one of those would prove nothing
                     // here.
                     return edited(g, [](pugi::xml_node tp) {
                       tp.child("ChampionShipsKnockoutClass").remove_child("EighttoFour");
                     });
                   }},
        DamageCase{"KnockoutMatchNamesAStranger",
                   [](const std::string& g) {
                     // Changes the second side of the first quarter-final and leaves the first
                     // side valid, so both sides have to be looked up.
                     return edited(g, [](pugi::xml_node tp) {
                       tp.child("ChampionShipsKnockoutClass")
                           .child("EighttoFour")
                           .first_child()
                           .last_child()
                           .child("RoleInfoClass")
                           .attribute("guid")
                           .set_value("ffffffffffffffffffffffffffffffff");
                     });
                   }},
        DamageCase{
            "NotANumber",
            [](const std::string& g) {
              // A conversion that stops at the first character it cannot use would take "2x" as 2,
              // so the reader has to insist that the whole value is a number.
              return edited(g, [](pugi::xml_node tp) {
                group(tp, 4).child("ChampionShipsRoleClasss").first_child().attribute("GroupScore").set_value("2x");
              });
            }},
        DamageCase{"NoPlayer",
                   [](const std::string& g) {
                     return edited(g, [](pugi::xml_node tp) {
                       // The player's entry is the one whose id is not 32 characters long, being
                       // empty or a short word. Giving it a full-length id makes it look like any
                       // other role; its "isplayer" attribute and the matches are left alone.
                       for (pugi::xml_node gr : tp.child("ChampionShipsGroupClasss").children())
                         for (pugi::xml_node e : gr.child("ChampionShipsRoleClasss").children()) {
                           pugi::xml_node ri = e.child("RoleInfoClass");
                           if (std::string(ri.attribute("guid").value()).size() != 32)
                             ri.attribute("guid").set_value("abababababababababababababababab");
                         }
                     });
                   }}),
    [](const testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

// Nothing usable at all: the game says so, marks the profile as having no tournament and saves it,
// every other value of the profile as it was.
TEST(TournamentFile, WithNoUsableCopyTheProfileGoesOnWithoutATournament) {
  TournamentGuard guard;
  TempFolder dir;
  // `LoadChampionShips` takes no folder argument, so the process-wide data folder is pointed at
  // the temporary one before the call.
  eng::io::setDataFolder(dir.path());
  auto profile = tourtest::playerProfile();
  profile->gold = 777;
  profile->xp = 55;
  // Starts as false so that the true expected below can only come from the failed load.
  profile->championShipsClassisnull = false;
  MainMenuPlayerInfo::playerinfo = profile;
  const fs::path main = dir.file(ChampionshipFile::kFileName);
  // The root element is never closed, so this is not even well-formed XML, and no backup is placed
  // beside it to fall back on.
  ASSERT_TRUE(eng::io::writeFileAtomic(main, "<ChampionShips>", {.fsync = false, .keepBackup = false}).ok);
  std::vector<std::string> names = ProfileFile::InitNameList();
  EXPECT_FALSE(ChampionshipFile::LoadChampionShips(names));
  EXPECT_EQ(ChampionShipsClass::nowChampionShip, nullptr);
  EXPECT_EQ(MainMenuPlayerInfo::championshipplayer, nullptr);
  EXPECT_TRUE(profile->championShipsClassisnull);
  EXPECT_FALSE(fs::exists(main)) << "the damaged file is set aside, not left in the way";
  // Reads the profile back from disk: the flag must have been saved and not merely changed in
  // memory, or the next start would look for the tournament again.
  const auto saved = ProfileFile::Parse(eng::io::readFile(dir.file(ProfileFile::kFileName)).value_or(""), true);
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->championShipsClassisnull);
  EXPECT_EQ(saved->gold, 777);
  EXPECT_EQ(saved->xp, 55);
  EXPECT_EQ(saved->name, "Ann");
}

// A save that cannot be made leaves the last good file exactly as it was, and says so.
TEST(TournamentFile, AFailedSaveLeavesThePreviousFileByteForByte) {
  TempFolder dir;
  Drawn d(18);
  ASSERT_TRUE(ChampionshipFile::Save(dir.path(), *d.c, templateText(), {.fsync = false}));
  const fs::path main = dir.file(ChampionshipFile::kFileName);
  const std::string before = eng::io::readFile(main).value_or("");
  // Moves the tournament on after the good save, so that a file wrongly rewritten would no longer
  // match `before`.
  playTo(d, 1);
  // A damaged template, and a tournament in the knockout without its bracket.
  EXPECT_FALSE(ChampionshipFile::Save(dir.path(), *d.c, templateText().substr(0, 500), {.fsync = false}));
  EXPECT_EQ(eng::io::readFile(main).value_or(""), before);
  // One round played leaves the tournament in the group stage, so forcing the stage forward gives
  // a knockout that has no bracket to write.
  d.c->championShipsSchedule = ChampionShipsSchedule::SixTeen;
  EXPECT_FALSE(ChampionshipFile::Save(dir.path(), *d.c, templateText(), {.fsync = false}));
  EXPECT_EQ(eng::io::readFile(main).value_or(""), before);
  // A folder where the file should be.
  TempFolder other;
  fs::create_directories(other.file(ChampionshipFile::kFileName));
  EXPECT_FALSE(ChampionshipFile::Save(other.path(), *d.c, templateText(), {.fsync = false}));
}

}  // namespace
