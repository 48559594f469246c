/*
 * Builds one draw item for a skinned mesh and fits its bounds to the current pose.
 * collectDrawItems looks up the animator, copies its matrices into the item and calls poseBounds,
 * which caches the boxes from boneBoxes and has posedBox move them by those same matrices. The
 * item starts with bounds grown by boundsScale, and these stay in force when no pose is applied.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>
#include "engine/anim/animator.h"

#include "engine/scene/game_object.h"

namespace eng {

Animator* SkinnedMeshRenderer::findAnimator() {
  // A hit is stored in the public field and ends later searches; a miss is not stored, so the
  // parents are walked again on the next call.
  if (animator) return animator;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* a = o->getComponent<Animator>()) return animator = a;
  return nullptr;
}

void SkinnedMeshRenderer::collectDrawItems(std::vector<DrawItem>& out) {
  if (!visible || !mesh || !material) return;
  Animator* a = findAnimator();
  const Transform* space = rootSpace ? rootSpace : (a ? &a->transform() : &transform());
  const glm::mat4 model = space->localToWorldMatrix();
  DrawItem item = makeItem(mesh, material, model, boundsScale);
  if (a && !mesh->boneIndices.empty()) {
    const std::vector<glm::mat4>& skin = a->skinMatrices();
    // A skeleton with more matrices than the shader's array holds is not applied; the mesh is then
    // drawn in its bind pose.
    if (!skin.empty() && skin.size() <= static_cast<std::size_t>(kMaxBones)) {
      item.skin = skin;
      poseBounds(item, model);
    }
  }
  out.push_back(std::move(item));
}

std::vector<Bounds> boneBoxes(const Mesh& mesh, int bones) {
  std::vector<Bounds> boxes(static_cast<std::size_t>(std::max(bones, 1)), Bounds{glm::vec3(1e30f), glm::vec3(-1e30f)});
  const std::size_t n = std::min({mesh.positions.size(), mesh.boneIndices.size(), mesh.boneWeights.size()});
  for (std::size_t v = 0; v < n; ++v)
    for (int k = 0; k < 4; ++k) {
      // A slot of weight zero does not move the vertex; counting it would stretch the box of
      // whichever bone its index names.
      if (mesh.boneWeights[v][k] == 0.0f) continue;
      Bounds& b = boxes[std::min<std::size_t>(mesh.boneIndices[v][k], boxes.size() - 1)];
      b.min = glm::min(b.min, mesh.positions[v]);
      b.max = glm::max(b.max, mesh.positions[v]);
    }
  return boxes;
}

std::optional<Bounds> posedBox(const std::vector<Bounds>& boxes, const std::vector<glm::mat4>& skin,
                               const glm::mat4& model) {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (std::size_t b = 0; b < skin.size() && b < boxes.size(); ++b) {
    const Bounds& box = boxes[b];
    // An empty box still holds its 1e30 sentinels, and transforming those would swamp the result.
    if (box.min.x > box.max.x) continue;
    const glm::mat4 m = model * skin[b];
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? box.max.x : box.min.x, (c & 2) ? box.max.y : box.min.y,
                             (c & 4) ? box.max.z : box.min.z);
      const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  if (lo.x > hi.x) return std::nullopt;
  return Bounds{lo, hi};
}

void SkinnedMeshRenderer::poseBounds(DrawItem& item, const glm::mat4& model) {
  // The boxes depend on the bind pose alone, so a new pose reuses them.
  if (boxesMesh_ != mesh->id() || boxesVersion_ != mesh->version() || boneBoxes_.empty()) {
    boneBoxes_ = boneBoxes(*mesh, kMaxBones);
    boxesMesh_ = mesh->id();
    boxesVersion_ = mesh->version();
  }
  const std::optional<Bounds> box = posedBox(boneBoxes_, item.skin, model);
  if (!box) return;  // no weighted vertex: keep the bind pose's bounds
  item.boundsCentre = box->center();
  item.boundsRadius = 0.5f * glm::length(box->size());
  item.hasPosedBox = true;
  item.posedMin = box->min;
  item.posedMax = box->max;
}

}  // namespace eng
