#pragma once
// Triangle mesh data on the CPU. The GL backend uploads a mesh the first time it is drawn and
// again whenever its version changes, so code that edits the arrays calls markDirty() afterwards.
// Headless runs never upload anything. Shared through MeshPtr; the GPU copy is freed once the last
// owner lets go.
//
// Winding: each triangle's corners a, b, c turn counter-clockwise about its outward normal, i.e.
// cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

class Mesh {
 public:
  explicit Mesh(std::string meshName = {}) : name(std::move(meshName)) {}

  std::string name;
  // Every attribute array is either empty (the backend fills a default: normal +y, uv 0, colour
  // white) or as long as `positions`.
  std::vector<glm::vec3> positions;  // metres, object space
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;  // multiplies the material colour
  std::vector<uint32_t> indices;  // three per triangle
  // Reserved for skinning: up to four bones a vertex with weights summing to 1.
  std::vector<glm::u8vec4> boneIndices;
  std::vector<glm::vec4> boneWeights;

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  // Call after changing any array; the next draw re-uploads and the bounds are recomputed.
  void markDirty() { ++version_; }

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  const Bounds& bounds() const;

  // Empty when the arrays are consistent, otherwise what is wrong (mismatched lengths, an index
  // past the last vertex, an index count not a multiple of three). Invalid meshes are not drawn.
  std::string validate() const;

  // Copies `other`'s triangles into this mesh, moved by `transform` (normals by its inverse
  // transpose) and tinted by `color`; used to merge static parts into one draw.
  void append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
              const glm::vec4& color = glm::vec4(1.0f));
  // Sets every vertex colour.
  void fillColor(const glm::vec4& color);

 private:
  static uint64_t nextId();
  uint64_t id_ = nextId();
  uint32_t version_ = 0;
  mutable Bounds bounds_;
  mutable int64_t boundsVersion_ = -1;
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
