// The static layer's bookkeeping, without GL: which items it holds, what makes it stale, and when
// it is reused, redrawn or bypassed. The pictures themselves are compared in gl_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"
#include "engine/render/static_layer.h"

namespace {

using Action = eng::StaticLayerPolicy::Action;

eng::DrawItem item(eng::MeshPtr mesh, glm::vec3 at, bool isStatic, bool transparent = false) {
  eng::DrawItem d;
  d.mesh = std::move(mesh);
  d.material = eng::makeMaterial(glm::vec4(1.0f));
  d.material->transparent = transparent;
  d.model = glm::translate(glm::mat4(1.0f), at);
  d.boundsCentre = at;
  d.boundsRadius = 0.5f * glm::length(d.mesh->bounds().size());
  d.isStatic = isStatic;
  return d;
}

// A camera at the origin looking along +z: depth is z. Item 0: a static floor box, 1: a static
// wall box, 2: a moving box, 3: a static transparent strip far behind, 4: a static transparent
// pane among the moving items.
struct Scene {
  eng::FrameData frame;
  Scene() {
    frame.width = 320;
    frame.height = 180;
    frame.lights.push_back({{0, -1, 0}, glm::vec3(1.0f)});
    frame.items.push_back(item(eng::meshes::box({10, 0.1f, 10}), {0, -1, 10}, true));
    frame.items.push_back(item(eng::meshes::box(), {2, 0, 12}, true));
    frame.items.push_back(item(eng::meshes::box(), {0, 0, 8}, false));
    frame.items.push_back(item(eng::meshes::box({20, 2, 0.1f}), {0, 2, 30}, true, true));
    frame.items.push_back(item(eng::meshes::box({1, 1, 0.1f}), {0, 0, 8.5f}, true, true));
    eng::CameraPass pass;
    pass.position = {0, 0, 0};
    pass.forward = {0, 0, 1};
    pass.opaque = {2, 0, 1};
    pass.transparent = {3, 4};
    frame.passes.push_back(pass);
  }
  const eng::CameraPass& pass() const { return frame.passes[0]; }
  std::vector<uint8_t> key() const { return eng::staticLayerKey(frame, pass(), eng::splitStatic(frame, pass())); }
};

TEST(StaticLayer, HoldsStaticOpaqueItemsAndTheStaticTransparentOnesBehindEverythingElse) {
  Scene s;
  eng::StaticSplit split = eng::splitStatic(s.frame, s.pass());
  EXPECT_EQ(split.statics, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(split.dynamics, (std::vector<uint32_t>{2}));
  EXPECT_EQ(split.staticsBehind, (std::vector<uint32_t>{3}));
  EXPECT_EQ(split.transparent, (std::vector<uint32_t>{4}));  // something moving may pass behind it

  // A moving item that reaches back past the strip keeps the strip out of the layer; a posed
  // (skinned) item is never held, whatever its flag says.
  s.frame.items[2].boundsCentre.z = 31;
  s.frame.items[1].skin.assign(2, glm::mat4(1.0f));
  split = eng::splitStatic(s.frame, s.pass());
  EXPECT_EQ(split.statics, (std::vector<uint32_t>{0}));
  EXPECT_EQ(split.dynamics, (std::vector<uint32_t>{2, 1}));
  EXPECT_TRUE(split.staticsBehind.empty());
  EXPECT_EQ(split.transparent, (std::vector<uint32_t>{3, 4}));
}

TEST(StaticLayer, KeyChangesWithAnythingThatChangesTheLayersPixelsAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(eng::FrameData&)> change;
    bool stale;
  } cases[] = {
      {"a static item moves", [](eng::FrameData& f) { f.items[1].model[3].x += 0.01f; }, true},
      {"a static item's colour", [](eng::FrameData& f) { f.items[0].material->color.g = 0.5f; }, true},
      {"a static item's mesh edited", [](eng::FrameData& f) { f.items[0].mesh->markDirty(); }, true},
      {"another mesh in its place",
       [](eng::FrameData& f) {
         f.items[0].mesh = eng::meshes::box({10, 0.1f, 10});
       },
       true},
      {"a texture on a static item",
       [](eng::FrameData& f) { f.items[1].material->mainTexture = std::make_shared<eng::Image>(); }, true},
      {"a held transparent item fades", [](eng::FrameData& f) { f.items[3].material->color.a = 0.5f; }, true},
      {"the camera turns", [](eng::FrameData& f) { f.passes[0].view[0].x = 0.99f; }, true},
      {"the clear colour", [](eng::FrameData& f) { f.passes[0].clearColor.r = 0.2f; }, true},
      {"a light dims", [](eng::FrameData& f) { f.lights[0].color *= 0.5f; }, true},
      {"the ambient light", [](eng::FrameData& f) { f.ambient.b = 0.1f; }, true},
      {"the window is resized", [](eng::FrameData& f) { f.width = 640; }, true},
      {"a static item leaves the view",
       [](eng::FrameData& f) {
         f.passes[0].opaque = {2, 0};
       },
       true},
      {"a moving item moves",
       [](eng::FrameData& f) {
         f.items[2].model[3].x += 1.0f;
         f.items[2].boundsCentre.x += 1.0f;
       },
       false},
      {"a moving item's colour", [](eng::FrameData& f) { f.items[2].material->color.r = 0.1f; }, false},
      {"a transparent item drawn each frame", [](eng::FrameData& f) { f.items[4].material->color.a = 0.2f; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const std::vector<uint8_t> before = s.key();
    c.change(s.frame);
    EXPECT_EQ(s.key() != before, c.stale);
  }
}

// Depth is copied only where moving items may draw: around each one's bounding sphere on screen.
TEST(StaticLayer, DepthIsNeededAroundTheMovingItemsOnly) {
  auto frameWith = [](std::vector<glm::vec3> at) {
    eng::FrameData f;
    f.width = 320;
    f.height = 180;
    eng::CameraPass pass;
    pass.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    pass.view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    for (const glm::vec3& p : at) {
      f.items.push_back(item(eng::meshes::box({0.5f, 0.5f, 0.5f}), p, false));
      pass.opaque.push_back(static_cast<uint32_t>(f.items.size() - 1));
    }
    f.passes.push_back(pass);
    return f;
  };
  auto rects = [](const eng::FrameData& f, std::size_t maxRects = 6) {
    return eng::depthNeeded(f, f.passes[0], eng::splitStatic(f, f.passes[0]), maxRects);
  };
  auto holds = [](const eng::PixelRect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };

  std::vector<eng::PixelRect> r = rects(frameWith({{0, 0, 8}}));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(holds(r[0], 160, 90));
  EXPECT_LT(r[0].area(), 320 * 180 / 20);

  r = rects(frameWith({{-3, 0, 8}, {3, 0, 8}}));
  ASSERT_EQ(r.size(), 2u);  // far apart: two small rectangles, not one wide one
  EXPECT_LT(r[0].area() + r[1].area(), 320 * 180 / 8);
  EXPECT_EQ(rects(frameWith({{-3, 0, 8}, {3, 0, 8}}), 1).size(), 1u);

  EXPECT_EQ(rects(frameWith({{0, 0, 8}, {0.1f, 0, 8}})).size(), 1u);  // overlapping: merged

  r = rects(frameWith({{0, 0, 8}, {0, 0, -5}}));  // one behind the camera: everything
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].area(), 320 * 180);

  EXPECT_TRUE(rects(frameWith({{40, 0, 8}})).empty());  // off screen: nothing
}

TEST(StaticLayer, ReusedOnlyOnceTheSceneHoldsStillAndBypassedWhileItKeepsChanging) {
  eng::StaticLayerPolicy p;
  const std::vector<uint8_t> a{1}, b{2}, c{3};
  // A new picture is drawn directly; the same one a second time goes into the layer; then reused.
  EXPECT_EQ(p.decide(a), Action::DrawDirect);
  EXPECT_EQ(p.decide(a), Action::Redraw);
  EXPECT_EQ(p.decide(a), Action::Reuse);
  EXPECT_EQ(p.decide(a), Action::Reuse);
  // A shaking camera: a new picture every frame never pays for a layer it cannot reuse.
  EXPECT_EQ(p.decide(b), Action::DrawDirect);
  EXPECT_EQ(p.decide(c), Action::DrawDirect);
  EXPECT_EQ(p.decide(b), Action::DrawDirect);
  // Back where the layer was drawn: reused at once.
  EXPECT_EQ(p.decide(a), Action::Reuse);
  // Lost pixels (a resize, a new framebuffer) are drawn again before any reuse.
  p.invalidate();
  EXPECT_EQ(p.decide(a), Action::Redraw);
  EXPECT_EQ(p.decide(a), Action::Reuse);
}

}  // namespace
