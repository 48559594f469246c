/*
 * Turns a screen's width and height into optional camera settings by testing their ratio against
 * fixed bands. Nothing is stored between calls, and an empty optional tells the caller to leave
 * that setting alone.
 */
#include "match/rules/camera_adapt_rules.h"

namespace {
constexpr glm::vec3 kTiltedSquare{0.53f, -90, 0};
constexpr glm::vec3 kTiltedWide{6, -90, 0};
constexpr glm::vec3 kTiltedWidest{7.44f, -90, 0};
}  // namespace

CameraAdaptResult CameraAdaptRules::UIAdapt(int width, int height) {
  CameraAdaptResult r;
  if (width <= 0 || height <= 0) return r;  // no screen yet: leave the camera alone
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  const double rd = ratio;
  if (rd >= 1.3 && rd <= 1.4) {
    r.euler = kTiltedSquare;
    r.fieldOfView = 70;
  } else if (rd > 1.4 && rd <= 1.55) {
    r.fieldOfView = 65;
  } else if (rd > 1.55 && rd <= 1.62) {
    r.fieldOfView = 62;
  } else if ((rd >= 1.8 && rd <= 1.9) || (ratio >= 2.0f && ratio <= 2.07f)) {
    r.euler = kTiltedWide;
    r.fieldOfView = 60;
  } else if (ratio > 2.07f) {
    r.euler = kTiltedWidest;
    r.fieldOfView = 55;
  }
  // Ratios below 1.3, between 1.62 and 1.8 or between 1.9 and 2 arrive here with both fields
  // empty: 1920 x 1080 gives about 1.78.
  return r;
}

std::optional<float> CameraAdaptRules::CameraAdaptFov(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  if (static_cast<double>(ratio) <= 1.4) return 18.0f;
  return std::nullopt;
}
