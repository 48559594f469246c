/*
 * Builds shapes as vertices and triangle indices. lathe, disc and ring each return a new mesh,
 * while the add functions append to the caller's, so many parts can share one mesh and material.
 * Flat pieces are written vertex by vertex; boxes, rods and ellipsoids take a basic builder's mesh
 * and append it through a matrix. Triangle order matters throughout, because it decides which side
 * faces outward.
 */
#include "match/world/mesh_kit.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"

namespace MeshKit {
namespace {

// The four arrays must grow together, as one index addresses all of them; the returned index is
// what tri expects.
uint32_t vert(eng::Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, const glm::vec4& c) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  m.colors.push_back(c);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void tri(eng::Mesh& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// Direction about the y axis; angle 0 at -x, away from the side-on camera, so seams stay hidden.
glm::vec3 around(float a) { return {-std::cos(a), 0.0f, -std::sin(a)}; }

}  // namespace

eng::MeshPtr lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color) {
  auto m = std::make_shared<eng::Mesh>("lathe");
  const std::size_t rows = profile.size();
  // Normal of each profile point from its neighbours: the profile's tangent turned outward.
  std::vector<glm::vec2> normals(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    // End points have one neighbour, so they use themselves as the other. For a straight wall from
    // (1, 1) to (1, 0) the tangent is (0, -1) and the normal (1, 0), pointing away from the axis.
    const glm::vec2 a = profile[r > 0 ? r - 1 : 0], b = profile[r + 1 < rows ? r + 1 : rows - 1];
    const glm::vec2 t = b - a;  // downward along the profile
    glm::vec2 n(-t.y, t.x);     // outward for a profile running top to bottom
    // Coinciding neighbours give no tangent; a sideways normal avoids normalising a zero vector.
    if (glm::length(n) < 1e-6f) n = {1, 0};
    normals[r] = glm::normalize(n);
  }
  const auto first = static_cast<uint32_t>(m->positions.size());
  for (std::size_t r = 0; r < rows; ++r)
    for (int s = 0; s <= segments; ++s) {
      // Each row has segments + 1 vertices: the last repeats the first's position but has u = 1,
      // so the texture doesn't run backwards across the seam.
      const float ang = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 d = around(ang);
      vert(*m, d * profile[r].x + glm::vec3(0, profile[r].y, 0),
           glm::normalize(d * normals[r].x + glm::vec3(0, normals[r].y, 0)),
           {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rows - 1)},
           color);
    }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (std::size_t r = 0; r + 1 < rows; ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = first + static_cast<uint32_t>(r) * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // A quad between two rows is two triangles. Where a row has radius 0 its vertices coincide,
      // so the triangle with an edge on that row would have no area and is left out: a cone's tip
      // keeps just a, d, c.
      if (profile[r].x > 0) tri(*m, a, b, d);
      if (profile[r + 1].x > 0) tri(*m, a, d, c);
    }
  return m;
}

eng::MeshPtr disc(float radius, int segments, const glm::vec4& centre, const glm::vec4& rim) {
  auto m = std::make_shared<eng::Mesh>("disc");
  const glm::vec3 up(0, 1, 0);
  // The centre is vertex 0 and the rim follows from 1, which is why the triangle loop adds 1 and 2
  // to s.
  const uint32_t c = vert(*m, glm::vec3(0.0f), up, {0.5f, 0.5f}, centre);
  for (int s = 0; s <= segments; ++s) {
    const glm::vec3 d = around(glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments));
    vert(*m, d * radius, up, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z}, rim);
  }
  // Angle grows from +x toward +z; seen from above that is clockwise, so corners go c, s+1, s.
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) tri(*m, c, c + 2 + s, c + 1 + s);
  return m;
}

eng::MeshPtr ring(float inner, float outer, int segments, const glm::vec4& innerColor, const glm::vec4& outerColor) {
  auto m = std::make_shared<eng::Mesh>("ring");
  const glm::vec3 up(0, 1, 0);
  for (int s = 0; s <= segments; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 d = around(glm::two_pi<float>() * t);
    vert(*m, d * inner, up, {t, 0}, innerColor);
    vert(*m, d * outer, up, {t, 1}, outerColor);
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    // Vertices alternate inner, outer, so a and b are this step's pair and c and d the next one's.
    const uint32_t a = 2 * s, b = a + 1, c = a + 2, d = a + 3;
    tri(*m, a, c, d);
    tri(*m, a, d, b);
  }
  return m;
}

void addBox(eng::Mesh& m, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& color) {
  m.append(*eng::meshes::box(size), glm::translate(glm::mat4(1.0f), centre), color);
}

void addFloorRect(eng::Mesh& m, float x0, float x1, float z0, float z1, float y, const glm::vec4& color,
                  float uvPerMetre) {
  const glm::vec3 up(0, 1, 0);
  // With a texture scale the uvs follow the world, so rectangles side by side tile seamlessly.
  const bool world = uvPerMetre > 0;
  // u follows z and v follows x, so a texture's horizontal direction runs along the court. At 0.35
  // per metre, z from 0 to 10 gives u from 0 to 3.5.
  const float u0 = world ? z0 * uvPerMetre : 0.0f, u1 = world ? z1 * uvPerMetre : 1.0f;
  const float v0 = world ? x0 * uvPerMetre : 0.0f, v1 = world ? x1 * uvPerMetre : 1.0f;
  const uint32_t a = vert(m, {x0, y, z0}, up, {u0, v0}, color);
  const uint32_t b = vert(m, {x0, y, z1}, up, {u1, v0}, color);
  const uint32_t c = vert(m, {x1, y, z1}, up, {u1, v1}, color);
  const uint32_t d = vert(m, {x1, y, z0}, up, {u0, v1}, color);
  // This order faces +y just when x0 < x1 and z0 < z1; swapping one pair would turn the rectangle
  // face down.
  tri(m, a, b, c);
  tri(m, a, c, d);
  m.markDirty();
}

void addRod(eng::Mesh& m, const glm::vec3& a, const glm::vec3& b, float radius, int segments, const glm::vec4& color) {
  const glm::vec3 axis = b - a;
  const float len = glm::length(axis);
  if (len < 1e-6f) return;
  const glm::vec3 y = axis / len;
  // The cross product needs a helper that isn't parallel to the rod. World up serves until the rod
  // is nearly vertical, as a net post is; then the x axis takes over.
  const glm::vec3 helper = std::abs(y.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, y)), z = glm::cross(x, y);
  glm::mat4 t(1.0f);
  // The columns send the cylinder's own y axis along the rod and its centre to the midpoint. Since
  // z = cross(x, y), the frame is right-handed and the winding is preserved.
  t[0] = glm::vec4(x, 0);
  t[1] = glm::vec4(y, 0);
  t[2] = glm::vec4(z, 0);
  t[3] = glm::vec4((a + b) * 0.5f, 1);
  m.append(*eng::meshes::cylinder(radius, len, segments), t, color);
}

void addPanel(eng::Mesh& m, const glm::vec3& centre, float width, float height, const glm::vec3& normal,
              const glm::vec4& color) {
  const glm::vec3 n = glm::normalize(normal);
  // Right as seen from the side the panel faces (see projection.h: right = cross(up, forward)
  // for a viewer looking along -n).
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), -n));
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 hx = right * (0.5f * width), hy = up * (0.5f * height);
  const uint32_t a = vert(m, centre - hx - hy, n, {0, 1}, color);
  const uint32_t b = vert(m, centre + hx - hy, n, {1, 1}, color);
  const uint32_t c = vert(m, centre + hx + hy, n, {1, 0}, color);
  const uint32_t d = vert(m, centre - hx + hy, n, {0, 0}, color);
  // The order is chosen by measuring which way a, b, c faces. For a +x normal that cross product
  // points along -x, so the second order is used.
  if (glm::dot(glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]), n) > 0) {
    tri(m, a, b, c);
    tri(m, a, c, d);
  } else {
    tri(m, a, c, b);
    tri(m, a, d, c);
  }
  m.markDirty();
}

void addEllipsoid(eng::Mesh& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                  const glm::vec4& color) {
  // The sphere has radius 0.5, so doubling the radii gives the wanted semi-axes: 0.2 becomes scale
  // 0.4, and 0.5 * 0.4 = 0.2. Scaling comes first, then the move.
  glm::mat4 t = glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), radii * 2.0f);
  m.append(*eng::meshes::sphere(0.5f, segments, rings), t, color);
}

}  // namespace MeshKit
