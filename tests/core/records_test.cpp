/*
 * Checks how player records turn into the values the game acts on: capped attributes, ranks,
 * currencies, equipped goods, the opponent's skill and the starting profile. Much of this goes
 * through one shared record, MainMenuPlayerInfo::playerinfo, so the tests that use it first take a
 * GlobalsGuard and then put their own record there. Currency changes work on the record they are
 * called on, and the loaded scene decides whether the top bar hears of them. The last test follows
 * a whole path, from the analytics log through the bridge's reward callback to the profile on
 * disk.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/main_menu_player_info.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "menu/start_menu_scene_controller.h"
#include "platform/bridge_fixture.h"
#include "save/profile_test_support.h"

using profiletest::GlobalsGuard;
using profiletest::RecordingTopUI;

namespace {

// The bonus is added first and the sum is clamped afterwards: 150 + 20 = 170 comes back as 160,
// while 139 + 20 = 159 passes unchanged and 0 - 5 ends at 0. The stored base and bonus are
// separate fields, so each case starts from a new record.
TEST(RecordsDerivedStats, TrueAttributesAddBonusesAndClampToTheirCaps) {
  struct Case {
    float base, bonus, expected;
  };
  // maxendurance caps at 160, technic at 125, agility at 120; none drops below 0.
  const Case endurance[] = {{40, 0, 40}, {150, 20, 160}, {140, 20, 160}, {139, 20, 159}, {0, -5, 0}};
  const Case technic[] = {{35, 5, 40}, {120, 10, 125}, {125, 0, 125}};
  const Case agility[] = {{40, 3, 43}, {115, 10, 120}, {118, 2, 120}};
  for (const Case& c : endurance) {
    RoleInfoClass r;
    r.maxendurance = c.base;
    r.otherendurance = c.bonus;
    EXPECT_EQ(r.truemaxendurance(), c.expected) << c.base << "+" << c.bonus;
  }
  for (const Case& c : technic) {
    RoleInfoClass r;
    r.technic = c.base;
    r.othertechnic = c.bonus;
    EXPECT_EQ(r.truetechnic(), c.expected) << c.base << "+" << c.bonus;
  }
  for (const Case& c : agility) {
    RoleInfoClass r;
    r.agility = c.base;
    r.otheragility = c.bonus;
    EXPECT_EQ(r.trueagility(), c.expected) << c.base << "+" << c.bonus;
  }
}

// The cases sit on both sides of each boundary, because a band includes its lower bound: 249 is
// still Rank1 and 250 is already Rank2.
TEST(RecordsDerivedStats, RankFollowsTrophyBands) {
  const std::pair<int, RoleRank> cases[] = {{0, RoleRank::Rank1},    {249, RoleRank::Rank1},  {250, RoleRank::Rank2},
                                            {999, RoleRank::Rank2},  {1000, RoleRank::Rank3}, {2999, RoleRank::Rank3},
                                            {3000, RoleRank::Rank4}, {7999, RoleRank::Rank4}};
  for (auto [trophy, rank] : cases) {
    RoleInfoClass r;
    r.Trophy = trophy;
    EXPECT_EQ(r.rank(), rank) << trophy;
  }
}

// Members are destroyed in reverse order, so the guard, declared first, outlives the engine and
// the recording top bar.
class RecordsCurrency : public ::testing::Test {
 protected:
  GlobalsGuard guard;
  eng::Engine engine;
  RecordingTopUI top;
  // The scene's setup function does nothing: the currency code needs a loaded scene of the right
  // name, not its contents.
  void enter(const std::string& scene) {
    engine.registerScene(scene, [](eng::Engine&) {});
    engine.loadSceneNow(scene);
  }
};

TEST_F(RecordsCurrency, ChangesClampAtZeroAndRefreshTheTopBarInTheMenu) {
  enter("StartMenu");
  using Op = void (RoleInfoClass::*)(int);
  using Field = int RoleInfoClass::*;
  // Each method is paired with the field it changes, so one table of cases holds all three
  // currencies to the same rules.
  const std::pair<Op, Field> ops[] = {{&RoleInfoClass::GetGold, &RoleInfoClass::gold},
                                      {&RoleInfoClass::GetXP, &RoleInfoClass::xp},
                                      {&RoleInfoClass::GetTrophy, &RoleInfoClass::Trophy}};
  struct Case {
    int start, change, expected;
    bool refresh;
  };
  // The refresh depends on the requested change, not on a visible difference: 0 - 1 leaves 0 and
  // still refreshes, while a change of 0 does not. The last case would reach 2147484000, past the
  // int maximum, so it must saturate at 2147483647 instead of overflowing.
  const Case cases[] = {{300, -500, 0, true}, {300, -300, 0, true}, {300, 200, 500, true},
                        {300, 0, 300, false}, {0, -1, 0, true},     {2147483000, 1000, 2147483647, true}};
  for (auto [op, field] : ops)
    for (const Case& c : cases) {
      RoleInfoClass r;
      r.*field = c.start;
      // The recorder counts across all cases, so the calls of one change are the difference from
      // this value.
      const int before = top.calls;
      (r.*op)(c.change);
      EXPECT_EQ(r.*field, c.expected) << c.start << " + " << c.change;
      EXPECT_EQ(top.calls - before, c.refresh ? 1 : 0) << c.start << " + " << c.change;
    }
  EXPECT_FALSE(top.lastFirst);
}

// The same kinds of change refresh the bar in the menu. Here the gold still arrives, so the scene
// holds back the refresh and not the change itself.
TEST_F(RecordsCurrency, OutsideTheMenuSceneTheTopBarIsLeftAlone) {
  enter("BattleScene");
  RoleInfoClass r;
  r.GetGold(50);
  r.GetTrophy(-5);
  EXPECT_EQ(r.gold, 50);
  EXPECT_EQ(top.calls, 0);
}

class RecordsEquipment : public ::testing::Test {
 protected:
  GlobalsGuard guard;
  void SetUp() override {
    MainMenuPlayerInfo::playerinfo = std::make_shared<RoleInfoClass>(profiletest::freshProfile());
  }
  RoleInfoClass& player() { return *MainMenuPlayerInfo::playerinfo; }
};

// The result has fixed places: clothes at 0, racket at 1, hair at 2. An id that matches no good,
// such as 9999, gives null in its own place and leaves the others filled, so callers must check
// each pointer.
TEST_F(RecordsEquipment, GetEquipGoodFindsTheGoodsByTheProfileIdsAndLeavesUnknownIdsEmpty) {
  player().clothid = 1003;
  player().racketid = 1002;
  player().hairid = 9999;
  const auto goods = Good::GetEquipGood();
  ASSERT_NE(goods[0], nullptr);
  ASSERT_NE(goods[1], nullptr);
  EXPECT_EQ(goods[0]->id, 1003);
  EXPECT_EQ(goods[0]->type, GoodType::Cloth);
  EXPECT_EQ(goods[1]->id, 1002);
  EXPECT_EQ(goods[1]->type, GoodType::Racket);
  EXPECT_EQ(goods[2], nullptr);
}

// List order decides when several goods qualify: clothes 2 and 3 are both bought and equipped, and
// 2 wins. The call also writes to the profile, so the ids are set to 0 beforehand to show that the
// stored value comes from it.
TEST_F(RecordsEquipment, ReturnEquipTakesTheFirstBoughtAndEquippedGoodAndStoresItsId) {
  auto& clothes = *player().playerclothlist;
  clothes[0].equip = false;
  clothes[1].equip = true;  // equipped but not owned: skipped
  clothes[2].bought = clothes[2].equip = true;
  clothes[3].bought = clothes[3].equip = true;
  player().clothid = 0;
  Cloth* c = Cloth::ReturnEquipCloth();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->id, clothes[2].id);
  EXPECT_EQ(player().clothid, clothes[2].id);

  player().racketid = 0;
  player().hairid = 0;
  ASSERT_NE(Racket::ReturnEquipRacket(), nullptr);
  ASSERT_NE(Hair::ReturnEquipHari(), nullptr);
  EXPECT_EQ(player().racketid, 1001);
  EXPECT_EQ(player().hairid, 1001);
  ASSERT_NE(Skill::ReturnEquipSkill(), nullptr);
  EXPECT_EQ(Skill::ReturnEquipSkill()->id, 1001);

  for (Hair& h : *player().playerhairlist) h.equip = false;
  // A known id is set first, so that a call which finds nothing but still cleared or replaced the
  // id would be noticed.
  player().hairid = 1001;
  EXPECT_EQ(Hair::ReturnEquipHari(), nullptr);
  EXPECT_EQ(player().hairid, 1001);  // untouched when nothing qualifies
}

TEST(RecordsNewProfile, GetPlayerInfoReplacesThePlayerWithTheStartingProfile) {
  GlobalsGuard guard;
  // Holding the old record keeps its memory in use, so the new one cannot get the same address and
  // the pointer comparison below is meaningful.
  auto old = std::make_shared<RoleInfoClass>();
  MainMenuPlayerInfo::playerinfo = old;
  MainMenuPlayerInfo::GetPlayerInfo("Mia");
  const RoleInfoClass& p = *MainMenuPlayerInfo::playerinfo;
  EXPECT_NE(&p, old.get());
  EXPECT_EQ(p.name, "Mia");
  EXPECT_TRUE(p.isplayer);
  EXPECT_EQ(p.guid, "player");
  EXPECT_EQ(std::tie(p.maxendurance, p.endurance, p.technic, p.agility), std::make_tuple(40.f, 40.f, 35.f, 40.f));
  EXPECT_EQ(std::tie(p.gold, p.xp, p.Trophy, p.playtimes), std::make_tuple(150, 100, 0, 0));
  EXPECT_FALSE(p.replay);
  EXPECT_TRUE(p.championShipsClassisnull);
  // The lists are absent here, not empty, so they must be filled before anything dereferences
  // them.
  EXPECT_FALSE(p.playertasklist.has_value());
  EXPECT_FALSE(p.playerskilllist.has_value());
  EXPECT_FALSE(p.playerclothlist.has_value());
  EXPECT_FALSE(p.playerracketlist.has_value());
  EXPECT_FALSE(p.playerhairlist.has_value());
  EXPECT_EQ(std::tie(p.hairid, p.clothid, p.racketid), std::make_tuple(0, 0, 0));
}

// A fixed seed makes the counts repeatable. With 20000 draws a share of 0.5 has a standard
// deviation of about 0.0035, so the tolerance of 0.02 leaves ample room for chance but still
// catches a wrong weight.
TEST(RecordsEnemySkill, DrawsFollowTheTrophyBands) {
  struct Band {
    int trophy;
    std::map<int, double> share;  // skill position -> expected share of draws
  };
  const Band bands[] = {
      {0, {{0, 0.5}, {4, 0.5}}},
      {249, {{0, 0.5}, {4, 0.5}}},
      {250, {{0, 1 / 3.}, {4, 1 / 3.}, {1, 1 / 3.}}},
      {999, {{0, 1 / 3.}, {4, 1 / 3.}, {1, 1 / 3.}}},
      {1000, {{0, 0.25}, {4, 0.25}, {1, 0.25}, {5, 0.25}}},
      {2999, {{0, 0.25}, {4, 0.25}, {1, 0.25}, {5, 0.25}}},
      {3000, {{1, 0.2}, {2, 0.4}, {3, 0.2}, {5, 0.2}}},
      {7999, {{1, 0.2}, {2, 0.4}, {3, 0.2}, {5, 0.2}}},
  };
  constexpr int kDraws = 20000;
  for (const Band& b : bands) {
    eng::Random rnd(1234);
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[EnemySkillPosition(b.trophy, rnd)];
    // Equal sizes, together with every expected position being present, rule out a draw outside
    // the band.
    ASSERT_EQ(seen.size(), b.share.size()) << "trophy " << b.trophy;
    for (auto [pos, share] : b.share) {
      ASSERT_TRUE(seen.count(pos)) << "trophy " << b.trophy << " never drew position " << pos;
      EXPECT_NEAR(seen[pos] / double(kDraws), share, 0.02) << "trophy " << b.trophy << " position " << pos;
    }
  }
}

TEST(RecordsEnemySkill, TakesThePlayersSkillAtTheDrawnPositionOrNoneWhenTheCatalogueIsShort) {
  GlobalsGuard guard;
  MainMenuPlayerInfo::playerinfo = std::make_shared<RoleInfoClass>(profiletest::freshProfile());
  RoleInfoClass enemy;
  enemy.Trophy = 5000;
  // Two generators with the same seed stay in step only if enemyskill uses up its draws exactly as
  // EnemySkillPosition does. An extra draw in either one would soon make the positions differ.
  eng::Random a(7), b(7);
  for (int i = 0; i < 50; ++i) {
    const int pos = EnemySkillPosition(enemy.Trophy, a);
    Skill* s = enemy.enemyskill(b);
    ASSERT_NE(s, nullptr);
    // Comparing addresses shows that the skill is the player's own entry and not a copy, so the
    // pointer lasts no longer than that list's storage.
    EXPECT_EQ(s, &(*MainMenuPlayerInfo::playerinfo->playerskilllist)[pos]);
  }
  // Five skills leave positions 0 to 4. At 5000 trophies position 5 has a share of 0.2, so about
  // 10 of the 50 draws below should find nothing.
  MainMenuPlayerInfo::playerinfo->playerskilllist->resize(5);
  eng::Random c(7);
  int missing = 0;
  for (int i = 0; i < 50; ++i) missing += enemy.enemyskill(c) == nullptr;
  EXPECT_GT(missing, 0);  // position 5 is drawn sometimes and must not be read past the end
  MainMenuPlayerInfo::playerinfo.reset();
  EXPECT_EQ(enemy.enemyskill(c), nullptr);
}

}  // namespace

namespace {

TEST(RecordsVideoForGold, GetPlayTimesReportsThenAsksForAVideoWhoseGoldFollowsTheRankAndSaves) {
  GlobalsGuard guard;
  profiletest::TempFolder folder;
  // The folder is set before the profile is created, so that the save checked at the end lands in
  // the temporary folder.
  eng::io::setDataFolder(folder.path());
  BridgeFixture bridge;  // EDITOR: a requested video counts as watched at once
  MainMenuPlayerInfo::GetPlayerInfo("Vid");
  // Both values differ from what the callback expects, so GetPlayTimes itself must have set them
  // before the video was requested.
  StartMenuSceneController::playVedioReturnType = PlayVedioReturnType::GetGood;
  StartMenuSceneController::playvideogold = 77;
  const auto analytics = folder.file("analytics.jsonl");
  ASSERT_TRUE(Nativebridge::SetAnalyticsLog(analytics.string()));
  std::string reportedBeforeVideo;
  int watched = 0;
  Nativebridge::Instance()->rewardCallback.push_back([&](const std::string&) {
    ++watched;
    // The log is read inside the callback, while GetPlayTimes is still running. That proves the
    // order: a report written after the video would be missing from this text.
    reportedBeforeVideo = eng::io::readFile(analytics).value_or("");
    EXPECT_EQ(StartMenuSceneController::playVedioReturnType, PlayVedioReturnType::GetGold);
    EXPECT_EQ(StartMenuSceneController::playvideogold, 0);
  });
  // Despite its name, GetPlayTimes must leave playtimes as it was.
  const int playtimes = MainMenuPlayerInfo::playerinfo->playtimes;

  MainMenuPlayerInfo::playerinfo->GetPlayTimes();
  Nativebridge::SetAnalyticsLog("");

  EXPECT_EQ(watched, 1);
  EXPECT_EQ(reportedBeforeVideo,
            "{\"event\":\"Button\",\"page\":\"video\",\"btn_name\":\"shipin\",\"btn_type\":\"2\"}\n");
  EXPECT_EQ(MainMenuPlayerInfo::playerinfo->playtimes, playtimes);
  auto saved = ProfileFile::LoadPlayer(folder.path(), true);
  ASSERT_TRUE(saved.profile);
  EXPECT_EQ(saved.profile->name, "Vid");
  StartMenuSceneController::playVedioReturnType = PlayVedioReturnType::GetGold;
}

}  // namespace
