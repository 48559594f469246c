// Dressing roles by good ids through the process's lookup tables, the equipment bonus totals,
// the shop's preview, and the tables themselves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/main_menu_player_info.h"
#include "engine/render/material.h"
#include "engine/scene/engine.h"
#include "match/world/role_art.h"
#include "match/world/role_dressing.h"
#include "match/world/role_feature.h"
#include "match/world/role_rig.h"
#include "scenes/world_roles.h"
#include "services/sprite_manager.h"
#include "services/texture_manager.h"

namespace {

// Makes any of the goods types, as long as it has these fields. One flag sets both bought and
// equip, so a test item is never worn without being owned.
template <typename T>
T good(int id, int addend, int addtech, int addagi, bool equip) {
  T g;
  g.id = id;
  g.addend = addend;
  g.addtech = addtech;
  g.addagi = addagi;
  g.bought = equip;
  g.equip = equip;
  return g;
}

// Fixture with a profile whose bonuses expose a wrong total: the unequipped model 1006 carries
// nines and the equipped skill fifties, so counting either by mistake shifts the sums visibly.
class Dressing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lookup tables are static and filled only once, so they are emptied before each test;
    // otherwise a test would see pictures from an earlier one's scene.
    TextureManager::ResetStatics();
    SpriteManager::ResetStatics();
    auto p = std::make_shared<RoleInfoClass>();
    p->playerclothlist = std::vector<Cloth>{good<Cloth>(1001, 0, 0, 0, false), good<Cloth>(1003, 5, 0, 3, true)};
    p->playerracketlist = std::vector<Racket>{good<Racket>(1002, 1, 4, 0, true)};
    p->playerhairlist = std::vector<Hair>{good<Hair>(1005, 0, 3, 2, true), good<Hair>(1006, 9, 9, 9, false)};
    p->playerskilllist = std::vector<Skill>{good<Skill>(1001, 50, 50, 50, true)};
    // These ids name the same goods that are marked equip in the lists above. Keep the two in step
    // when changing the profile, or the look and the totals will describe different outfits.
    p->clothid = 1003;
    p->racketid = 1002;
    p->hairid = 1005;
    MainMenuPlayerInfo::playerinfo = p;
  }
  void TearDown() override {
    MainMenuPlayerInfo::playerinfo.reset();
    TextureManager::ResetStatics();
    SpriteManager::ResetStatics();
  }

  // Gives the id of the visible model only when exactly one is active, index 0 being 1001. With
  // none active it returns 0 and with two it returns -2, so neither case can pass for a real id.
  static int shownModel(const RoleRig& rig) {
    int shown = 0, which = 0;
    for (std::size_t i = 0; i < rig.hairgos.size(); ++i)
      if (rig.hairgos[i]->activeSelf()) {
        ++shown;
        which = 1001 + static_cast<int>(i);
      }
    return shown == 1 ? which : -shown;
  }
};

TEST_F(Dressing, PlayerRoleWearsTheProfilesGoodsAndTotalsTheirBonuses) {
  eng::Engine e;
  BuildWorldTextures(e);
  eng::GameObject& role = BuildPlayerRole(e, {1.96f, 0, -6});
  const RoleRig& rig = *role.getComponent<RoleRig>();
  ASSERT_EQ(RoleFeature::_instance, role.getComponent<RoleFeature>());
  ASSERT_EQ(rig.hairgos.size(), 7u);

  RoleFeature::_instance->UpdateInfo();
  // Ids start at 1001 and the art arrays at 0, so cloth 1003 is picture 2 and racket 1002 is
  // picture 1.
  EXPECT_EQ(rig.clothmaterial->mainTexture, RoleArt::ClothTextures()[2]);
  EXPECT_EQ(rig.racketmaterial->mainTexture, RoleArt::RacketTextures()[1]);
  EXPECT_EQ(shownModel(rig), 1005);
  // Cloth 5/0/3 + racket 1/4/0 + role model 0/3/2; the skill and the unequipped goods add nothing.
  const RoleInfoClass& p = *MainMenuPlayerInfo::playerinfo;
  EXPECT_EQ(p.otherendurance, 6);
  EXPECT_EQ(p.othertechnic, 7);
  EXPECT_EQ(p.otheragility, 5);

  // The shop's preview changes the look only; dressing again ends it.
  Hair preview = good<Hair>(1007, 9, 9, 9, false);
  // Previews add up: the model from this call is still shown after the cloth preview that follows.
  // The racket keeps the profile's picture because none is previewed, and the skill changes
  // nothing that is checked here.
  RoleFeature::_instance->UpdateInfo(preview);
  RoleFeature::_instance->UpdateInfo(good<Cloth>(1004, 9, 9, 9, false));
  RoleFeature::_instance->UpdateInfo(good<Skill>(1006, 9, 9, 9, false));
  EXPECT_EQ(shownModel(rig), 1007);
  EXPECT_EQ(rig.clothmaterial->mainTexture, RoleArt::ClothTextures()[3]);
  EXPECT_EQ(rig.racketmaterial->mainTexture, RoleArt::RacketTextures()[1]);
  // p refers to the live profile, so this would show it if a preview's nines had been added to the
  // totals.
  EXPECT_EQ(p.otherendurance, 6);
  RoleFeature::_instance->UpdateInfo();
  EXPECT_EQ(shownModel(rig), 1005);
  EXPECT_EQ(rig.clothmaterial->mainTexture, RoleArt::ClothTextures()[2]);
}

TEST_F(Dressing, UnknownIdsKeepTheLookAndNeverLeaveARoleWithoutABody) {
  eng::Engine e;
  BuildWorldTextures(e);
  const RoleRig& rig = *BuildEnemyRole(e, {1.96f, 0, 2}).getComponent<RoleRig>();
  RoleInfoClass enemy;
  enemy.clothid = 1002;
  enemy.racketid = 1005;
  enemy.hairid = 1003;
  RoleDressing::DressFromRecord(&enemy, rig.clothmaterial, rig.racketmaterial, rig.hairgos);
  EXPECT_EQ(rig.clothmaterial->mainTexture, RoleArt::ClothTextures()[1]);
  EXPECT_EQ(rig.racketmaterial->mainTexture, RoleArt::RacketTextures()[4]);
  EXPECT_EQ(shownModel(rig), 1003);

  // 1000 and 1008 lie just outside the seven role models, 1001 to 1007; 0 and -5 are far out.
  // Cloth and racket keep their last picture, but the model falls back to 1001 rather than staying
  // at 1003, so that one body is always visible.
  for (int bad : {0, 1000, 1008, -5}) {
    enemy.clothid = enemy.racketid = enemy.hairid = bad;
    RoleDressing::DressFromRecord(&enemy, rig.clothmaterial, rig.racketmaterial, rig.hairgos);
    EXPECT_EQ(rig.clothmaterial->mainTexture, RoleArt::ClothTextures()[1]) << bad;
    EXPECT_EQ(rig.racketmaterial->mainTexture, RoleArt::RacketTextures()[4]) << bad;
    EXPECT_EQ(shownModel(rig), 1001) << bad;
  }
  // Without a record or a profile nothing changes.
  RoleDressing::DressFromRecord(nullptr, rig.clothmaterial, rig.racketmaterial, rig.hairgos);
  EXPECT_EQ(shownModel(rig), 1001);
}

// Two sides in the same cloth: the opponent wears its second colourway, which differs visibly
// from the player's (every kit, white ones too), and its record keeps the id. Different cloths
// are shown as they are.
TEST_F(Dressing, AnOpponentInThePlayersClothWearsItsSecondColourway) {
  eng::Engine e;
  BuildWorldTextures(e);
  const RoleRig& rig = *BuildEnemyRole(e, {1.96f, 0, 2}).getComponent<RoleRig>();
  RoleInfoClass player, enemy;
  // Goes through every cloth, with both sides wearing the same id each time. Passing the player's
  // record as the last argument is what lets the dressing notice the clash.
  for (int id = 1001; id < 1001 + static_cast<int>(RoleArt::ClothTextures().size()); ++id) {
    SCOPED_TRACE(id);
    player.clothid = enemy.clothid = id;
    RoleDressing::DressFromRecord(&enemy, rig.clothmaterial, rig.racketmaterial, rig.hairgos, &player);
    const eng::ImagePtr own = RoleArt::ClothTextures()[static_cast<std::size_t>(id - 1001)];
    const eng::ImagePtr shown = rig.clothmaterial->mainTexture;
    ASSERT_TRUE(shown && shown != own);
    EXPECT_EQ(enemy.clothid, id);
    // The loop below indexes both pictures with the same i, so unequal sizes must end the test
    // here.
    ASSERT_EQ(shown->rgba.size(), own->rgba.size());
    double diff = 0;
    // Pixels are four bytes with alpha last, so every fourth byte is skipped. Three quarters of
    // the bytes are compared, which is why the mean divides by size times 0.75: 16 bytes hold 12
    // colour values.
    for (std::size_t i = 0; i < own->rgba.size(); ++i)
      if (i % 4 != 3) diff += std::abs(static_cast<int>(shown->rgba[i]) - static_cast<int>(own->rgba[i]));
    EXPECT_GT(diff / (own->rgba.size() * 0.75), 40.0);  // mean change per channel, of 255
    // Made once: the same picture again.
    RoleDressing::DressFromRecord(&enemy, rig.clothmaterial, rig.racketmaterial, rig.hairgos, &player);
    EXPECT_EQ(rig.clothmaterial->mainTexture, shown);
  }
  // The player's record is still passed, but the ids differ, so the opponent gets the ordinary
  // picture of 1002.
  player.clothid = 1001;
  enemy.clothid = 1002;
  RoleDressing::DressFromRecord(&enemy, rig.clothmaterial, rig.racketmaterial, rig.hairgos, &player);
  EXPECT_EQ(rig.clothmaterial->mainTexture, RoleArt::ClothTextures()[1]);
}

TEST_F(Dressing, TablesMapIdsToPicturesOncePerProcess) {
  {
    eng::Engine e;
    BuildWorldTextures(e);
    EXPECT_TRUE(TextureManager::init);
    EXPECT_TRUE(SpriteManager::Init);
    const struct {
      const std::map<int, eng::ImagePtr>& table;
      std::size_t count;
    } tables[] = {{TextureManager::ClothDict, 4},      {TextureManager::RacketDict, 5},
                  {SpriteManager::SkillSpritedict, 6}, {SpriteManager::TaskSpritedict, 17},
                  {SpriteManager::ClothSpritedict, 4}, {SpriteManager::HairSpritedict, 7},
                  {SpriteManager::RacketSpritedict, 5}};
    for (const auto& t : tables) {
      ASSERT_EQ(t.table.size(), t.count);
      // The map is sorted by id, so its size, first key and last key together prove there are no
      // gaps: four entries from 1001 to 1004 can only be consecutive.
      EXPECT_EQ(t.table.begin()->first, 1001);
      EXPECT_EQ(t.table.rbegin()->first, 1000 + static_cast<int>(t.count));
      for (const auto& [id, img] : t.table) ASSERT_TRUE(img && img->width > 0) << id;
    }
    // Pictures tell the goods apart.
    EXPECT_NE(SpriteManager::HairSpritedict.at(1001)->rgba, SpriteManager::HairSpritedict.at(1002)->rgba);
    EXPECT_NE(SpriteManager::ClothSpritedict.at(1001)->rgba, SpriteManager::ClothSpritedict.at(1002)->rgba);
    // One past the last of the six skills: a lookup that misses gives null instead of adding an
    // entry or throwing.
    EXPECT_EQ(SpriteManager::Find(SpriteManager::SkillSpritedict, 1007), nullptr);
  }
  // A later manager with other arrays changes nothing.
  const eng::ImagePtr first = TextureManager::ClothDict.at(1001);
  eng::Engine e;
  eng::GameObject& o = e.createObject("Other");
  // The object is inactive while its array is filled, so the manager already has its different
  // pictures when it is activated. The tables, filled by the earlier manager and outliving its
  // engine, must still not change.
  o.setActive(false);
  o.addComponent<TextureManager>().ClothTextures = {RoleArt::RacketTextures()[0]};
  o.setActive(true);
  EXPECT_EQ(TextureManager::ClothDict.at(1001), first);
  EXPECT_EQ(TextureManager::ClothDict.size(), 4u);
}

}  // namespace

namespace {

// The racket comes in the menu's close-up detail and the match's coarser one, whichever is asked
// for first, and each is built once.
TEST(RacketMesh, EachDetailHasItsOwnMeshWhicheverComesFirst) {
  // The far mesh is asked for first on purpose: one cache shared by both details would hand it out
  // again for the close one, and the index counts would be equal.
  const eng::MeshPtr far = RoleArt::RacketMesh(kRoleDetailFar);
  const eng::MeshPtr close = RoleArt::RacketMesh(kRoleDetailClose);
  EXPECT_LT(far->indices.size(), close->indices.size());
  // Comparing pointers shows that the mesh is reused, not built again with equal contents.
  EXPECT_EQ(RoleArt::RacketMesh(kRoleDetailFar), far);
  EXPECT_EQ(RoleArt::RacketMesh(kRoleDetailClose), close);
}

// The shop's pictures stopped part way (the process ending) are never handed out in part: the
// next scene that needs them gets every set, drawn again.
TEST_F(Dressing, ShopPicturesCutShortAreDrawnAgainWhole) {
  // Cancelling must follow the prefetch directly, since the first call returns true only if it
  // interrupts unfinished drawing. The second call finds nothing left to stop.
  PrefetchWorldPictures();
  EXPECT_TRUE(CancelWorldPictures()) << "stopped at once, the drawing is cut short";
  EXPECT_FALSE(CancelWorldPictures()) << "nothing is under way any more";
  eng::Engine e;
  // Building the textures after the cancel has to produce complete sets by itself, whatever the
  // interrupted drawing had got done.
  const SpriteManager& sprites = *BuildWorldTextures(e).getComponent<SpriteManager>();
  EXPECT_EQ(sprites.SkillSprites.size(), 6u);
  EXPECT_EQ(sprites.ClothSprites.size(), RoleArt::ClothTextures().size());
  EXPECT_EQ(sprites.HairSprites.size(), 7u);
  EXPECT_EQ(sprites.RacketSprites.size(), RoleArt::RacketTextures().size());
  EXPECT_FALSE(sprites.TaskSprites.empty());
  // The sizes above would also match if a set had empty slots, so each picture is checked as well.
  for (const auto* set : {&sprites.SkillSprites, &sprites.ClothSprites, &sprites.HairSprites, &sprites.RacketSprites})
    for (const eng::ImagePtr& p : *set) EXPECT_TRUE(p);
  EXPECT_FALSE(CancelWorldPictures()) << "a finished drawing is kept";
}

}  // namespace
