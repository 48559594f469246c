// Partial frames without GL: where a frame must be drawn over the picture still in the back
// buffer, and the posed boxes that bound a skinned mesh. The pictures are compared in gl_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/frame_damage.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "render_scene.h"

namespace {

using eng::PixelRect;
using rendertest::quad;
using Rects = std::vector<PixelRect>;

constexpr int kW = 400, kH = 200;

std::vector<const eng::UiQuad*> ptrs(const std::vector<eng::UiQuad>& qs) {
  std::vector<const eng::UiQuad*> out;
  for (const eng::UiQuad& q : qs) out.push_back(&q);
  return out;
}

bool covers(const Rects& cover, const PixelRect& r) {
  // Every pixel of r lies in one of `cover`.
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      bool in = false;
      for (const PixelRect& c : cover) in = in || (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1);
      if (!in) return false;
    }
  return true;
}

long long area(const Rects& rs) {
  long long a = 0;
  for (const PixelRect& r : rs) a += r.area();
  return a;
}

TEST(UiQuadPixels, CountFromTheBottomWithAPixelOfMarginInsideTheClipAndTheTarget) {
  const PixelRect r = eng::uiQuadPixels(quad(10, 20, 30, 40), kW, kH);
  EXPECT_EQ(r.x0, 9);
  EXPECT_EQ(r.x1, 41);
  EXPECT_EQ(r.y0, kH - 61);  // the quad's bottom edge, y = 60 from the top
  EXPECT_EQ(r.y1, kH - 19);
  eng::UiQuad clipped = quad(10, 20, 30, 40);
  clipped.clip = glm::vec4(0, 0, 25, 30);
  const PixelRect c = eng::uiQuadPixels(clipped, kW, kH);
  EXPECT_EQ(c.x1, 25);
  EXPECT_EQ(c.y0, kH - 30);
  clipped.clip = glm::vec4(100, 100, 10, 10);
  EXPECT_EQ(eng::uiQuadPixels(clipped, kW, kH).area(), 0);
  const PixelRect off = eng::uiQuadPixels(quad(-50, -50, 600, 600), kW, kH);
  EXPECT_EQ(off.area(), kW * kH);
}

TEST(DisjointCover, CoversEveryRectangleWithFewRectanglesThatShareNoPixel) {
  const std::vector<Rects> cases = {
      {},
      {{0, 0, 10, 10}},
      {{0, 0, 10, 10}, {5, 5, 20, 20}},   // overlapping: one
      {{0, 0, 10, 10}, {10, 0, 20, 10}},  // touching: may stay two
      {{0, 0, 4, 4}, {50, 50, 54, 54}, {100, 0, 104, 4}, {0, 100, 4, 104}, {150, 150, 154, 154}, {3, 3, 60, 8}},
      {{0, 0, 30, 30}, {20, 20, 50, 50}, {40, 0, 60, 25}},  // a chain that must all merge
  };
  for (const Rects& input : cases) {
    const Rects out = eng::disjointCover(input, 4);
    EXPECT_LE(out.size(), 4u);
    for (const PixelRect& r : input) EXPECT_TRUE(covers(out, r));
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(eng::overlaps(out[i], out[j]));
  }
  EXPECT_EQ(eng::disjointCover({{0, 0, 10, 10}, {200, 100, 210, 110}}, 4).size(), 2u);  // far apart: kept apart
}

class FrameDamageTest : public ::testing::Test {
 protected:
  eng::FrameDamage damage;
  std::vector<eng::UiQuad> ui{quad(0, 0, 400, 30, {0, 0, 0, 0.5f}), quad(20, 5, 60, 20), quad(300, 5, 80, 20)};
  std::optional<Rects> frame(bool continuous, std::optional<Rects> items, int age = 1) {
    return damage.update(continuous, std::move(items), ptrs(ui), age, kW, kH);
  }
};

TEST_F(FrameDamageTest, AFrameIsDrawnWhereItsItemsWereAndAreAndWhereTheUiChanged) {
  EXPECT_FALSE(frame(true, Rects{{100, 50, 140, 90}}));  // nothing known before it
  // The item moves right; the UI is the same.
  std::optional<Rects> d = frame(true, Rects{{110, 50, 150, 90}});
  ASSERT_TRUE(d);
  EXPECT_TRUE(covers(*d, {100, 50, 150, 90}));
  EXPECT_LE(area(*d), 50 * 40);
  // A label changes colour: its pixels join; the unchanged quads before and after it do not.
  ui[1].color = {1, 0, 0, 1};
  d = frame(true, Rects{{110, 50, 150, 90}});
  ASSERT_TRUE(d);
  EXPECT_TRUE(covers(*d, eng::uiQuadPixels(ui[1], kW, kH)));
  EXPECT_FALSE(covers(*d, eng::uiQuadPixels(ui[2], kW, kH)));
  // A quad appears in the middle of the list.
  ui.insert(ui.begin() + 2, quad(150, 150, 20, 20));
  d = frame(true, Rects{{110, 50, 150, 90}});
  ASSERT_TRUE(d);
  EXPECT_TRUE(covers(*d, eng::uiQuadPixels(ui[2], kW, kH)));
  EXPECT_FALSE(covers(*d, eng::uiQuadPixels(ui[1], kW, kH)));
  // A texture's pixels change under the same quad.
  auto image = std::make_shared<eng::Image>();
  ui[3].texture = image;
  frame(true, Rects{{110, 50, 150, 90}});
  image->version++;
  d = frame(true, Rects{{110, 50, 150, 90}});
  ASSERT_TRUE(d);
  EXPECT_TRUE(covers(*d, eng::uiQuadPixels(ui[3], kW, kH)));
  // Nothing moves and nothing changes: nothing to draw, which is not "everywhere".
  d = frame(true, Rects{});
  frame(true, Rects{});
  d = frame(true, Rects{});
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->empty());
}

TEST_F(FrameDamageTest, UnknownPicturesMeanEverywhere) {
  frame(true, Rects{{0, 0, 10, 10}});
  ASSERT_TRUE(frame(true, Rects{{0, 0, 10, 10}}));
  EXPECT_FALSE(frame(false, Rects{{0, 0, 10, 10}}));  // a new static picture
  ASSERT_TRUE(frame(true, Rects{{0, 0, 10, 10}}));
  EXPECT_FALSE(frame(true, std::nullopt));           // an item behind the camera
  EXPECT_FALSE(frame(true, Rects{{0, 0, 10, 10}}));  // ... and the frame after it
  ASSERT_TRUE(frame(true, Rects{{0, 0, 10, 10}}));
  EXPECT_FALSE(frame(true, Rects{{0, 0, 10, 10}}, 0));  // the surface keeps nothing
  EXPECT_FALSE(frame(true, Rects{{0, 0, 10, 10}}, eng::FrameDamage::kMaxAge + 1));
  EXPECT_FALSE(damage.update(true, Rects{{0, 0, 10, 10}}, ptrs(ui), 1, kW, kH + 1));  // resized
  frame(true, Rects{{0, 0, 10, 10}});
  EXPECT_FALSE(frame(true, Rects{{0, 0, 300, 190}}));  // most of the picture: whole
  damage.reset();
  EXPECT_FALSE(frame(true, Rects{{0, 0, 10, 10}}));
}

TEST_F(FrameDamageTest, AnOlderBackBufferGetsTheChangesOfEveryFrameSince) {
  frame(true, Rects{{0, 0, 10, 10}});
  frame(true, Rects{{100, 0, 110, 10}});
  const std::optional<Rects> d = frame(true, Rects{{200, 0, 210, 10}}, 2);
  ASSERT_TRUE(d);
  for (const PixelRect& r : {PixelRect{0, 0, 10, 10}, PixelRect{100, 0, 110, 10}, PixelRect{200, 0, 210, 10}})
    EXPECT_TRUE(covers(*d, r));
  const std::optional<Rects> one = frame(true, Rects{{200, 0, 210, 10}}, 1);
  ASSERT_TRUE(one);
  EXPECT_FALSE(covers(*one, {100, 0, 110, 10}));
}

// Every vertex a skin can pose lies in the posed box: bones turned, moved and scaled, vertices
// weighed by one to four of them.
TEST(PosedBox, HoldsEveryPosedVertex) {
  eng::MeshPtr mesh = eng::meshes::box({1, 2, 0.5f});
  const std::size_t n = mesh->positions.size();
  for (std::size_t v = 0; v < n; ++v) {
    const int k = static_cast<int>(v % 4);
    mesh->boneIndices.push_back(glm::u8vec4(v % 3, (v + 1) % 3, 2, 0));
    glm::vec4 w = k == 0   ? glm::vec4(1, 0, 0, 0)
                  : k == 1 ? glm::vec4(0.5f, 0.5f, 0, 0)
                  : k == 2 ? glm::vec4(0.2f, 0.3f, 0.5f, 0)
                           : glm::vec4(0.25f);
    mesh->boneWeights.push_back(w);
  }
  const std::vector<glm::mat4> skin = {
      glm::rotate(glm::translate(glm::mat4(1.0f), {0, 1.5f, 0}), 1.2f, glm::vec3(0, 0, 1)),
      glm::scale(glm::rotate(glm::mat4(1.0f), -0.7f, glm::vec3(1, 0, 0)), glm::vec3(1.3f)),
      glm::translate(glm::mat4(1.0f), {2, -1, 0.5f}),
  };
  const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, -3}), 0.4f, glm::vec3(0, 1, 0));
  const std::optional<eng::Bounds> box = eng::posedBox(eng::boneBoxes(*mesh, 32), skin, model);
  ASSERT_TRUE(box);
  for (std::size_t v = 0; v < n; ++v) {
    glm::mat4 blend(0.0f);
    for (int k = 0; k < 4; ++k) blend += skin[mesh->boneIndices[v][k] % 3] * mesh->boneWeights[v][k];
    const glm::vec3 p = glm::vec3(model * blend * glm::vec4(mesh->positions[v], 1.0f));
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(p[a], box->min[a] - 1e-4f) << "vertex " << v;
      EXPECT_LE(p[a], box->max[a] + 1e-4f) << "vertex " << v;
    }
  }
  EXPECT_FALSE(eng::posedBox(eng::boneBoxes(eng::Mesh(), 32), skin, model));
}

}  // namespace
