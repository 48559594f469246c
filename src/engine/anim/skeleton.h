#pragma once
// A bone hierarchy with its bind pose, built by its caller bone by bone (names and places are the
// caller's). Bones are stored parents first, so a pose can be turned into model-space matrices in
// one forward pass. Positions are metres in the parent bone's frame
// (the root's parent is the object carrying the Animator).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

struct BoneTransform {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Bone {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for the root
  BoneTransform bind;
};

class Skeleton {
 public:
  // Returns the new bone's index. The parent must already exist.
  int addBone(std::string name, int parent, const glm::vec3& position,
              const glm::quat& rotation = glm::quat(1, 0, 0, 0));

  int boneCount() const { return static_cast<int>(bones_.size()); }
  const Bone& bone(int i) const { return bones_[static_cast<std::size_t>(i)]; }
  const std::vector<Bone>& bones() const { return bones_; }
  int findBone(std::string_view name) const;  // -1 when missing

  std::vector<BoneTransform> bindPose() const;
  // Inverse of each bone's bind matrix in model space: skin = model(pose) * inverseBind.
  const std::vector<glm::mat4>& inverseBindMatrices() const { return inverseBind_; }
  // Model-space matrix of every bone for a local pose.
  void modelMatrices(const std::vector<BoneTransform>& local, std::vector<glm::mat4>& out) const;

  // Makes one child object per bone under `root`, nested as the bones are and placed at the
  // bind pose, so attachments (a tool held in a hand, say) can be parented under a bone.
  // Bones that already have an object of their name under `root` are left as they are.
  void createBoneObjects(GameObject& root) const;

 private:
  std::vector<Bone> bones_;
  std::vector<glm::mat4> inverseBind_;
};

}  // namespace eng
