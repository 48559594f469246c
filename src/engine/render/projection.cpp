/*
 * Builds the view and projection matrices, maps world points to screen pixels with them, and tests
 * spheres against the planes taken from their product. Depth is measured along the camera's local
 * +z, while the view matrix negates that axis for GL.
 */
#include "engine/render/projection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

glm::mat4 viewMatrix(const CameraPose& pose) {
  const glm::mat3 r = glm::mat3_cast(pose.rotation);
  // Rows: right, up, -forward; then translate by -position.
  glm::mat4 v(1.0f);
  // glm indexes column first, so v[i][0] = r[0][i] lays the camera's right axis along the top row.
  // With no rotation a point 5 m ahead gets eye z = -5.
  for (int i = 0; i < 3; ++i) {
    v[i][0] = r[0][i];
    v[i][1] = r[1][i];
    v[i][2] = -r[2][i];
  }
  v[3] = glm::vec4(-(glm::mat3(v) * pose.position), 1.0f);
  return v;
}

glm::mat4 projectionMatrix(const Projection& p, float aspect) {
  // Written as a negation so that NaN also falls back to 1.
  if (!(aspect > 0.0f)) aspect = 1.0f;
  return glm::perspective(glm::radians(p.fieldOfView), aspect, p.nearPlane, p.farPlane);
}

glm::vec3 worldToScreen(const CameraPose& pose, const Projection& p, glm::vec2 size, const glm::vec3& world) {
  const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
  const glm::vec4 clip = projectionMatrix(p, aspect) * viewMatrix(pose) * glm::vec4(world, 1.0f);
  const float depth = glm::dot(world - pose.position, pose.rotation * glm::vec3(0, 0, 1));
  // A point in the camera's own plane cannot be divided by w; it gets the screen's centre.
  if (clip.w == 0.0f) return {size.x * 0.5f, size.y * 0.5f, depth};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // In 800 x 600, ndc (0.5, 0.5) gives x = 0.75 * 800 = 600 and y = 0.25 * 600 = 150, since y is
  // flipped to count from the top.
  return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, depth};
}

}  // namespace eng

namespace eng {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
  // Gribb and Hartmann: each plane is the fourth row plus or minus another row.
  const glm::mat4 t = glm::transpose(m);
  Frustum f;
  f.planes[0] = t[3] + t[0];
  f.planes[1] = t[3] - t[0];
  f.planes[2] = t[3] + t[1];
  f.planes[3] = t[3] - t[1];
  f.planes[4] = t[3] + t[2];
  f.planes[5] = t[3] - t[2];
  for (glm::vec4& p : f.planes) {
    // Unit normals make dot + w a true distance, which intersectsSphere compares with a radius.
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
  return f;
}

// Errs towards keeping: a sphere outside near a corner may still pass, but one that reaches into
// the view is not rejected.
bool Frustum::intersectsSphere(const glm::vec3& c, float r) const {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace eng
