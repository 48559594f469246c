/*
 * Appends parts to one growing mesh and keeps its bone index and weight arrays as long as its
 * positions. Tubes write their rings and caps directly, while ellipsoids pass through rigid(), and
 * both paths turn bone names into four slots with resolve(). build() copies the arrays out, so
 * later parts do not reach a mesh already handed over. The skeleton is held by reference and must
 * outlive the calls that add parts. A change of detail affects just the parts added after it.
 */
#include "match/world/skin_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/render/mesh_builders.h"

SkinBuilder::SkinBuilder(const eng::Skeleton& skeleton, std::string name)
    : skeleton_(skeleton), mesh_(std::make_shared<eng::Mesh>(std::move(name))) {}

// Sorting heaviest first means the cut to four drops the lightest bones, and dividing by the sum
// of those kept makes the weights add up to 1. Weights 4, 3, 2, 1, 1 lose the last one and become
// 0.4, 0.3, 0.2, 0.1. Each name must exist in the skeleton, even one with zero weight.
std::pair<glm::u8vec4, glm::vec4> SkinBuilder::resolve(const Weights& w) const {
  std::vector<std::pair<int, float>> bones;
  for (const auto& [name, weight] : w) {
    const int b = skeleton_.findBone(name);
    BM_ASSERT(b >= 0);
    if (weight > 0) bones.emplace_back(b, weight);
  }
  std::sort(bones.begin(), bones.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (bones.size() > 4) bones.resize(4);
  float total = 0;
  for (const auto& b : bones) total += b.second;
  glm::u8vec4 idx(0);
  glm::vec4 wt(0.0f);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    // The index is narrowed to a byte, so bones used here must be numbered below 256.
    idx[static_cast<int>(i)] = static_cast<uint8_t>(bones[i].first);
    wt[static_cast<int>(i)] = bones[i].second / total;
  }
  // With no positive weight the loop writes nothing; full weight on index 0 keeps the sum at 1.
  if (bones.empty()) wt.x = 1.0f;  // the root bone
  return {idx, wt};
}

// The floor never raises a count above what was asked. At detail 0.5 with least 6, 16 gives 8, 8
// gives 6 and 5 stays 5.
int SkinBuilder::divisions(int asked, int least) const {
  if (detail_ == 1.0f) return asked;
  return std::max(std::min(asked, least), static_cast<int>(std::lround(static_cast<float>(asked) * detail_)));
}

void SkinBuilder::tube(const std::vector<Station>& st, int segments, const glm::vec4& color, bool capTop,
                       bool capBottom, float u0, float u1) {
  segments = divisions(segments, 6);
  eng::Mesh& m = *mesh_;
  const std::size_t rows = st.size();
  // The mesh may already hold other parts, so this tube's indices are offset by the vertices
  // before it.
  const auto first = static_cast<uint32_t>(m.positions.size());
  for (std::size_t r = 0; r < rows; ++r) {
    const auto [idx, wt] = resolve(st[r].weights);
    // Slope of the wall at this ring, from its neighbours, tilts the normals.
    const Station& a = st[r > 0 ? r - 1 : r];
    // An end ring stands in for its own missing neighbour, so its slope comes from one side alone.
    const Station& b = st[r + 1 < rows ? r + 1 : r];
    const float dy = a.y - b.y;
    // One vertex more than the segments: the first and last share a place but carry u0 and u1, so
    // the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(segments);
      const float ang = glm::two_pi<float>() * t;
      const glm::vec2 dir(-std::cos(ang), -std::sin(ang));  // (x, z), seam at -x
      const glm::vec3 p(st[r].centre.x + dir.x * st[r].radius.x, st[r].y, st[r].centre.y + dir.y * st[r].radius.y);
      // Ellipse normal, then the wall's lean from the change of radius.
      glm::vec2 n2(dir.x / std::max(st[r].radius.x, 1e-4f), dir.y / std::max(st[r].radius.y, 1e-4f));
      n2 = glm::normalize(n2);
      const float dr = glm::dot(glm::vec2(a.radius.x - b.radius.x, a.radius.y - b.radius.y), glm::abs(n2));
      // A ring wider above than below tilts the normal downwards: 0.10 over 0.08 across 0.1 of
      // height gives -0.2. Rings at equal height give no lean instead of a division by zero.
      const float lean = dy > 1e-5f ? -dr / dy : 0.0f;
      const glm::vec3 n = glm::normalize(glm::vec3(n2.x, lean, n2.y));
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uvs.push_back({u0 + (u1 - u0) * t, st[r].v});
      m.colors.push_back(color);
      m.boneIndices.push_back(idx);
      m.boneWeights.push_back(wt);
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (std::size_t r = 0; r + 1 < rows; ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // a and b are neighbours on this ring, c and d lie under them on the next.
      const uint32_t a = first + static_cast<uint32_t>(r) * stride + s, b = a + 1, c = a + stride, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  auto cap = [&](std::size_t r, bool top) {
    // The pole gets its own vertex with a vertical normal, but the rim reuses the wall's vertices
    // and their normals. The winding flips between top and bottom so that both caps face outwards.
    const auto [idx, wt] = resolve(st[r].weights);
    const uint32_t centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({st[r].centre.x, st[r].y, st[r].centre.y});
    m.normals.push_back({0, top ? 1.0f : -1.0f, 0});
    m.uvs.push_back({0.5f * (u0 + u1), st[r].v});
    m.colors.push_back(color);
    m.boneIndices.push_back(idx);
    m.boneWeights.push_back(wt);
    const uint32_t ring = first + static_cast<uint32_t>(r) * stride;
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      if (top)
        m.indices.insert(m.indices.end(), {centre, ring + s + 1, ring + s});
      else
        m.indices.insert(m.indices.end(), {centre, ring + s, ring + s + 1});
    }
  };
  if (capTop) cap(0, true);
  // Closing an end needs at least one station, as rows - 1 would wrap on an empty list.
  if (capBottom) cap(rows - 1, false);
  m.markDirty();
}

void SkinBuilder::ellipsoid(const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                            const glm::vec4& color, const Weights& weights) {
  // The sphere has radius 0.5, so doubling the radii yields exactly the size asked.
  const glm::mat4 t = glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), radii * 2.0f);
  rigid(*eng::meshes::sphere(0.5f, divisions(segments, 6), divisions(rings, 4)), t, weights, color);
}

void SkinBuilder::rigid(const eng::Mesh& part, const glm::mat4& transform, const Weights& weights,
                        const glm::vec4& tint) {
  const auto [idx, wt] = resolve(weights);
  const std::size_t first = mesh_->positions.size();
  mesh_->append(part, transform, tint);
  // resize() pads the bone arrays to the new vertex count, and the fill from `first` then
  // overwrites any bone data append() left for this part. Earlier parts keep theirs.
  mesh_->boneIndices.resize(mesh_->positions.size(), idx);
  mesh_->boneWeights.resize(mesh_->positions.size(), wt);
  std::fill(mesh_->boneIndices.begin() + static_cast<std::ptrdiff_t>(first), mesh_->boneIndices.end(), idx);
  std::fill(mesh_->boneWeights.begin() + static_cast<std::ptrdiff_t>(first), mesh_->boneWeights.end(), wt);
}

eng::MeshPtr SkinBuilder::build() const {
  // A fresh mesh (its own id for the renderer's caches) with the arrays built so far.
  auto out = std::make_shared<eng::Mesh>(mesh_->name);
  out->positions = mesh_->positions;
  out->normals = mesh_->normals;
  out->uvs = mesh_->uvs;
  out->colors = mesh_->colors;
  out->indices = mesh_->indices;
  out->boneIndices = mesh_->boneIndices;
  out->boneWeights = mesh_->boneWeights;
  return out;
}
