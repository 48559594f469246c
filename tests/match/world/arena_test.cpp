// The match's arena, which the menu's stage shows too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "match/world/arena_builder.h"

namespace {

// The crowd's painted rows of an arena, front tier first.
std::vector<eng::ImagePtr> crowdRows(eng::GameObject& arena) {
  std::vector<eng::ImagePtr> rows;
  for (int k = 1; k <= 9; ++k) {
    eng::GameObject* row = arena.find("Crowd/Row" + std::to_string(k));
    const eng::MeshRenderer* r = row ? row->getComponent<eng::MeshRenderer>() : nullptr;
    rows.push_back(r && r->material ? r->material->mainTexture : nullptr);
  }
  return rows;
}

// The crowd painted ahead on a worker (the start-up does so while the window opens) is the one
// an arena paints for itself, pixel for pixel, and is handed to one arena only.
TEST(Arena, TheCrowdPaintedAheadIsTheOneTheArenaPaintsItself) {
  eng::Engine e;
  const std::vector<eng::ImagePtr> own = crowdRows(BuildBattleArena(e));
  PrefetchArenaCrowd();
  const std::vector<eng::ImagePtr> ahead = crowdRows(BuildBattleArena(e));
  const std::vector<eng::ImagePtr> after = crowdRows(BuildBattleArena(e));
  for (std::size_t k = 0; k < own.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(own[k] && ahead[k] && after[k]);
    EXPECT_NE(own[k], ahead[k]);
    EXPECT_NE(ahead[k], after[k]) << "a picture painted ahead goes to one arena";
    EXPECT_EQ(ahead[k]->width, own[k]->width);
    EXPECT_TRUE(ahead[k]->copyPixels() == own[k]->copyPixels());
  }
  // The tiers differ from one another (the dice runs on across them).
  EXPECT_FALSE(own[0]->copyPixels() == own[1]->copyPixels());
}

}  // namespace
