#include "match/world/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "match/world/court_layout.h"

namespace {

constexpr float kCanvasWidth = 1280;

struct Basis {
  glm::vec3 forward, up, right;
};

Basis basis(float pitchDegrees) {
  const float p = glm::radians(pitchDegrees);
  // Looking along -x, tipped down by the pitch; +z is to the right of the screen.
  return {{-std::cos(p), -std::sin(p), 0}, {-std::sin(p), std::cos(p), 0}, {0, 0, 1}};
}

// Normalised device coordinates (-1..1) of a world point.
glm::vec2 ndc(const CameraFrame& f, float aspect, const glm::vec3& world, bool* inFront) {
  const Basis b = basis(f.euler.x);
  const glm::vec3 r = world - f.position;
  const float depth = glm::dot(r, b.forward);
  if (inFront) *inFront = depth > 0.05f;
  const float t = std::tan(glm::radians(f.fieldOfView) * 0.5f);
  const float d = std::max(depth, 0.05f);
  return {glm::dot(r, b.right) / (d * t * aspect), glm::dot(r, b.up) / (d * t)};
}

}  // namespace

CameraFramingBands MatchCameraFraming() {
  using namespace CourtLayout;
  CameraFramingBands s;
  s.pitch = kCameraEuler.x;
  s.fieldOfView = 58.0f;
  s.lineX = kRoleLineX;
  s.centreZ = kHallCentreZ;
  s.minZ = kPlayerBaselineZ - 0.6f;
  s.maxZ = kOpponentBaselineZ + 0.6f;
  return s;
}

glm::vec2 CameraFraming::ToCanvas(const CameraFrame& frame, float aspect, const glm::vec3& world, bool* inFront) {
  const glm::vec2 n = ndc(frame, aspect, world, inFront);
  const float height = kCanvasWidth / aspect;
  return {(n.x + 1) * 0.5f * kCanvasWidth, (n.y + 1) * 0.5f * height};
}

CameraFrame CameraFraming::Frame(const CameraFramingBands& s, float aspect) {
  aspect = std::max(aspect, 0.5f);
  const float canvasHeight = kCanvasWidth / aspect;
  // Targets in canvas units from the bottom edge.
  const float floorY = s.bottomBand;
  const float ceilingY = canvasHeight - s.topBand;
  const float roleTopY = canvasHeight - s.cornerBand;
  const float edge = kCanvasWidth * 0.5f * s.edgeMargin;

  // For a distance d, the camera's height puts the floor under the roles on floorY; then the
  // apex must be under the top bar, the roles at the baselines under the corner panels, and both
  // baselines inside the sides. Each only gets easier with distance, so bisect for the nearest.
  auto placed = [&](float d) {
    CameraFrame f;
    f.euler = {s.pitch, -90.0f, 0.0f};
    f.fieldOfView = s.fieldOfView;
    float lo = -50, hi = 50;  // camera height: a higher camera puts the floor lower on screen
    for (int i = 0; i < 50; ++i) {
      const float mid = 0.5f * (lo + hi);
      f.position = {s.lineX + d, mid, s.centreZ};
      if (ToCanvas(f, aspect, {s.lineX, 0, s.centreZ}).y > floorY)
        lo = mid;
      else
        hi = mid;
    }
    f.position.y = 0.5f * (lo + hi);
    return f;
  };
  auto fits = [&](const CameraFrame& f) {
    const float apex = ToCanvas(f, aspect, {s.lineX, s.ceiling, s.centreZ}).y;
    const glm::vec2 left = ToCanvas(f, aspect, {s.lineX, s.roleHeight, s.minZ});
    const glm::vec2 right = ToCanvas(f, aspect, {s.lineX, s.roleHeight, s.maxZ});
    return apex <= ceilingY && left.y <= roleTopY && right.y <= roleTopY && left.x >= edge &&
           right.x <= kCanvasWidth - edge;
  };
  float lo = 2, hi = 60;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (fits(placed(mid)))
      hi = mid;
    else
      lo = mid;
  }
  return placed(hi);
}

void CameraFraming::Awake() { apply(); }

void CameraFraming::Update() {
  const auto& d = engine().device();
  if (d.screenWidth() != width_ || d.screenHeight() != height_) apply();
}

void CameraFraming::apply() {
  const auto& d = engine().device();
  width_ = d.screenWidth();
  height_ = d.screenHeight();
  if (width_ <= 0 || height_ <= 0) return;
  const CameraFrame f = Frame(bands, static_cast<float>(width_) / static_cast<float>(height_));
  transform().setPosition(f.position);
  transform().setEulerAngles(f.euler);
  if (auto* cam = gameObject().getComponent<eng::Camera>()) cam->fieldOfView = f.fieldOfView;
}
