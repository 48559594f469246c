/*
 * Paints the cloth and racket textures from small colour tables, and builds the racket mesh and
 * the halo rings. The textures and the shop swatches read the same tables, so a position in one
 * list means the same design in the other. The racket painter and the mesh builder share a layout:
 * columns of the picture belong to the frame, shaft, grip and strings, and the mesh's u
 * coordinates are moved into those columns, so the two must change together. Textures, racket
 * meshes and the racket halo are kept after the first call, while a foot halo is built anew on
 * each call.
 */
#include "match/world/role_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "match/world/mesh_kit.h"
#include "match/world/painter.h"
#include "match/world/role_mesh.h"

namespace {

// Takes 0xRRGGBB and ignores higher bits: 0xd8322f gives 216, 50 and 47 over 255, about 0.85,
// 0.20, 0.18.
glm::vec4 hex(unsigned h, float a = 1.0f) {
  return {static_cast<float>((h >> 16) & 0xff) / 255.0f, static_cast<float>((h >> 8) & 0xff) / 255.0f,
          static_cast<float>(h & 0xff) / 255.0f, a};
}

// The cloth is measured in fractions of this size, so 0.035 is about 4.5 pixels here.
constexpr int kClothSize = 128;

// Shirt rows 0 .. 0.6, shorts 0.64 .. 1 (see role_mesh.h); u: 0 left side, 0.25 back, 0.5 right
// side, 0.75 front. Every pattern wraps at u 0 / 1.
struct ClothDesign {
  glm::vec4 shirt, trim, shorts, shortsTrim;
  // Also seeds the grain. A value outside 0 to 3 draws no pattern, but the bands, badge and number
  // still appear.
  int pattern;  // 0 side stripes, 1 chevron, 2 hoops, 3 sash
};

// Paints from the back forward: shirt colour everywhere, shorts over the lower part, the pattern,
// then the bands and marks that must stay on top of it.
eng::ImagePtr clothTexture(const ClothDesign& d) {
  const float S = static_cast<float>(kClothSize);
  Painter p(kClothSize, kClothSize, d.shirt);
  // With the rows at 0.6 and 0.64 these are 76.8 and 81.92. The strip between takes the shorts
  // colour, so sampling at the top edge of the shorts does not pick up the shirt.
  const float shirtEnd = kShirtV1 * S, shortsStart = kShortsV0 * S;
  p.rect(0, shirtEnd, S, S, d.shorts);
  switch (d.pattern) {
    case 0:  // two stripes down each side
      for (float u : {0.0f, 0.5f})
        for (float o : {-0.035f, 0.02f}) {
          // For u 0 and o -0.035 this spans -0.035 to -0.02, left of the picture; the copy one
          // turn on puts that stripe at 0.965 to 0.98, where the wrapped cloth meets it.
          p.rect((u + o) * S, 0, (u + o + 0.015f) * S, shirtEnd, d.trim);
          p.rect((u + o + 1.0f) * S, 0, (u + o + 1.015f) * S, shirtEnd, d.trim);
        }
      break;
    case 1:  // a chevron across the chest and the back
      // The arms reach 0.22 to either side, 0.53 to 0.97 and 0.03 to 0.47, so neither chevron
      // crosses the seam and no wrapped copy is needed.
      for (float centre : {0.75f, 0.25f})
        for (int k = 0; k < 2; ++k) {
          // Rows grow downward, so the arms start above y and meet below it: for k 0 they run from
          // 0.12 down to 0.24, a V pointing at the hem.
          const float y = (0.18f + 0.09f * static_cast<float>(k)) * S;
          p.line((centre - 0.22f) * S, y - 0.06f * S, centre * S, y + 0.06f * S, 0.05f * S, d.trim);
          p.line(centre * S, y + 0.06f * S, (centre + 0.22f) * S, y - 0.06f * S, 0.05f * S, d.trim);
        }
      break;
    case 2:  // hoops
      for (int k = 0; k < 4; ++k) {
        // The hoops start at 0.1, 0.23, 0.36 and 0.49; the last ends at 0.55, just above the hem
        // band at 0.57.
        const float y = (0.1f + 0.13f * static_cast<float>(k)) * S;
        p.rect(0, y, S, y + 0.06f * S, d.trim);
      }
      break;
    case 3:  // a sash from shoulder to hip, front and back
      for (float off : {0.0f, 1.0f, -1.0f}) {
        p.line((0.62f + off) * S, 0.02f * S, (0.9f + off) * S, 0.56f * S, 0.07f * S, d.trim);
        p.line((0.12f + off) * S, 0.02f * S, (0.38f + off) * S, 0.56f * S, 0.07f * S, d.trim);
      }
      break;
  }
  // Collar and hem bands, a chest badge on the front, a number block on the back.
  p.rect(0, 0, S, 0.035f * S, d.trim);
  p.rect(0, shirtEnd - 0.03f * S, S, shirtEnd, d.trim * 0.9f);
  p.circle(0.81f * S, 0.16f * S, 0.035f * S, d.trim);
  // Painted second, this covers the middle of the disc and leaves a ring 0.015 of the width
  // across, about two pixels.
  p.circle(0.81f * S, 0.16f * S, 0.02f * S, d.shirt);
  // Two upright bars placed evenly about the middle of the back, u 0.25, which read as 11 on each
  // design.
  p.rect(0.2f * S, 0.2f * S, 0.23f * S, 0.36f * S, d.trim);
  p.rect(0.27f * S, 0.2f * S, 0.3f * S, 0.36f * S, d.trim);
  // Shorts: side stripes and a hem.
  for (float u : {0.0f, 0.5f, 1.0f}) p.rect((u - 0.02f) * S, shortsStart, (u + 0.02f) * S, S, d.shortsTrim);
  p.rect(0, S - 0.05f * S, S, S, d.shortsTrim * 0.9f);
  // Comes last so that the bands and marks get the grain too. The fixed seed gives a design the
  // same grain each time it is painted.
  p.grain(0.035f, static_cast<unsigned>(d.pattern + 11));
  return p.toImagePtr();
}

struct RacketDesign {
  glm::vec4 frame, accent, grip, strings;
};

// The 128 columns are split as the mesh expects: 0 to 31 frame, 32 to 47 shaft, 48 to 63 grip, 64
// to 127 strings. Moving a border here means moving the u constants below and the string mapping
// in buildRacketMesh.
eng::ImagePtr racketTexture(const RacketDesign& d) {
  Painter p(128, 32, d.frame);
  // Frame (u 0 .. 0.25): a bright edge along v and an accent band.
  for (int y = 0; y < 32; ++y) {
    const float t = static_cast<float>(y) / 31.0f;
    // The factor is 0.8 at the first and last rows and about 1.15 in the middle. On the mesh v
    // runs round the head from the throat, so the frame is darkest there and brightest at the tip.
    p.rect(0, static_cast<float>(y), 32, static_cast<float>(y + 1),
           d.frame * (0.8f + 0.35f * std::sin(t * glm::pi<float>())));
  }
  // Columns 12 to 20 of 32 lie about halfway round the tube, which is its inner side, facing the
  // strings.
  p.rect(12, 0, 20, 32, d.accent);
  p.rect(32, 0, 48, 32, d.accent);  // shaft
  p.rect(48, 0, 64, 32, d.grip);    // grip
  for (int k = 0; k < 4; ++k) p.rect(48, static_cast<float>(k * 8), 64, static_cast<float>(k * 8 + 2), d.grip * 0.6f);
  // Strings (u 0.5 .. 1): a see-through grid.
  p.rect(64, 0, 128, 32, {d.strings.r, d.strings.g, d.strings.b, 0.12f});
  // Sixteen upright strings four pixels apart fill the 64 columns; the 32 rows have room for only
  // eight across, hence the test on k.
  for (int k = 0; k < 16; ++k) {
    p.rect(64.0f + 4.0f * static_cast<float>(k), 0, 64.0f + 4.0f * static_cast<float>(k) + 1.2f, 32, d.strings);
    if (k < 8) p.rect(64, 4.0f * static_cast<float>(k), 128, 4.0f * static_cast<float>(k) + 1.2f, d.strings);
  }
  return p.toImagePtr();
}

// Texture u ranges of the racket's parts.
constexpr float kFrameU0 = 0.0f, kFrameU1 = 0.25f, kShaftU = 0.31f, kGripU0 = 0.375f, kGripU1 = 0.5f;

// Squeezes u into one part's columns for the vertices from `from` to the end, so it must run
// before the next part is added. With the grip's range, 0.25 becomes 0.40625. A u of exactly 1
// folds to u0, which does not show on the grip because its colours change only from row to row.
void setU(eng::Mesh& m, std::size_t from, float u0, float u1) {
  for (std::size_t i = from; i < m.uvs.size(); ++i) m.uvs[i].x = u0 + (u1 - u0) * std::fmod(std::abs(m.uvs[i].x), 1.0f);
}

}  // namespace

namespace RoleArt {

namespace {
// The designs, id 1001 + i at element i.
const std::vector<ClothDesign>& clothDesigns() {
  // An id finds its design by position, 1003 being element 2, so new designs belong at the end and
  // kClothCount must follow.
  static const std::vector<ClothDesign> d = {
      {hex(0xd8322f), hex(0xffffff), hex(0x1d1d24), hex(0xd8322f), 0},
      {hex(0x2359c9), hex(0xf2f5ff), hex(0xf0f2f7), hex(0x2359c9), 1},
      {hex(0x1f9a55), hex(0xf4d23c), hex(0x14532f), hex(0xf4d23c), 2},
      {hex(0x5b2b8c), hex(0xf0b92e), hex(0x222028), hex(0xf0b92e), 3},
  };
  return d;
}
const std::vector<RacketDesign>& racketDesigns() {
  static const std::vector<RacketDesign> d = {
      {hex(0xcc2a2a), hex(0x1b1b1b), hex(0x2a2a2a), hex(0xf5f5f0)},
      {hex(0x2a62d8), hex(0xf2f2f2), hex(0xf0f0f0), hex(0xf7f2c8)},
      {hex(0x34b356), hex(0xf3d43b), hex(0x1e3a28), hex(0xffffff)},
      {hex(0x1e1e22), hex(0xe0b03c), hex(0x3a3226), hex(0xf0d58a)},
      {hex(0x8e44c9), hex(0xc9ced8), hex(0xe8e8f0), hex(0xd8f0ff)},
  };
  return d;
}
}  // namespace

const std::vector<eng::ImagePtr>& ClothTextures() {
  // The first call paints all the designs; a call from another thread meanwhile waits for it, as
  // C++ guarantees for a local static.
  static const std::vector<eng::ImagePtr> textures = [] {
    std::vector<eng::ImagePtr> t;
    for (const ClothDesign& d : clothDesigns()) t.push_back(clothTexture(d));
    for (const eng::ImagePtr& img : t) img->makeMips();  // drawn on a worker at start-up
    return t;
  }();
  return textures;
}

const std::vector<eng::ImagePtr>& RacketTextures() {
  static const std::vector<eng::ImagePtr> textures = [] {
    std::vector<eng::ImagePtr> t;
    for (const RacketDesign& d : racketDesigns()) t.push_back(racketTexture(d));
    for (const eng::ImagePtr& img : t) img->makeMips();
    return t;
  }();
  return textures;
}

std::vector<Swatch> ClothSwatches() {
  std::vector<Swatch> s;
  for (const ClothDesign& d : clothDesigns()) s.push_back({d.shirt, d.trim, d.shorts});
  return s;
}

std::vector<Swatch> RacketSwatches() {
  std::vector<Swatch> s;
  for (const RacketDesign& d : racketDesigns()) s.push_back({d.frame, d.accent, d.grip});
  return s;
}

namespace {

// Adds the parts one after another to a single mesh. `mark` holds the first vertex of the newest
// part so that only its u values are moved; this relies on positions and uvs growing in step.
eng::MeshPtr buildRacketMesh(float detail) {
  auto m = std::make_shared<eng::Mesh>("Racket");
  const glm::vec4 white(1.0f);
  std::size_t mark = m->positions.size();
  MeshKit::addRod(*m, {0, 0.045f, 0}, {0, -0.14f, 0}, 0.0135f, 10, white);  // grip
  setU(*m, mark, kGripU0, kGripU1);
  mark = m->positions.size();
  MeshKit::addRod(*m, {0, -0.14f, 0}, {0, -0.37f, 0}, 0.0055f, 8, white);      // shaft
  // The throat rods begin inside the shaft and end inside the frame's tube, so no gap shows at
  // either joint.
  MeshKit::addRod(*m, {0, -0.36f, 0}, {0, -0.398f, 0.03f}, 0.005f, 6, white);  // throat
  MeshKit::addRod(*m, {0, -0.36f, 0}, {0, -0.398f, -0.03f}, 0.005f, 6, white);
  // One u for the whole part: 0.31 of 128 is column 39.7, well inside the shaft's plain colour.
  for (std::size_t i = mark; i < m->uvs.size(); ++i) m->uvs[i].x = kShaftU;
  // The frame: a tube swept round an ellipse in the y-z plane.
  const float ay = 0.125f, az = 0.094f, tube = 0.0075f;
  // The floors keep the head round at low detail: 0.6 gives 24 steps and 4 sides, while 0.3 would
  // give 12 and 2 but is held at 16 and 4.
  const int around = std::max(16, static_cast<int>(std::lround(40.0f * detail)));
  const int sides = std::max(4, static_cast<int>(std::lround(6.0f * detail)));
  mark = m->positions.size();
  // The last ring and the last side repeat the first in place but carry the end of the texture
  // range; sharing vertices there would squeeze the whole texture backward into one segment.
  for (int i = 0; i <= around; ++i) {
    const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(around);
    const glm::vec3 c(0, kRacketHeadY + ay * std::cos(t), az * std::sin(t));
    // The normal of the ellipse, not the direction from its centre; the two differ because ay and
    // az do, and the tube's section must stand square to the curve.
    const glm::vec3 outward = glm::normalize(glm::vec3(0, std::cos(t) / ay, std::sin(t) / az));
    for (int k = 0; k <= sides; ++k) {
      const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
      const glm::vec3 n = outward * std::cos(a) + glm::vec3(1, 0, 0) * std::sin(a);
      m->positions.push_back(c + n * tube);
      m->normals.push_back(n);
      m->uvs.push_back({kFrameU0 + (kFrameU1 - kFrameU0) * static_cast<float>(k) / static_cast<float>(sides),
                        static_cast<float>(i) / static_cast<float>(around)});
      m->colors.push_back(white);
    }
  }
  const auto stride = static_cast<uint32_t>(sides + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(around); ++i)
    for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
      // a and b are neighbours on one ring, c and d the same two on the next. With 4 sides, i 1
      // and k 2 give mark + 7, 8, 12 and 13.
      const uint32_t a = static_cast<uint32_t>(mark) + i * stride + k, b = a + 1, c = a + stride, d = c + 1;
      // Sides turn from outward toward +x, the sweep from +y toward +z: keep faces out.
      m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
    }
  // Strings: an elliptical sheet inside the frame, seen from both faces.
  auto sheet = MeshKit::disc(1.0f, std::max(12, static_cast<int>(std::lround(32.0f * detail))), white, white);
  // Read from right to left: the flat disc is stretched, then stood up so that its x axis runs
  // along y. The radii are 0.004 short of the frame's centre line, which hides the edge inside the
  // 0.0075 tube.
  glm::mat4 t = glm::translate(glm::mat4(1.0f), {0, kRacketHeadY, 0}) *
                glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)) *
                glm::scale(glm::mat4(1.0f), {ay - 0.004f, 1.0f, az - 0.004f});
  mark = m->positions.size();
  m->append(*sheet, t);
  for (std::size_t i = mark; i < m->uvs.size(); ++i) m->uvs[i] = {0.5f + 0.5f * m->uvs[i].x, m->uvs[i].y};
  m->markDirty();
  return m;
}

}  // namespace

eng::MeshPtr RacketMesh(float detail) {
  // One mesh for each level of detail the game asks for (a close-up and a match level).
  static std::mutex lock;
  static std::map<float, eng::MeshPtr> built;
  const std::lock_guard<std::mutex> hold(lock);
  // A missing entry comes back as null, which is the sign to build. The key is the exact float,
  // and the lock is held during the build so that two threads cannot build the same level twice.
  eng::MeshPtr& mesh = built[detail];
  if (!mesh) mesh = buildRacketMesh(detail);
  return mesh;
}

// Two rings meet at the middle radius: for 0.34 and 0.5 the alpha climbs from 0 to 1 at 0.42 and
// falls back to 0.
eng::MeshPtr FootHaloMesh(float inner, float outer) {
  // Brightest in the middle of the band, fading to nothing at both edges.
  auto a = MeshKit::ring(inner, 0.5f * (inner + outer), 48, {1, 1, 1, 0.0f}, {1, 1, 1, 1.0f});
  auto b = MeshKit::ring(0.5f * (inner + outer), outer, 48, {1, 1, 1, 1.0f}, {1, 1, 1, 0.0f});
  a->append(*b);
  return a;
}

eng::MeshPtr RacketHaloMesh() {
  static const eng::MeshPtr mesh = [] {
    auto a = MeshKit::ring(1.0f, 1.18f, 40, {1, 1, 1, 0.0f}, {1, 1, 1, 1.0f});
    auto b = MeshKit::ring(1.18f, 1.45f, 40, {1, 1, 1, 1.0f}, {1, 1, 1, 0.0f});
    a->append(*b);
    auto m = std::make_shared<eng::Mesh>("RacketHalo");
    // The same half sizes as the frame's ellipse in buildRacketMesh, so radius 1 lies on the
    // frame's centre line. Change them together or the halo leaves the racket.
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), {0, kRacketHeadY, 0}) *
                        glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)) *
                        glm::scale(glm::mat4(1.0f), {0.125f, 1.0f, 0.094f});
    m->append(*a, t);
    return m;
  }();
  return mesh;
}

}  // namespace RoleArt
