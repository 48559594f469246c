#pragma once
// Draws a mesh bent by an Animator's skeleton on the GPU: every vertex carries up to four bone
// indices with weights (Mesh::boneIndices, boneWeights) in the skeleton's bind pose, and the
// shader blends the animator's skinning matrices (model pose times inverse bind) each frame.
//
// The mesh is in the space of the skeleton's root: the object the root bone hangs under, which is
// the animator's object unless `rootSpace` names another (a scaled "Body" child, say). Without an
// animator, or before its first pose, the mesh is drawn in its bind pose.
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
  SkinnedMeshRenderer(MeshPtr mesh, MaterialPtr material, Animator* animator = nullptr)
      : mesh(std::move(mesh)), material(std::move(material)), animator(animator) {}

  MeshPtr mesh;
  MaterialPtr material;
  // Null: the nearest Animator on this object or a parent, found when first drawn.
  Animator* animator = nullptr;
  Transform* rootSpace = nullptr;
  bool visible = true;
  // A posed limb can reach well past the rest pose (a raised racket, a jump).
  float boundsScale = 1.6f;

  void collectDrawItems(std::vector<DrawItem>& out) override;

 private:
  Animator* findAnimator();
};

}  // namespace eng
