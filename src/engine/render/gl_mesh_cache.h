#pragma once
// GPU copies of Meshes (one VAO with its vertex and index buffers each), keyed by Mesh::id and
// re-uploaded when the mesh's version changes; collect() frees the copies of dead meshes. Needs
// the owning context current for every call.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace eng {

class GlMeshCache {
 public:
  struct Gpu {
    unsigned vao = 0;
    int indexCount = 0;      // 0: nothing to draw (empty or invalid mesh)
    int bonesPerVertex = 0;  // skinned: 2 when no vertex weighs a third or fourth bone, else 4
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  Gpu get(const MeshPtr& mesh);
  void collect();
  std::size_t size() const { return entries_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    const Mesh* raw = nullptr;
    unsigned vao = 0, vbo = 0, ebo = 0;
    uint32_t version = 0;
    int indexCount = 0;
    int bonesPerVertex = 0;
  };
  void upload(Entry& e, const Mesh& m);
  void release(Entry& e);

  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t uploads_ = 0;
};

}  // namespace eng
