#include "engine/render/skinned_mesh_renderer.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"

namespace eng {

Animator* SkinnedMeshRenderer::findAnimator() {
  if (animator) return animator;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* a = o->getComponent<Animator>()) return animator = a;
  return nullptr;
}

void SkinnedMeshRenderer::collectDrawItems(std::vector<DrawItem>& out) {
  if (!visible || !mesh || !material) return;
  Animator* a = findAnimator();
  const Transform* space = rootSpace ? rootSpace : (a ? &a->transform() : &transform());
  DrawItem item = makeItem(mesh, material, space->localToWorldMatrix(), boundsScale);
  if (a && !mesh->boneIndices.empty()) {
    const std::vector<glm::mat4>& skin = a->skinMatrices();
    if (!skin.empty() && skin.size() <= static_cast<std::size_t>(kMaxBones)) item.skin = skin;
  }
  out.push_back(std::move(item));
}

}  // namespace eng
