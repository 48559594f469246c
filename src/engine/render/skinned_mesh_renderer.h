#pragma once
// Draws a mesh bent by an Animator's skeleton on the GPU: every vertex carries up to four bone
// indices with weights (Mesh::boneIndices, boneWeights) in the skeleton's bind pose, and the
// shader blends the animator's skinning matrices (model pose times inverse bind) each frame.
//
// The mesh is in the space of the skeleton's root: the object the root bone hangs under, which is
// the animator's object unless `rootSpace` names another (a scaled "Body" child, say). Without an
// animator, or before its first pose, the mesh is drawn in its bind pose.
#include <optional>
#include <vector>

#include "engine/render/custom_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class Animator;
class Transform;

class SkinnedMeshRenderer final : public CustomRenderer {
 public:
  // The most bones one draw can use (the shader's uniform array).
  static constexpr int kMaxBones = 32;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(MeshPtr m, MaterialPtr mat, Animator* anim = nullptr)
      : mesh(std::move(m)), material(std::move(mat)), animator(anim) {}

  MeshPtr mesh;
  MaterialPtr material;
  // Null: the nearest Animator on this object or a parent, found when first drawn.
  Animator* animator = nullptr;
  Transform* rootSpace = nullptr;
  bool visible = true;
  // The bind pose's bounds are grown by this much when the mesh is drawn unposed. A posed mesh
  // is bounded from its bones: every vertex is a weighted blend of its bones' matrices applied
  // to it, so it lies within the posed boxes of the vertices each bone moves.
  float boundsScale = 1.6f;

  void collectDrawItems(std::vector<DrawItem>& out) override;

 private:
  Animator* findAnimator();
  // Per bone, the bind-pose box of the vertices it moves (empty for a bone that moves none), for
  // the mesh and version they were made from.
  std::vector<Bounds> boneBoxes_;
  uint64_t boxesMesh_ = 0;
  uint32_t boxesVersion_ = 0;
  void poseBounds(DrawItem& item, const glm::mat4& model);
};

// Per bone (0 to bones - 1), the bind-pose box of the vertices it weighs on; an empty box (min
// above max) for a bone that moves none.
std::vector<Bounds> boneBoxes(const Mesh& mesh, int bones);
// The world box holding every vertex posed by `skin` (one matrix a bone) and placed by `model`:
// a vertex is a weighted blend of its bones' matrices applied to it, so it lies in the box of
// those bones' posed boxes. Nullopt when no bone moves any vertex.
std::optional<Bounds> posedBox(const std::vector<Bounds>& boxes, const std::vector<glm::mat4>& skin,
                               const glm::mat4& model);

}  // namespace eng
