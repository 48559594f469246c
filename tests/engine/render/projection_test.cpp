#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/camera.h"
#include "engine/render/projection.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"
#include "render_scene.h"

namespace {

// The match camera's frame: beside the court at +x, looking along -x.
eng::CameraPose sideCamera(const glm::vec3& at = {10.0f, 1.0f, 0.0f}) {
  return {at, eng::Transform::eulerToQuat({0.0f, -90.0f, 0.0f})};
}

TEST(RenderProjection, SideCameraMapsAxisToCentreZToTheRightAndUpToTheTop) {
  const glm::vec2 screen(1280, 720);
  const eng::Projection proj{60.0f, 0.3f, 1000.0f};
  struct Case {
    const char* what;
    glm::vec3 world;
    int dx;  // sign of x - centre
    int dy;  // sign of y - centre (y counts down)
    float depth;
  };
  const Case cases[] = {
      {"on the axis", {0, 1, 0}, 0, 0, 10.0f},   {"toward +z", {0, 1, 2}, +1, 0, 10.0f},
      {"toward -z", {0, 1, -2}, -1, 0, 10.0f},   {"above", {0, 3, 0}, 0, -1, 10.0f},
      {"below, nearer", {5, 0, 0}, 0, +1, 5.0f}, {"behind", {20, 1, 0}, 0, 0, -10.0f},
  };
  auto sign = [](float v) { return std::abs(v) < 1e-3f ? 0 : (v > 0 ? 1 : -1); };
  for (const Case& c : cases) {
    const glm::vec3 s = eng::worldToScreen(sideCamera(), proj, screen, c.world);
    EXPECT_EQ(sign(s.x - 640.0f), c.dx) << c.what << " x=" << s.x;
    EXPECT_EQ(sign(s.y - 360.0f), c.dy) << c.what << " y=" << s.y;
    EXPECT_NEAR(s.z, c.depth, 1e-4f) << c.what;
  }
}

TEST(RenderProjection, OffsetsFollowTheFieldOfViewAndAspect) {
  const glm::vec3 p(0, 2, 1.5f);  // 10 m in front, 1 m up, 1.5 m right
  const glm::vec2 wide(1280, 720), narrow(720, 720);
  const glm::vec3 a = eng::worldToScreen(sideCamera(), {60.0f, 0.3f, 100.0f}, wide, p);
  const glm::vec3 b = eng::worldToScreen(sideCamera(), {30.0f, 0.3f, 100.0f}, wide, p);
  // Pixels per metre at depth d: (h / 2) / (d tan(fov / 2)).
  const float k60 = 360.0f / (10.0f * std::tan(glm::radians(30.0f)));
  EXPECT_NEAR(a.x - 640.0f, 1.5f * k60, 0.05f);
  EXPECT_NEAR(360.0f - a.y, 1.0f * k60, 0.05f);
  const float ratio = std::tan(glm::radians(30.0f)) / std::tan(glm::radians(15.0f));
  EXPECT_NEAR((b.x - 640.0f) / (a.x - 640.0f), ratio, 1e-3f);
  EXPECT_NEAR((360.0f - b.y) / (360.0f - a.y), ratio, 1e-3f);
  // The vertical field of view is fixed: a square screen keeps the same pixels per metre.
  const glm::vec3 c = eng::worldToScreen(sideCamera(), {60.0f, 0.3f, 100.0f}, narrow, p);
  EXPECT_NEAR(c.x - 360.0f, a.x - 640.0f, 0.05f);
}

TEST(RenderProjection, CameraComponentUsesItsWorldTransformAndTheDeviceSizeHeadless) {
  eng::Engine e;
  e.device().setScreenSize(1000, 500);
  // The camera sits under a moved parent; its world pose must be used.
  eng::GameObject& rig = e.createObject("Rig");
  rig.transform().localPosition = {4.0f, 0.0f, 0.0f};
  eng::GameObject& o = rig.createChild("Camera");
  o.transform().localPosition = {6.0f, 1.0f, 0.0f};
  o.transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
  auto& cam = o.addComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), &cam);
  const glm::vec3 centre = cam.worldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(centre.x, 500.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 250.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  EXPECT_GT(cam.worldToScreenPoint({0, 1, 1}).x, 500.0f);
  cam.fieldOfView = 30.0f;
  EXPECT_GT(cam.worldToScreenPoint({0, 1, 1}).x - 500.0f, 0.0f);
}

TEST(RenderProjection, FrustumKeepsWhatTheCameraSees) {
  const eng::CameraPose pose = sideCamera();
  const glm::mat4 vp = eng::projectionMatrix({60.0f, 0.3f, 100.0f}, 16.0f / 9.0f) * eng::viewMatrix(pose);
  const eng::Frustum f = eng::Frustum::fromMatrix(vp);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool visible;
  } cases[] = {
      {{0, 1, 0}, 0.5f, true},      // straight ahead
      {{20, 1, 0}, 0.5f, false},    // behind
      {{0, 1, 40}, 0.5f, false},    // far off to the right
      {{0, 1, 9.8f}, 1.0f, true},   // straddles the right edge
      {{-85, 1, 0}, 0.5f, true},    // near the far plane, 95 m away
      {{-200, 1, 0}, 0.5f, false},  // past it
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.visible) << c.centre.x << "," << c.centre.z;
}

}  // namespace
