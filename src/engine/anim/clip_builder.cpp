/*
 * Gathers keys and events for a clip and turns them into tracks for a given skeleton. Keys are
 * held as offsets from the bind pose, so nothing about the skeleton is needed until build(), which
 * adds the bind values. build() leaves the builder unchanged, so it can be called again, for
 * instance with another skeleton.
 */
#include "engine/anim/clip_builder.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/transform.h"

namespace eng {

ClipBuilder::ClipBuilder(std::string name) : name_(std::move(name)) {}

ClipBuilder& ClipBuilder::length(float seconds) {
  BM_ASSERT(seconds > 0);
  length_ = seconds;
  return *this;
}

ClipBuilder& ClipBuilder::loop(bool looping) {
  loop_ = looping;
  return *this;
}

// Finds or creates the bone's entry. The reference points into a vector, so use it before the next
// call that may add a bone.
ClipBuilder::Channels& ClipBuilder::channels(std::string_view bone) {
  for (auto& [n, c] : bones_)
    if (n == bone) return c;
  bones_.emplace_back(std::string(bone), Channels{});
  return bones_.back().second;
}

ClipBuilder& ClipBuilder::key(float time, std::string_view bone, const glm::vec3& eulerDegrees) {
  channels(bone).rotations[time] = Transform::eulerToQuat(eulerDegrees);
  return *this;
}

ClipBuilder& ClipBuilder::move(float time, std::string_view bone, const glm::vec3& offset) {
  channels(bone).offsets[time] = offset;
  return *this;
}

ClipBuilder& ClipBuilder::pose(float time, const PoseKeys& keys) {
  for (const BoneKey& k : keys) key(time, k.bone, k.eulerDegrees);
  return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string functionName) {
  events_.push_back({time, std::move(functionName)});
  return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::build(const Skeleton& skeleton) const {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name_;
  clip->length = length_;
  clip->loop = loop_;
  for (const auto& [bone, ch] : bones_) {
    const int index = skeleton.findBone(bone);
    if (index < 0) {
      logError("clip " + name_ + " keys a bone the skeleton does not have: " + bone);
      BM_ASSERT(index >= 0);
    }
    AnimationClip::Track tr;
    tr.bone = bone;
    const BoneTransform& bind = skeleton.bone(index).bind;
    for (const auto& [t, off] : ch.offsets) tr.positions.push_back({t, bind.position + off});
    // The key's rotation is applied first, in the bone's own frame, then the bind rotation; a key
    // of zero degrees gives the bind pose.
    for (const auto& [t, q] : ch.rotations) tr.rotations.push_back({t, bind.rotation * q});
    if (loop_) {
      // The maps iterate by ascending time, so back() is the latest key. In a loop of length 1
      // with keys at 0 and 0.5, the value at 0 is repeated at 1.
      if (!tr.positions.empty() && tr.positions.back().time < length_)
        tr.positions.push_back({length_, tr.positions.front().value});
      if (!tr.rotations.empty() && tr.rotations.back().time < length_)
        tr.rotations.push_back({length_, tr.rotations.front().value});
    }
    clip->tracks.push_back(std::move(tr));
  }
  clip->events = events_;
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // Checked here and not in event(), because length() may be called after it.
  for (const AnimationEvent& e : clip->events) BM_ASSERT(e.time >= 0 && e.time <= length_);
  return clip;
}

}  // namespace eng
