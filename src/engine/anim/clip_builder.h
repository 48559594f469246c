#pragma once
// Authoring clips by hand, key by key:
//
//   auto up = ClipBuilder("up").length(0.6f)
//       .pose(0.0f, kReady)                                  // several bones at once
//       .key(0.12f, "rightUpperArm", {-160, 0, 30})          // Euler degrees, as Transform uses
//       .move(0.12f, "hips", {0, -0.05f, 0})                 // metres from the bind position
//       .event(0.22f, "NormalHitEvent")
//       .build(skeleton);
//
// A key at the same time and bone as an earlier one replaces it, so a shared pose can be keyed
// and then changed bone by bone. A looping clip gets its first key repeated at its end on every
// track that has no key there, so the loop is seamless.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace eng {

struct BoneKey {
  std::string_view bone;
  glm::vec3 eulerDegrees;
};
using PoseKeys = std::vector<BoneKey>;

class ClipBuilder {
 public:
  explicit ClipBuilder(std::string name);

  ClipBuilder& length(float seconds);
  ClipBuilder& loop(bool looping = true);
  ClipBuilder& key(float time, std::string_view bone, const glm::vec3& eulerDegrees);
  ClipBuilder& move(float time, std::string_view bone, const glm::vec3& offset);
  ClipBuilder& pose(float time, const PoseKeys& keys);
  ClipBuilder& pose(float time, std::initializer_list<BoneKey> keys) { return pose(time, PoseKeys(keys)); }
  ClipBuilder& event(float time, std::string functionName);

  // Bone names are checked against the skeleton: an unknown name is a bug in the data.
  std::shared_ptr<AnimationClip> build(const Skeleton& skeleton) const;

 private:
  struct Channels {
    std::map<float, glm::vec3> offsets;
    std::map<float, glm::quat> rotations;
  };
  std::string name_;
  float length_ = 1.0f;
  bool loop_ = false;
  std::vector<std::pair<std::string, Channels>> bones_;  // in first-keyed order
  std::vector<AnimationEvent> events_;
  Channels& channels(std::string_view bone);
};

}  // namespace eng
