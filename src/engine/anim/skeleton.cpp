/*
 * Stores bones with their inverse bind matrices, turns local poses into model space and mirrors
 * the bones as scene objects. All of it rests on parents coming before their children, which
 * addBone() asserts, so single forward loops find each parent already done.
 */
#include "engine/anim/skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {
glm::mat4 boneMatrix(const BoneTransform& t) {
  return glm::translate(glm::mat4(1.0f), t.position) * glm::mat4_cast(t.rotation);
}

// Depth first: a child's whole subtree is searched before its next sibling. The root itself is not
// tested.
GameObject* findBelow(GameObject& root, std::string_view name) {
  for (const auto& ch : root.children()) {
    if (ch->name() == name) return ch.get();
    if (GameObject* g = findBelow(*ch, name)) return g;
  }
  return nullptr;
}
}  // namespace

int Skeleton::addBone(std::string name, int parent, const glm::vec3& position, const glm::quat& rotation) {
  BM_ASSERT(parent < boneCount());
  BM_ASSERT(findBone(name) < 0);
  Bone b;
  b.name = std::move(name);
  b.parent = parent;
  b.bind = {position, rotation};
  // The parent's model matrix is recovered by inverting its stored inverse. With a root at height
  // 1 and an unrotated child 0.5 above it, the child's model height is 1.5 and its inverse bind
  // moves by -1.5.
  const glm::mat4 model =
      (parent >= 0 ? glm::inverse(inverseBind_[static_cast<std::size_t>(parent)]) : glm::mat4(1.0f)) *
      boneMatrix(b.bind);
  bones_.push_back(std::move(b));
  inverseBind_.push_back(glm::inverse(model));
  return boneCount() - 1;
}

int Skeleton::findBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<BoneTransform> Skeleton::bindPose() const {
  std::vector<BoneTransform> pose;
  pose.reserve(bones_.size());
  for (const Bone& b : bones_) pose.push_back(b.bind);
  return pose;
}

// `local` needs an entry for every bone, in bone order.
void Skeleton::modelMatrices(const std::vector<BoneTransform>& local, std::vector<glm::mat4>& out) const {
  out.resize(bones_.size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const glm::mat4 m = boneMatrix(local[i]);
    out[i] = bones_[i].parent >= 0 ? out[static_cast<std::size_t>(bones_[i].parent)] * m : m;
  }
}

void Skeleton::createBoneObjects(GameObject& root) const {
  std::vector<GameObject*> made(bones_.size(), nullptr);
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const Bone& b = bones_[i];
    if (GameObject* existing = findBelow(root, b.name)) {
      // A reused object is recorded too, so missing child bones are created beneath it, wherever
      // it sits under the root.
      made[i] = existing;
      continue;
    }
    GameObject& parent = b.parent >= 0 ? *made[static_cast<std::size_t>(b.parent)] : root;
    GameObject& obj = parent.createChild(b.name);
    obj.transform().localPosition = b.bind.position;
    obj.transform().localRotation = b.bind.rotation;
    made[i] = &obj;
  }
}

}  // namespace eng
