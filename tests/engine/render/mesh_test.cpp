/*
 * Checks generated and edited triangle meshes by measuring their geometry instead of comparing
 * stored vertex lists. The helpers walk the index buffer three entries at a time to get volume,
 * area and edge pairing. The builder test feeds a table of shapes through these helpers along with
 * checks on counts, normals and UVs. The other tests spoil, merge and edit box meshes, then look
 * at the validation message, volume, bounds and version.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"

namespace {

using Key = std::tuple<long, long, long>;
// Rounds to a grid of 1e-4 units so that vertices duplicated for separate normals or UVs compare
// equal: 0.5 and 0.50004 both give 5000. Distinct corners closer than that can merge and be
// reported as a degenerate edge.
Key weld(const glm::vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Signed volume by the divergence theorem: positive when every face winds outward.
double signedVolume(const eng::Mesh& m) {
  double v = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                     c = m.positions[m.indices[t + 2]];
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. The parts
    // outside the shape cancel only when the surface is closed, so the sum means nothing for a
    // plane or quad.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

double area(const eng::Mesh& m) {
  double s = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                     c = m.positions[m.indices[t + 2]];
    s += glm::length(glm::cross(b - a, c - a)) / 2.0;
  }
  return s;
}

// Closed and consistently wound: with coincident positions welded, every directed edge a->b has
// exactly one partner b->a.
std::string closedProblem(const eng::Mesh& m) {
  // Counts directed edges, so two neighbours wound the same way contribute a->b and b->a. If one
  // is flipped, the same direction is counted twice.
  std::map<std::pair<Key, Key>, int> edges;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const Key a = weld(m.positions[m.indices[t + k]]), b = weld(m.positions[m.indices[t + (k + 1) % 3]]);
      if (a == b) return "degenerate edge";
      ++edges[{a, b}];
    }
  // The partner's count isn't tested here because the loop reaches that edge as an entry of its
  // own.
  for (const auto& [e, n] : edges) {
    if (n != 1) return "edge used twice in one direction";
    auto it = edges.find({e.second, e.first});
    if (it == edges.end()) return "open edge";
  }
  return {};
}

struct Shape {
  const char* name;
  eng::MeshPtr mesh;
  bool closed;
  // Exact expected counts, seams included: the sphere's 24 segments and 16 rings need 25 * 17
  // vertices, and its two pole bands have one triangle per segment, giving 2 * 24 * 15.
  std::size_t vertices, triangles;
  double volume;     // closed shapes
  // Flat facets inscribed in a curve enclose less than the ideal solid: a 24-sided polygon covers
  // about 98.9% of its circle, hence 0.015 for the cylinder and cone. The sphere and capsule also
  // lose volume between rings, so they get 0.03.
  double tolerance;  // relative
};

TEST(RenderMesh, BuildersMakeConsistentOutwardShapes) {
  const float pi = glm::pi<float>();
  const double boxVol = 1.0 * 2.0 * 3.0;
  const double sphereVol = 4.0 / 3.0 * pi * 0.5 * 0.5 * 0.5;
  const double cylVol = pi * 0.5 * 0.5 * 2.0;
  const double capVol = pi * 0.25 * 0.25 * 1.0 + 4.0 / 3.0 * pi * 0.25 * 0.25 * 0.25;  // straight 1 m, r 0.25
  const double coneVol = pi * 0.5 * 0.5 * 1.0 / 3.0;
  const Shape shapes[] = {
      {"box", eng::meshes::box({1, 2, 3}), true, 24, 12, boxVol, 1e-6},
      {"sphere", eng::meshes::sphere(0.5f, 24, 16), true, 25 * 17, 2 * 24 * 15, sphereVol, 0.03},
      {"cylinder", eng::meshes::cylinder(0.5f, 2.0f, 24), true, 2 * 25 + 2 * 26, 2 * 24 + 2 * 24, cylVol, 0.015},
      {"capsule", eng::meshes::capsule(0.25f, 1.5f, 24, 8), true, 18 * 25, 2 * 24 * 8 + 2 * 24 * 7 + 24 * 2, capVol,
       0.03},
      {"cone", eng::meshes::cone(0.5f, 1.0f, 24), true, 2 * 25 + 26, 24 + 24, coneVol, 0.015},
      {"plane", eng::meshes::plane(4.0f, 2.0f, 3), false, 16, 18, 0, 0},
      {"quad", eng::meshes::quad(2.0f, 1.0f), false, 4, 2, 0, 0},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    const eng::Mesh& m = *s.mesh;
    EXPECT_EQ(m.validate(), "");
    EXPECT_EQ(m.vertexCount(), s.vertices);
    EXPECT_EQ(m.triangleCount(), s.triangles);
    // Fatal on mismatch, since the winding loop below indexes the normals with position indices.
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const glm::vec2& uv : m.uvs) ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
    // Each face winds about the normals of its corners.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      // The strict comparison also rejects zero-area triangles, whose cross product is zero.
      for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0.0f) << "triangle " << t / 3;
    }
    if (s.closed) {
      EXPECT_EQ(closedProblem(m), "");
      EXPECT_NEAR(signedVolume(m), s.volume, s.volume * s.tolerance);
    }
  }
  EXPECT_NEAR(area(*eng::meshes::plane(4.0f, 2.0f, 3)), 8.0, 1e-5);
  EXPECT_EQ(eng::meshes::plane()->normals.front(), glm::vec3(0, 1, 0));
  EXPECT_EQ(eng::meshes::quad()->normals.front(), glm::vec3(0, 0, -1));
  // Round shapes keep to their extents.
  const eng::Bounds b = eng::meshes::capsule(0.25f, 1.5f)->bounds();
  // The height argument includes the caps: half of the 1 m straight part plus the 0.25 radius
  // gives 0.75.
  EXPECT_NEAR(b.min.y, -0.75f, 1e-5f);
  EXPECT_NEAR(b.max.y, 0.75f, 1e-5f);
  EXPECT_NEAR(b.max.x, 0.25f, 1e-5f);
}

TEST(RenderMesh, ValidateNamesInconsistentArrays) {
  struct Case {
    const char* what;
    void (*spoil)(eng::Mesh&);
    const char* mentions;
  } cases[] = {
      {"index past the end", [](eng::Mesh& m) { m.indices[5] = 99; }, "index 99"},
      {"short normals", [](eng::Mesh& m) { m.normals.pop_back(); }, "normals"},
      {"extra colours", [](eng::Mesh& m) { m.colors.assign(m.vertexCount() + 1, glm::vec4(1)); }, "colors"},
      {"partial triangle", [](eng::Mesh& m) { m.indices.push_back(0); }, "multiple of 3"},
  };
  for (const Case& c : cases) {
    // Works on a copy, so each case starts from an unspoiled box and shows one defect alone.
    eng::Mesh m = *eng::meshes::box();
    c.spoil(m);
    EXPECT_NE(m.validate().find(c.mentions), std::string::npos) << c.what << ": " << m.validate();
  }
}

TEST(RenderMesh, AppendMovesTintsAndKeepsFacesOutwardUnderMirroring) {
  eng::Mesh merged("merged");
  const auto unit = eng::meshes::box();
  merged.append(*unit, glm::translate(glm::mat4(1.0f), {3, 0, 0}), {1, 0, 0, 1});
  // A mirrored, doubled copy: volume 8 with outward faces only if the winding was flipped back.
  merged.append(*unit, glm::scale(glm::mat4(1.0f), {-2, 2, 2}));
  EXPECT_EQ(merged.validate(), "");
  EXPECT_EQ(merged.vertexCount(), 48u);
  EXPECT_NEAR(signedVolume(merged), 1.0 + 8.0, 1e-5);
  EXPECT_EQ(merged.colors[0], glm::vec4(1, 0, 0, 1));
  // The first box fills vertices 0 to 23, so 30 belongs to the second one, appended without a tint
  // and expected to be white.
  EXPECT_EQ(merged.colors[30], glm::vec4(1));
  // The moved unit box spans x from 2.5 to 3.5, and the mirrored one from -1 to 1.
  EXPECT_NEAR(merged.bounds().max.x, 3.5f, 1e-5f);
  EXPECT_NEAR(merged.bounds().min.x, -1.0f, 1e-5f);
  // The scale of 2 must not leak into the normals, which have to come out at unit length.
  for (const glm::vec3& n : merged.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);

  // Bounds follow edits once the mesh is marked dirty.
  const uint32_t v = merged.version();
  merged.positions[0].y = 7.0f;
  merged.markDirty();
  EXPECT_NE(merged.version(), v);
  EXPECT_NEAR(merged.bounds().max.y, 7.0f, 1e-5f);
}

}  // namespace
