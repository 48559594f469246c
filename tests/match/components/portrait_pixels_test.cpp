// The VS banner's two portraits as the GL backend draws them (offscreen; skipped without a GL
// driver): each card's picture shows its own role, told apart by the kit colour. The player's
// picture holds the player's cloth colour and not the opponent's; the opponent's picture holds the
// opponent's, or its second colourway when both roles wear the same cloth.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "match/components/match_fixture.h"
#include "match/hud/battle_scene_vs_menu.h"
#include "match/hud/portrait_camera.h"
#include "match/world/role_dressing.h"
#include "match/world/role_rig.h"
#include "services/texture_manager.h"

namespace {

// Colour without its brightness, so a lit and a shaded patch of one cloth compare alike.
glm::vec3 chroma(glm::vec3 c) {
  const float sum = c.r + c.g + c.b;
  return sum > 1e-4f ? c / sum : glm::vec3(1.0f / 3);
}

// The cloth's main colour: the mean of its opaque pixels.
glm::vec3 meanColour(const eng::Image& img) {
  glm::dvec3 sum(0);
  double n = 0;
  for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    if (img.rgba[i + 3] < 128) continue;
    sum += glm::dvec3(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]) / 255.0;
    n += 1;
  }
  return n > 0 ? glm::vec3(sum / n) : glm::vec3(0);
}

struct Count {
  int own = 0, other = 0;
};

// Pixels of `pic` (not its background) nearer in chroma to `own` than to `other`, and the reverse,
// counting only pixels close to one of the two.
Count kitPixels(const eng::Image& pic, glm::vec3 background, glm::vec3 own, glm::vec3 other) {
  Count c;
  const glm::vec3 a = chroma(own), b = chroma(other), bg = chroma(background);
  for (std::size_t i = 0; i + 3 < pic.rgba.size(); i += 4) {
    const glm::vec3 p = glm::vec3(pic.rgba[i], pic.rgba[i + 1], pic.rgba[i + 2]) / 255.0f;
    if (p.r + p.g + p.b < 0.15f) continue;  // too dark to have a colour
    const glm::vec3 q = chroma(p);
    if (glm::length(q - bg) < 0.02f) continue;
    const float da = glm::length(q - a), db = glm::length(q - b);
    if (std::min(da, db) > 0.06f) continue;
    (da < db ? c.own : c.other) += 1;
  }
  return c;
}

class PortraitPixels : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { window_ = eng::Window::createOffscreen(64, 64, &why_).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  static eng::Window* window_;
  static std::string why_;
};
eng::Window* PortraitPixels::window_ = nullptr;
std::string PortraitPixels::why_;

TEST_P(PortraitPixels, EachCardShowsItsOwnRolesKit) {
  if (!window_) GTEST_SKIP() << "no GL context available: " << why_;
  const bool sameCloth = GetParam();
  MatchFixture f(GameModel::Battle, 1001, 7, RoleRank::Rank1, true);
  f.frames(3);
  // Plain cloths of clearly different colours, so a pixel tells whose kit it is.
  const glm::vec3 colours[] = {{0.85f, 0.15f, 0.15f}, {0.15f, 0.7f, 0.2f}, {0.95f, 0.8f, 0.1f}};
  TextureManager::ClothDict.clear();
  for (int i = 0; i < 3; ++i) {
    auto img = std::make_shared<eng::Image>();
    img->width = img->height = 4;
    for (int p = 0; p < 16; ++p)
      for (float v : {colours[i].r, colours[i].g, colours[i].b, 1.0f})
        img->rgba.push_back(static_cast<uint8_t>(v * 255));
    TextureManager::ClothDict[1001 + i] = img;
  }
  const int playerCloth = 1001, enemyCloth = sameCloth ? 1001 : 1002;
  f.profile().clothid = playerCloth;
  auto* rig = f.player().getComponent<RoleRig>();
  ASSERT_TRUE(rig && RoleDressing::ApplyCloth(rig->clothmaterial, playerCloth));
  ASSERT_TRUE(EnemyInfo::enemyinfo && EnemyInfo::_instance);
  EnemyInfo::enemyinfo->clothid = enemyCloth;
  EnemyInfo::_instance->UpdateInfo();
  const eng::ImagePtr playerKit = TextureManager::ClothDict[playerCloth];
  eng::ImagePtr enemyKit = TextureManager::ClothDict[enemyCloth];
  if (sameCloth) enemyKit = RoleDressing::SecondColourway(enemyKit);

  BattleSceneVSMenu* vs = BattleSceneVSMenu::_instance;
  ASSERT_TRUE(vs && vs->playercamera && vs->enemycamera);
  eng::Renderer r(f.engine, window_);
  eng::Animator* enemyAnim = f.enemy().getComponent<eng::Animator>();
  ASSERT_TRUE(enemyAnim);
  const float stance = enemyAnim->GetFloat("IdleState");
  vs->Show();
  std::string error;
  for (int i = 0; i < 12; ++i) {  // the opponent's portrait waits for its rest pose
    f.step();
    ASSERT_TRUE(r.capture(&error)) << error;
  }
  const eng::ImagePtr pics[2] = {PortraitCamera::Picture(*vs->playercamera), PortraitCamera::Picture(*vs->enemycamera)};
  const glm::vec3 kits[2] = {meanColour(*playerKit), meanColour(*enemyKit)};
  const char* who[2] = {"player", "opponent"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(who[i]);
    ASSERT_TRUE(pics[i]);
    ASSERT_GT(pics[i]->version, 0u) << "the portrait was never drawn";
    const eng::GameObject* camObj = i == 0 ? vs->playercamera : vs->enemycamera;
    const glm::vec3 bg = glm::vec3(camObj->getComponent<eng::Camera>()->backgroundColor);
    const Count c = kitPixels(*pics[i], bg, kits[i], kits[1 - i]);
    const int total = pics[i]->width * pics[i]->height;
    EXPECT_GT(c.own, total / 50) << "own kit pixels " << c.own << ", the other's " << c.other;
    EXPECT_GT(c.own, 3 * c.other) << "own kit pixels " << c.own << ", the other's " << c.other;
  }
  // The opponent rests for its picture and takes its stance again as the cards go.
  EXPECT_EQ(enemyAnim->GetFloat("IdleState"), 0.0f);
  vs->Hide();
  EXPECT_EQ(enemyAnim->GetFloat("IdleState"), stance);
  EXPECT_NE(stance, 0.0f) << "the match's opponent stands ready";
  TextureManager::ResetStatics();
}

INSTANTIATE_TEST_SUITE_P(Cloths, PortraitPixels, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "SameCloth" : "DifferentCloths");
                         });

}  // namespace
