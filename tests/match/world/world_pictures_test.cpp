// The world's painted pictures: two arenas standing at once (a scene built while the one before
// still stands) share them, and every picture that can paint itself again paints exactly the
// pixels it was made with, so freeing them after the upload changes nothing on screen.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "match/world/arena_builder.h"
#include "match/world/court_builder.h"
#include "match/world/world_icons.h"

namespace {

std::vector<eng::ImagePtr> picturesOf(const eng::GameObject& root) {
  std::vector<eng::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers);
  std::vector<eng::ImagePtr> out;
  for (const eng::MeshRenderer* r : renderers)
    if (r->material && r->material->mainTexture) out.push_back(r->material->mainTexture);
  return out;
}

void expectRedrawsExactly(const std::vector<eng::ImagePtr>& pictures, const char* what) {
  int redrawable = 0;
  for (const eng::ImagePtr& img : pictures) {
    ASSERT_TRUE(img);
    if (!img->redraw) continue;
    ++redrawable;
    EXPECT_EQ(img->redraw(), img->rgba) << what << ": a " << img->width << "x" << img->height
                                        << " picture paints other pixels the second time";
  }
  EXPECT_GT(redrawable, 0) << what << ": no picture can paint itself again";
}

TEST(WorldPictures, ArenasStandingAtOnceShareTheirPictures) {
  eng::Engine e;
  const std::vector<eng::ImagePtr> first = picturesOf(BuildBattleArena(e));
  const std::vector<eng::ImagePtr> second = picturesOf(BuildBattleArena(e));
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "picture " << i;
  // The crowd's nine rows are painted from one dice in turn: each row is its own picture.
  std::set<const eng::Image*> crowd;
  for (const eng::ImagePtr& img : first)
    if (img->width == 2048) crowd.insert(img.get());
  EXPECT_EQ(crowd.size(), 9u);
  expectRedrawsExactly(first, "arena");
}

TEST(WorldPictures, RedrawsPaintThePixelsOfTheFirstPainting) {
  eng::Engine e;
  expectRedrawsExactly(picturesOf(BuildTrainingHall(e)), "training hall");
  expectRedrawsExactly(picturesOf(*BuildCourt(e).court), "court");
  expectRedrawsExactly(WorldIcons::ClothIcons(), "cloth icons");
  expectRedrawsExactly(WorldIcons::RacketIcons(), "racket icons");
  expectRedrawsExactly(WorldIcons::RoleModelIcons(), "role model icons");
}

}  // namespace
