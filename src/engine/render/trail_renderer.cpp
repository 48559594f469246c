/*
 * Keeps a queue of timed positions, oldest first, and turns it into a ribbon facing the camera.
 * LateUpdate drops expired points and then adds or moves the newest one; collectDrawItems rebuilds
 * the one shared mesh from the queue each time it is called.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>("Trail")) {
  material = std::make_shared<Material>();
  // The ribbon's mesh is given no normals, so its material has to work without lighting.
  material->unlit = true;
  material->transparent = true;
  material->doubleSided = true;
}

void TrailRenderer::clear() { points_.clear(); }

float TrailRenderer::length() const {
  float l = 0;
  for (std::size_t i = 1; i < points_.size(); ++i) l += glm::distance(points_[i - 1].position, points_[i].position);
  return l;
}

void TrailRenderer::expire(double now) {
  if (time <= 0) {
    points_.clear();
    return;
  }
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  const double now = engine().time().time() + engine().time().deltaTime();
  expire(now);
  // Expiry has already run, so a trail that stops emitting still fades out from its tail.
  if (!emitting || time <= 0) return;
  const glm::vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
  else
    points_.back().position = p;  // the head follows the object between recorded points
}

void TrailRenderer::collectDrawItems(std::vector<DrawItem>& out) {
  // One point makes no segment, and n - 1 below would be a zero divisor.
  if (points_.size() < 2 || !material) return;
  const Camera* cam = Camera::main();
  const glm::vec3 eye = cam ? cam->transform().position() : glm::vec3(0.0f);
  Mesh& m = *mesh_;
  m.positions.clear();
  m.colors.clear();
  m.uvs.clear();
  m.normals.clear();
  m.indices.clear();
  const std::size_t n = points_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 p = points_[i].position;
    // The end points have one neighbour only and stand in for the missing one themselves.
    const glm::vec3 prev = points_[i > 0 ? i - 1 : 0].position, next = points_[i + 1 < n ? i + 1 : n - 1].position;
    glm::vec3 tangent = next - prev;
    if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(0, 0, 1);
    const glm::vec3 toEye = cam ? eye - p : glm::vec3(1, 0, 0);
    glm::vec3 side = glm::cross(tangent, toEye);
    // A trail running straight at the eye has no sideways direction, so a fixed one avoids
    // normalising a zero vector.
    side = glm::length(side) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(side);
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 tail .. 1 head
    // Half the width, as each side is offset by it: from startWidth 0.4 to endWidth 0, the middle
    // (t = 0.5) gets 0.1.
    const float w = 0.5f * (endWidth + (startWidth - endWidth) * t);
    const glm::vec4 c = endColor + (startColor - endColor) * t;
    m.positions.push_back(p + side * w);
    m.positions.push_back(p - side * w);
    m.colors.push_back(c);
    m.colors.push_back(c);
    m.uvs.push_back({t, 0.0f});
    m.uvs.push_back({t, 1.0f});
    if (i + 1 < n) {
      // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 2, 3, 5 and 2, 5, 4.
      const auto a = static_cast<uint32_t>(2 * i);
      m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  m.markDirty();
  // The vertices are already in world space, hence the identity matrix.
  out.push_back(makeItem(mesh_, material, glm::mat4(1.0f)));
}

}  // namespace eng
