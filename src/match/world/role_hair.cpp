/*
 * Generates a hair mesh centred on the origin for a head of scale 1, with one recipe per style.
 * HairShape starts each style with addScalp, which lays a shell over the radii in kHead, and then
 * adds the style's own pieces to the same mesh through addSpike, MeshKit ellipsoids or a
 * hand-built ring. Moving the result to the head and scaling it is left to the caller, so the
 * sizes here are plain metres.
 */
#include "match/world/role_hair.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"
#include "match/world/mesh_kit.h"

namespace {

// These radii must stay equal to those of the head ellipsoid in buildSkin; if they drift apart,
// the hair sinks into the skin or floats off it.
const glm::vec3 kHead{0.092f, 0.112f, 0.102f};

// HairShape fills this by position, so a reordered or inserted field would change the styles
// without a compile error.
struct Scalp {
  float front = 1.05f, side = 1.7f, back = 2.0f;  // hairline: polar angle from the crown, radians
  float thickness = 0.012f;                       // metres over the head
  float bump = 0.0f;                              // ruffle amplitude, metres
  glm::vec3 grow{1.0f};                           // extra volume per axis
};

// A shell over the crown down to the hairline. Azimuth 0 is the front (+z).
void addScalp(eng::Mesh& m, const Scalp& s, const glm::vec4& color, float detail) {
  // Never below 16 around: the ruffle's seven waves need two vertices each.
  const int seg = std::max(16, static_cast<int>(std::lround(24.0f * detail))),
            rings = std::max(6, static_cast<int>(std::lround(10.0f * detail)));
  // Coefficients of a + b cos(phi) + c cos(2 phi), chosen so the hairline passes through front at
  // phi 0, side at a quarter turn and back at a half turn. With 1.05, 1.7 and 2.0 they are a =
  // 1.6125, b = -0.475, c = -0.0875: a + b + c = 1.05, a - c = 1.7, a - b + c = 2.0.
  const float a = 0.5f * (0.5f * (s.front + s.back) + s.side), c = 0.5f * (0.5f * (s.front + s.back) - s.side),
              b = 0.5f * (s.front - s.back);
  const auto first = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rings; ++r) {
    // The last column repeats the first at the same place, so u can reach 1 there instead of
    // running backwards across the seam.
    for (int k = 0; k <= seg; ++k) {
      const float phi = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(seg);
      const float theta =
          static_cast<float>(r) / static_cast<float>(rings) * (a + b * std::cos(phi) + c * std::cos(2.0f * phi));
      const glm::vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
      // The factor on phi has to be a whole number, or the two columns at the seam would not meet.
      const float ruffle = s.bump * std::sin(7.0f * phi + 3.0f * theta) * std::sin(5.0f * theta + 1.3f);
      const glm::vec3 radii = (kHead + glm::vec3(s.thickness + ruffle)) * s.grow;
      m.positions.push_back(d * radii);
      // Dividing by the radii gives an ellipsoid's true normal; the ruffle's own slope is ignored.
      m.normals.push_back(glm::normalize(d / radii));
      m.uvs.push_back(
          {static_cast<float>(k) / static_cast<float>(seg), static_cast<float>(r) / static_cast<float>(rings)});
      m.colors.push_back(color * (0.92f + 0.08f * std::cos(3.0f * phi)));
    }
  }
  const auto stride = static_cast<uint32_t>(seg + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t k = 0; k < static_cast<uint32_t>(seg); ++k) {
      const uint32_t p = first + r * stride + k, q = p + 1, u = p + stride, v = u + 1;
      // Outward: from the crown down, azimuth turning from +z toward +x.
      m.indices.insert(m.indices.end(), {p, u, v, p, v, q});
    }
  m.markDirty();
}

// A piece pointing along `dir` from `base`: spikes, the mohawk's crest.
void addSpike(eng::Mesh& m, const glm::vec3& base, const glm::vec3& dir, float length, float radius,
              const glm::vec4& color) {
  const glm::vec3 y = glm::normalize(dir);
  // An axis close to vertical would be nearly parallel to the up vector and leave the cross
  // product close to zero, so x takes over as helper.
  const glm::vec3 helper = std::abs(y.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, y)), z = glm::cross(x, y);
  glm::mat4 t(1.0f);
  t[0] = glm::vec4(x, 0);
  t[1] = glm::vec4(y, 0);
  t[2] = glm::vec4(z, 0);
  t[3] = glm::vec4(base + y * (0.5f * length), 1);
  m.append(*eng::meshes::cone(radius, length, 8), t, color);
}

// Uses the same angles as addScalp. With no lift the point lies on the bare head, beneath the
// shell, which hides the foot of a piece placed there.
glm::vec3 onHead(float theta, float phi, float lift = 0.0f) {
  const glm::vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
  return d * (kHead + glm::vec3(lift));
}

}  // namespace

// Only the scalp follows `detail`; spikes, tail, band and crest keep fixed divisions.
eng::MeshPtr HairShape(HairStyle style, const glm::vec4& color, const glm::vec4& accent, float detail) {
  auto m = std::make_shared<eng::Mesh>("Hair");
  switch (style) {
    case HairStyle::Crop:
      addScalp(*m, {1.0f, 1.65f, 2.05f, 0.013f, 0.003f}, color, detail);
      break;
    case HairStyle::Spiky: {
      addScalp(*m, {1.05f, 1.6f, 2.0f, 0.012f}, color, detail);
      for (int i = 0; i < 14; ++i) {
        // Theta cycles through 0.25, 0.6 and 0.95 while phi advances about 137.5 degrees, so the
        // spikes scatter instead of forming rows. For i = 4, theta is 0.6 and phi 9.6, which is
        // 3.32 after a full turn: close to the back.
        const float theta = 0.25f + 0.7f * static_cast<float>(i % 3) / 2.0f, phi = static_cast<float>(i) * 2.4f;
        const glm::vec3 base = onHead(theta, phi, 0.0f);
        addSpike(*m, base, glm::normalize(base) + glm::vec3(0, 0.5f, -0.35f), 0.075f, 0.025f, color);
      }
      break;
    }
    case HairStyle::Ponytail: {
      addScalp(*m, {0.95f, 1.85f, 2.1f, 0.014f, 0.002f}, color, detail);
      // Gathered at the back of the crown, falling to the shoulders.
      MeshKit::addEllipsoid(*m, {0, 0.045f, -0.115f}, {0.03f, 0.03f, 0.03f}, 10, 6, accent);
      // Neighbouring centres are at most 0.06 m apart in height and each piece reaches 0.045 m up
      // and down, so the tail has no gaps.
      const glm::vec3 pts[] = {
          {0, 0.035f, -0.14f}, {0, -0.01f, -0.165f}, {0, -0.07f, -0.175f}, {0, -0.13f, -0.17f}, {0, -0.18f, -0.16f}};
      const float rad[] = {0.036f, 0.04f, 0.037f, 0.03f, 0.02f};
      for (int i = 0; i < 5; ++i) MeshKit::addEllipsoid(*m, pts[i], {rad[i], 0.045f, rad[i] * 0.9f}, 10, 6, color);
      break;
    }
    case HairStyle::Buzz:
      addScalp(*m, {1.1f, 1.6f, 2.0f, 0.006f}, color, detail);
      break;
    case HairStyle::Afro:
      addScalp(*m, {1.0f, 1.75f, 2.2f, 0.05f, 0.008f, {1.08f, 1.05f, 1.06f}}, color, detail);
      break;
    case HairStyle::Headband: {
      addScalp(*m, {1.0f, 1.7f, 2.1f, 0.016f, 0.006f}, color, detail);
      // The band across the forehead and round the back.
      auto ring = std::make_shared<eng::Mesh>();
      // Heights on the bare head. The 0.02 m lift added below stretches them too: 0.075 ends up at
      // about 0.088.
      const float y0 = 0.045f, y1 = 0.075f;
      for (int k = 0; k <= 24; ++k) {
        const float phi = glm::two_pi<float>() * static_cast<float>(k) / 24.0f;
        for (float y : {y1, y0}) {
          const float theta = std::acos(std::clamp(y / kHead.y, -1.0f, 1.0f));
          const glm::vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
          ring->positions.push_back(d * (kHead + glm::vec3(0.02f)));
          ring->normals.push_back(glm::normalize(glm::vec3(d.x, 0, d.z)));
          ring->colors.push_back(accent);
        }
      }
      for (uint32_t k = 0; k < 24; ++k) {
        // Even vertices are the upper edge and odd ones the lower, which gives the same outward
        // winding as in addScalp.
        const uint32_t p = 2 * k, u = p + 1, q = p + 2, v = p + 3;
        ring->indices.insert(ring->indices.end(), {p, u, v, p, v, q});
      }
      m->append(*ring);
      break;
    }
    case HairStyle::Mohawk: {
      addScalp(*m, {1.1f, 1.6f, 2.0f, 0.004f}, color * 0.55f, detail);
      for (int i = 0; i < 9; ++i) {
        const float theta = -0.9f + 1.9f * static_cast<float>(i) / 8.0f;  // front to back over the crown
        // Theta is signed here and z follows its sine: i = 0 lies at z about -0.077, i = 8 at
        // about 0.083. The 0.97 sinks the base slightly into the head.
        const glm::vec3 base(0, kHead.y * std::cos(theta) * 0.97f, kHead.z * std::sin(theta) * 0.97f);
        const glm::vec3 out = glm::normalize(glm::vec3(0, std::cos(theta), std::sin(theta) * 0.8f));
        MeshKit::addEllipsoid(*m, base + out * 0.035f, {0.014f, 0.05f, 0.028f}, 8, 6, color);
        addSpike(*m, base + out * 0.06f, out + glm::vec3(0, 0, -0.3f), 0.05f, 0.016f, color);
      }
      break;
    }
  }
  return m;
}
