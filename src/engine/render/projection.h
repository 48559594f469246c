#pragma once
// Camera math shared by the renderer, the UI and the match code; none of it needs a GL context.
//
// The world follows the usual game-engine convention: an object looks along its local +z
// (Transform::forward), +x is its right and +y its up. A camera that looks along -x with y up
// therefore has +z on the right of the screen. GL's eye space looks along -z with x right, so
// the view matrix mirrors z; triangles that wind counter-clockwise around their outward normal
// in world space reach the rasteriser clockwise (the GL backend sets glFrontFace(GL_CW)).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Projection {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;     // metres
  float farPlane = 1000.0f;
};

// World to GL eye space (mirrored z, see above).
glm::mat4 viewMatrix(const CameraPose& pose);
// Eye space to GL clip space; aspect is width / height.
glm::mat4 projectionMatrix(const Projection& p, float aspect);

// A world point in screen pixels: x from the left, y from the top, and z the distance in front
// of the camera along its forward axis in metres (negative behind it, where x and y mean nothing).
glm::vec3 worldToScreen(const CameraPose& pose, const Projection& p, glm::vec2 screenSize, const glm::vec3& world);

}  // namespace eng

namespace eng {

// The six planes of a view-projection matrix, for skipping objects outside a camera's view.
struct Frustum {
  glm::vec4 planes[6];  // xyz inward normal, w offset; inside when dot(n, p) + w >= 0
  static Frustum fromMatrix(const glm::mat4& viewProjection);
  bool intersectsSphere(const glm::vec3& centre, float radius) const;
};

}  // namespace eng
