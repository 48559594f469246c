#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "render_scene.h"

namespace {

// What the renderer would draw, decided on the CPU: this is also what a headless screenshot draws.
TEST(RenderGather, DrawsOnlyLiveVisibleMeshesOfBothScenesThroughEveryCameraInDepthOrder) {
  eng::Engine e;
  auto cube = eng::meshes::box();
  auto& shown = rendertest::addMesh(e, cube, {1, 0, 0, 1}, {0, 0, 0});
  auto& kept = rendertest::addMesh(e, cube, {0, 1, 0, 1}, {0, 0, 1});
  e.dontDestroyOnLoad(&kept.gameObject());  // the persistent scene draws too
  rendertest::addMesh(e, cube, {0, 0, 1, 1}, {0, 0, 2}).gameObject().setActive(false);
  rendertest::addMesh(e, cube, {0, 0, 1, 1}, {0, 0, 3}).setEnabled(false);
  rendertest::addMesh(e, cube, {0, 0, 1, 1}, {0, 0, 4}).visible = false;
  rendertest::addMesh(e, cube, {0, 0, 1, 1}, {0, 0, 5}).mesh.reset();
  rendertest::addMesh(e, cube, {0, 0, 1, 1}, {0, 0, -40});  // outside the view

  auto& overlay = rendertest::addSideCamera(e, {10, 0, 0});
  overlay.depth = 5;
  overlay.clearFlags = eng::CameraClear::DepthOnly;
  auto& main = rendertest::addSideCamera(e, {10, 0, 0});
  main.depth = -1;
  main.backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  rendertest::addSideCamera(e, {10, 0, 0}).setEnabled(false);

  eng::Renderer r(e);
  const eng::FrameData f = r.gatherFrame({1280, 720});
  ASSERT_EQ(f.passes.size(), 2u);
  EXPECT_EQ(f.passes[0].clearColor, main.backgroundColor);
  EXPECT_EQ(f.passes[1].clear, eng::CameraClear::DepthOnly);
  ASSERT_EQ(f.items.size(), 3u);
  EXPECT_EQ(f.items[0].material, shown.material);
  EXPECT_EQ(f.items[1].material, kept.material);
  EXPECT_EQ(f.passes[0].opaque, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(r.stats().culled, 2);  // the far one, once per camera
  // No light: lit surfaces get the fallback ambient.
  EXPECT_TRUE(f.lights.empty());
  EXPECT_EQ(f.ambient, r.options().ambientWithoutLights);
}

TEST(RenderGather, LightsAddTheirAmbientAndShineUpToFourAtOnce) {
  eng::Engine e;
  for (int i = 0; i < 5; ++i) rendertest::addLight(e, {0, -1, 1}, 2.0f, glm::vec3(0.1f));
  eng::Renderer r(e);
  const eng::FrameData f = r.gatherFrame({64, 64});
  ASSERT_EQ(f.lights.size(), 4u);
  EXPECT_NEAR(f.ambient.r, 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(f.lights[0].direction), 1.0f, 1e-5f);
  EXPECT_NEAR(f.lights[0].direction.z, std::sqrt(0.5f), 1e-4f);  // the way the light travels
  EXPECT_EQ(f.lights[0].color, glm::vec3(2.0f));
}

}  // namespace
