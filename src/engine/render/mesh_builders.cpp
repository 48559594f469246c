#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng::meshes {
namespace {

uint32_t addVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// Corners in counter-clockwise order seen from the side the face points to.
void quadFace(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  tri(m, a, b, c);
  tri(m, a, c, d);
}

// Unit direction on the circle about the y axis; angle 0 (the texture seam) at -x, away from the
// side-on camera at +x, and the angle grows from +x toward +z. Seen from outside with y up, +z
// lies to the right of +x (see projection.h), so u runs left to right.
glm::vec3 around(float angle) { return {-std::cos(angle), 0.0f, -std::sin(angle)}; }

// Smooth surface of revolution through `profile` points (radius, y) from the top down, with
// the normal given per point in the (outward radius, y) plane.
void revolve(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
  const auto first = static_cast<uint32_t>(m.positions.size());
  const std::size_t rows = profile.size();
  for (std::size_t r = 0; r < rows; ++r) {
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 dir = around(a);
      const glm::vec3 p = dir * profile[r].x + glm::vec3(0, profile[r].y, 0);
      const glm::vec3 n = glm::normalize(dir * normals[r].x + glm::vec3(0, normals[r].y, 0));
      // v = 0 (the image's top row) at the top of the shape.
      addVertex(
          m, p, n,
          {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rows - 1)});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (std::size_t r = 0; r + 1 < rows; ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = first + static_cast<uint32_t>(r) * stride + s;  // upper row
      const uint32_t b = a + 1;
      const uint32_t c = a + stride;  // lower row
      const uint32_t d = c + 1;
      // A row of zero radius (a pole) needs only one triangle per segment.
      if (profile[r].x <= 0.0f)
        tri(m, a, d, c);
      else if (profile[r + 1].x <= 0.0f)
        tri(m, a, b, c);
      else
        quadFace(m, a, b, d, c);
    }
  }
}

// Flat disc at height y facing up (+1) or down (-1). The top one maps the image as seen from
// above with -z at the top of the view (so -x on the right); the bottom one as its mirror.
void disc(Mesh& m, float radius, float y, float facing, int segments) {
  const glm::vec3 n(0, facing, 0);
  const uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  const auto first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const glm::vec3 dir = around(glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments));
    addVertex(m, dir * radius + glm::vec3(0, y, 0), n, {0.5f - facing * dir.x * 0.5f, 0.5f + dir.z * 0.5f});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    if (facing > 0)
      tri(m, centre, first + s + 1, first + s);
    else
      tri(m, centre, first + s, first + s + 1);
  }
}

}  // namespace

MeshPtr box(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>("box");
  const glm::vec3 h = size * 0.5f;
  // Each face: normal, and two in-plane axes u, v with cross(u, v) == normal. Seen from outside
  // with v up, -u points right (see projection.h), so the image's left edge sits at +u.
  struct Face {
    glm::vec3 n, u, v;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const glm::vec3 c = f.n * h;
    const glm::vec3 u = f.u * h, v = f.v * h;
    const uint32_t a = addVertex(*m, c - u - v, f.n, {1, 1});
    const uint32_t b = addVertex(*m, c + u - v, f.n, {0, 1});
    const uint32_t cc = addVertex(*m, c + u + v, f.n, {0, 0});
    const uint32_t d = addVertex(*m, c - u + v, f.n, {1, 0});
    quadFace(*m, a, b, cc, d);
  }
  return m;
}

MeshPtr plane(float width, float depth, int divisions) {
  auto m = std::make_shared<Mesh>("plane");
  const int n = std::max(1, divisions);
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
      // Mapped like the box's top face: seen from above with -z at the top, -x on the right.
      addVertex(*m, {(0.5f - u) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  }
  const auto stride = static_cast<uint32_t>(n + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
      const uint32_t a = j * stride + i;
      quadFace(*m, a, a + 1, a + stride + 1, a + stride);
    }
  }
  return m;
}

MeshPtr quad(float width, float height) {
  auto m = std::make_shared<Mesh>("quad");
  const float w = width * 0.5f, h = height * 0.5f;
  const glm::vec3 n(0, 0, -1);
  // uv (0, 0) is the image's top-left, seen from the side the quad faces (+x on the right).
  const uint32_t a = addVertex(*m, {-w, -h, 0}, n, {0, 1});
  const uint32_t b = addVertex(*m, {-w, h, 0}, n, {0, 0});
  const uint32_t c = addVertex(*m, {w, h, 0}, n, {1, 0});
  const uint32_t d = addVertex(*m, {w, -h, 0}, n, {1, 1});
  quadFace(*m, a, b, c, d);
  return m;
}

MeshPtr sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>("sphere");
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float t = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    const glm::vec2 n(std::sin(t), std::cos(t));
    normals.push_back(n);
    profile.push_back(r == 0 || r == rings ? glm::vec2(0.0f, n.y * radius) : n * radius);
  }
  revolve(*m, profile, normals, segments);
  return m;
}

MeshPtr cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>("cylinder");
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  revolve(*m, {{radius, h}, {radius, -h}}, {{1, 0}, {1, 0}}, segments);
  disc(*m, radius, h, 1.0f, segments);
  disc(*m, radius, -h, -1.0f, segments);
  return m;
}

MeshPtr capsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>("capsule");
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  const float half = std::max(0.0f, height * 0.5f - radius);  // half the straight part
  std::vector<glm::vec2> profile, normals;
  for (int hemi = 0; hemi < 2; ++hemi) {
    for (int r = 0; r <= rings; ++r) {
      // Top hemisphere from the pole to the equator, then the bottom one from the equator down.
      const float t =
          glm::half_pi<float>() * (static_cast<float>(r) / static_cast<float>(rings) + static_cast<float>(hemi));
      const glm::vec2 n(std::sin(t), std::cos(t));
      const float y = n.y * radius + (hemi == 0 ? half : -half);
      const bool pole = (hemi == 0 && r == 0) || (hemi == 1 && r == rings);
      profile.push_back({pole ? 0.0f : n.x * radius, y});
      normals.push_back(n);
    }
  }
  revolve(*m, profile, normals, segments);
  return m;
}

MeshPtr cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>("cone");
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  // Side normals lean up by the slope; the apex row has zero radius, so one triangle a segment.
  const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
  revolve(*m, {{0.0f, h}, {radius, -h}}, {n, n}, segments);
  disc(*m, radius, -h, -1.0f, segments);
  return m;
}

}  // namespace eng::meshes
