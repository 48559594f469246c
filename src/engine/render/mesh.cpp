/*
 * Handles the CPU side of a mesh: identity, cached bounds, a consistency check and merging.
 * Changes are tracked through the version counter: append and fillColor raise it themselves, and
 * bounds() recomputes only when its cached version differs. validate() reports the first
 * inconsistency it meets and changes nothing; append does not call it.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace eng {

uint64_t Mesh::nextId() {
  static uint64_t n = 0;
  return ++n;
}

const Bounds& Mesh::bounds() const {
  // The cached version starts at -1 in a wider signed type, which no uint32_t version equals, so
  // the first call computes. A mesh with no vertices gets zero bounds.
  if (boundsVersion_ != static_cast<int64_t>(version_)) {
    Bounds b;
    if (!positions.empty()) {
      b.min = b.max = positions.front();
      for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
      }
    }
    bounds_ = b;
    boundsVersion_ = version_;
  }
  return bounds_;
}

std::string Mesh::validate() const {
  const std::size_t n = positions.size();
  auto bad = [n](std::size_t size) { return size != 0 && size != n; };
  if (bad(normals.size()))
    return "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices";
  if (bad(uvs.size())) return "uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices";
  if (bad(colors.size())) return "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices";
  // An empty array passes bad(), so the last comparison is what catches bone indices given without
  // weights, or the reverse.
  if (bad(boneIndices.size()) || bad(boneWeights.size()) || boneIndices.size() != boneWeights.size())
    return "bone arrays do not match the vertices";
  if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (uint32_t i : indices)
    if (i >= n) return "index " + std::to_string(i) + " past the last of " + std::to_string(n) + " vertices";
  return {};
}

void Mesh::append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color) {
  // Taken before positions grow: it is the length older vertices are padded to and the offset for
  // appended indices.
  const auto base = static_cast<uint32_t>(positions.size());
  const std::size_t n = other.positions.size();
  // Keep optional arrays aligned: fill defaults for whichever side lacked them.
  auto align = [&](auto& dst, const auto& src, auto def) {
    if (dst.empty() && src.empty()) return;
    // With 4 vertices here and 3 appended, an empty dst gets 4 defaults before the 3 new values;
    // an empty src adds 3 defaults instead.
    dst.resize(base, def);
    if (src.empty())
      dst.resize(base + n, def);
    else
      dst.insert(dst.end(), src.begin(), src.end());
  };
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const glm::vec3& p : other.positions) positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
  if (!normals.empty() || !other.normals.empty()) {
    normals.resize(base, glm::vec3(0, 1, 0));
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3 src = other.normals.empty() ? glm::vec3(0, 1, 0) : other.normals[i];
      const glm::vec3 t = normalMatrix * src;
      const float len = glm::length(t);
      // A zero-length result cannot be normalised, so the source normal is kept.
      normals.push_back(len > 0.0f ? t / len : src);
    }
  }
  align(uvs, other.uvs, glm::vec2(0.0f));
  if (!colors.empty() || !other.colors.empty() || color != glm::vec4(1.0f)) {
    colors.resize(base, glm::vec4(1.0f));
    for (std::size_t i = 0; i < n; ++i)
      colors.push_back((other.colors.empty() ? glm::vec4(1.0f) : other.colors[i]) * color);
  }
  align(boneIndices, other.boneIndices, glm::u8vec4(0));
  align(boneWeights, other.boneWeights, glm::vec4(0.0f));
  // A mirroring transform flips the winding; swap two corners to keep faces pointing out.
  const bool flips = glm::determinant(glm::mat3(transform)) < 0.0f;
  // Under a scale of (-1, 1, 1) the triangle 0, 1, 2 is stored as 0, 2, 1, each plus base.
  for (std::size_t t = 0; t + 2 < other.indices.size(); t += 3) {
    indices.push_back(base + other.indices[t]);
    indices.push_back(base + other.indices[t + (flips ? 2 : 1)]);
    indices.push_back(base + other.indices[t + (flips ? 1 : 2)]);
  }
  markDirty();
}

void Mesh::fillColor(const glm::vec4& color) {
  colors.assign(positions.size(), color);
  markDirty();
}

}  // namespace eng
