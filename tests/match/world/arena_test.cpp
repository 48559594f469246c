// The match's arena, which the menu's stage shows too.
#include <gtest/gtest.h>

#include <cstdint>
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

// Arenas standing at once (the menu's stage under a match being built) share the crowd's
// pictures; once none stands, the next one takes the crowd painted ahead on a worker (the
// start-up does so while the window opens), which is the one an arena paints for itself, pixel
// for pixel.
TEST(Arena, TheCrowdIsSharedWhileShownAndPaintedAheadOtherwise) {
  std::vector<std::vector<uint8_t>> ownPixels;
  {
    eng::Engine e;
    const std::vector<eng::ImagePtr> own = crowdRows(BuildBattleArena(e));
    const std::vector<eng::ImagePtr> second = crowdRows(BuildBattleArena(e));
    for (std::size_t k = 0; k < own.size(); ++k) {
      SCOPED_TRACE(k);
      ASSERT_TRUE(own[k] && second[k]);
      EXPECT_EQ(own[k], second[k]) << "two arenas standing at once share a row";
      ownPixels.push_back(own[k]->copyPixels());
    }
  }
  PrefetchArenaCrowd();
  eng::Engine e;
  const std::vector<eng::ImagePtr> ahead = crowdRows(BuildBattleArena(e));
  ASSERT_EQ(ahead.size(), ownPixels.size());
  for (std::size_t k = 0; k < ahead.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(ahead[k]);
    EXPECT_TRUE(ahead[k]->copyPixels() == ownPixels[k]);
  }
  // The tiers differ from one another (the dice runs on across them).
  EXPECT_FALSE(ownPixels[0] == ownPixels[1]);
}

}  // namespace
