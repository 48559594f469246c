#pragma once
// A camera draws the scene from its object's transform: it looks along forward() with up() up.
// Cameras draw in order of `depth` (lowest first) over the whole target; one that clears only
// depth lays its objects over the cameras before it.
//
// A camera with a `targetImage` never draws on the screen: it draws into that picture, at the
// picture's size, once each time `targetPending` is set (the renderer's next frame or capture
// clears it), and the picture's version goes up so whatever shows it shows the new pixels. A
// headless run without a GL driver leaves the picture as it was.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/projection.h"
#include "engine/scene/component.h"

namespace eng {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60.0f;   // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClear clearFlags = CameraClear::SolidColor;
  int depth = 0;
  std::shared_ptr<Image> targetImage;
  bool targetPending = false;

  CameraPose pose() const;
  Projection projection() const;

  // The size of what this camera draws into, in pixels: the window's drawable size while a
  // renderer draws into a window, otherwise the device screen size (headless runs).
  glm::vec2 pixelSize() const;
  // A world point in pixels (x from the left, y from the top) and its distance in front of the
  // camera in metres; see eng::worldToScreen.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

  // The active camera tagged "MainCamera", else the active camera drawn first; null if none.
  static Camera* main();
  // Every camera that has woken and not yet been destroyed, active or not, in waking order.
  static const std::vector<Camera*>& all();

  void Awake() override;
};

}  // namespace eng
