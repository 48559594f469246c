/*
 * Resolves track bone names to skeleton indices with bind, then samples position and rotation keys
 * into a pose through those indices. The index list must come from the same clip and the skeleton
 * the pose belongs to, because sample reads it in step with the tracks.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace eng {
namespace {

// Index of the last key at or before t, and the blend factor toward the next one.
template <typename Key>
std::size_t locate(const std::vector<Key>& keys, float t, float& f) {
  f = 0;
  if (t <= keys.front().time) return 0;
  if (t >= keys.back().time) return keys.size() - 1;
  // Finds the first key later than t; the one before it opens the segment. Keys at 0, 1 and 3 with
  // t = 2 give i = 1 and f = 0.5.
  const auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const std::size_t i = static_cast<std::size_t>(it - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  f = span > 0 ? (t - keys[i].time) / span : 0;
  return i;
}

}  // namespace

std::vector<int> AnimationClip::bind(const Skeleton& skeleton) const {
  std::vector<int> out;
  out.reserve(tracks.size());
  for (const Track& tr : tracks) out.push_back(skeleton.findBone(tr.bone));
  return out;
}

void AnimationClip::sample(float time, const std::vector<int>& trackBones, std::vector<BoneTransform>& pose) const {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const int bone = trackBones[i];
    if (bone < 0) continue;
    const Track& tr = tracks[i];
    BoneTransform& out = pose[static_cast<std::size_t>(bone)];
    float f = 0;
    if (!tr.positions.empty()) {
      const std::size_t k = locate(tr.positions, time, f);
      // On the last key f is 0, which keeps k + 1 from being read past the end.
      out.position = f > 0 ? glm::mix(tr.positions[k].value, tr.positions[k + 1].value, f) : tr.positions[k].value;
    }
    if (!tr.rotations.empty()) {
      const std::size_t k = locate(tr.rotations, time, f);
      out.rotation = f > 0 ? glm::slerp(tr.rotations[k].value, tr.rotations[k + 1].value, f) : tr.rotations[k].value;
    }
  }
}

}  // namespace eng
