/*
 * Mirrors CPU meshes in GL, one vertex array with a vertex and an index buffer per mesh id. get()
 * is the way in: it makes the GL names for a new id and calls upload() when the mesh object or its
 * version differs from what the entry recorded. Entries hold their mesh weakly, so the cache keeps
 * no mesh alive, and collect() has to run for the GL objects of dead ones to go before the
 * destructor does it.
 */
#include "engine/render/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/base/log.h"

namespace eng {

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ebo);
  // GL ignores name 0 in its delete calls, so releasing the same entry twice does no harm.
  e.vao = e.vbo = e.ebo = 0;
}

GlMeshCache::Gpu GlMeshCache::get(const MeshPtr& mesh) {
  if (!mesh) return {};
  auto [it, fresh] = entries_.try_emplace(mesh->id());
  Entry& e = it->second;
  if (fresh) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ebo);
  }
  // The pointer is compared as well as the version, because a different Mesh object can turn up
  // under the same id with an equal version number.
  if (fresh || e.raw != mesh.get() || e.version != mesh->version()) {
    e.mesh = mesh;
    e.raw = mesh.get();
    upload(e, *mesh);
  }
  return {e.vao, e.indexCount, e.bonesPerVertex};
}

void GlMeshCache::upload(Entry& e, const Mesh& m) {
  // Recorded before validation, so a mesh that fails is logged once per version and not on every
  // get(). Its index count stays 0.
  e.version = m.version();
  e.indexCount = 0;
  ++uploads_;
  const std::string problem = m.validate();
  if (!problem.empty()) {
    logError("mesh '" + m.name + "' not drawn: " + problem);
    return;
  }
  const std::size_t n = m.vertexCount();
  if (n == 0 || m.indices.empty()) return;
  // One buffer, one block per attribute; missing attributes get their defaults so every shader
  // input is fed.
  const std::size_t posBytes = n * sizeof(glm::vec3), nrmBytes = n * sizeof(glm::vec3), uvBytes = n * sizeof(glm::vec2),
                    colBytes = n * sizeof(glm::vec4);
  // Skinned meshes add two more blocks: bone indices (4 bytes a vertex) and weights.
  const bool skinned = !m.boneIndices.empty();
  const std::size_t boneBytes = skinned ? n * sizeof(glm::u8vec4) : 0,
                    weightBytes = skinned ? n * sizeof(glm::vec4) : 0;
  const std::size_t boneOffset = posBytes + nrmBytes + uvBytes + colBytes;
  // The vector starts zeroed, which is the default for missing uvs. With 100 vertices, positions
  // start at byte 0, normals at 1200, uvs at 2400, colours at 3200, bone indices at 4800 and
  // weights at 5200.
  std::vector<unsigned char> data(boneOffset + boneBytes + weightBytes);
  unsigned char* p = data.data();
  std::memcpy(p, m.positions.data(), posBytes);
  if (!m.normals.empty()) {
    std::memcpy(p + posBytes, m.normals.data(), nrmBytes);
  } else {
    const glm::vec3 up(0, 1, 0);
    for (std::size_t i = 0; i < n; ++i) std::memcpy(p + posBytes + i * sizeof(glm::vec3), &up, sizeof up);
  }
  if (!m.uvs.empty()) std::memcpy(p + posBytes + nrmBytes, m.uvs.data(), uvBytes);
  if (!m.colors.empty()) {
    std::memcpy(p + posBytes + nrmBytes + uvBytes, m.colors.data(), colBytes);
  } else {
    const glm::vec4 white(1.0f);
    for (std::size_t i = 0; i < n; ++i)
      std::memcpy(p + posBytes + nrmBytes + uvBytes + i * sizeof(glm::vec4), &white, sizeof white);
  }
  e.bonesPerVertex = 0;
  if (skinned) {
    e.bonesPerVertex = 2;
    for (const glm::vec4& w : m.boneWeights)
      if (w.z != 0.0f || w.w != 0.0f) {
        e.bonesPerVertex = 4;
        break;
      }
    std::memcpy(p + boneOffset, m.boneIndices.data(), boneBytes);
    std::memcpy(p + boneOffset + boneBytes, m.boneWeights.data(), weightBytes);
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
  auto attrib = [](GLuint loc, GLint comps, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    // Stride 0 means tightly packed, which holds because each attribute has its own block. The
    // call also captures the buffer bound to GL_ARRAY_BUFFER at this moment.
    glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, 0);
  attrib(1, 3, posBytes);
  attrib(2, 2, posBytes + nrmBytes);
  attrib(3, 4, posBytes + nrmBytes + uvBytes);
  if (skinned) {
    glEnableVertexAttribArray(4);
    // Not normalised, so bone index 7 reaches the shader as 7.0 and not as 7/255.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, 0, reinterpret_cast<const void*>(boneOffset));
    attrib(5, 4, boneOffset + boneBytes);
  } else {
    // The vertex array outlives each upload, so a mesh that used to be skinned would otherwise
    // keep reading bones at offsets from its old buffer.
    glDisableVertexAttribArray(4);
    glDisableVertexAttribArray(5);
  }
  // This binding is stored in the vertex array, so it must happen before the vertex array is
  // unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  e.indexCount = static_cast<int>(m.indices.size());
}

void GlMeshCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
