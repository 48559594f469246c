#pragma once
// Field of view and tilt of the match camera by screen shape (UIAdapt), and the nearly-square
// screen fix (CameraAdapt).
#include <optional>

#include <glm/vec3.hpp>

struct CameraAdaptResult {
  std::optional<glm::vec3> euler;    // pitch, yaw, roll in degrees; none keeps the camera's own
  std::optional<float> fieldOfView;  // degrees; none keeps it
};

class CameraAdaptRules {
 public:
  CameraAdaptRules() = delete;

  // Width and height in pixels. The ratio is taken in single precision; the bounds 1.3 to 1.9
  // are compared in double precision and 2.0 and 2.07 in single precision, which decides the
  // exact edges (1.4 and 2.07 fall inside their rows; 1.3, 1.62 and 1.8 fall outside theirs).
  static CameraAdaptResult UIAdapt(int width, int height);
  // CameraAdapt: field of view 18 when width / height <= 1.4.
  static std::optional<float> CameraAdaptFov(int width, int height);
};
