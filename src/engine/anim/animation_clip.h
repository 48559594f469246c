#pragma once
// Keyframed bone motion: per bone a position track (linear) and a rotation track (spherical),
// plus events that call the game at given times. Keys are sorted by time; before the first key a
// track holds the first value, after the last key the last one. Bones without a track keep their
// bind pose.
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"

namespace eng {

struct AnimationEvent {
  float time = 0;            // seconds from the clip's start
  std::string functionName;  // the handler called on the object (see AnimationEventReceiver)
};

class AnimationClip {
 public:
  struct PositionKey {
    float time;
    glm::vec3 value;
  };
  struct RotationKey {
    float time;
    glm::quat value;
  };
  struct Track {
    std::string bone;
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
  };

  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // Bone index of each track in `skeleton`, -1 for a bone it does not have.
  std::vector<int> bind(const Skeleton& skeleton) const;
  // Writes the tracked bones of `pose` at `time` seconds (already wrapped or clamped by the
  // caller); `trackBones` comes from bind().
  void sample(float time, const std::vector<int>& trackBones, std::vector<BoneTransform>& pose) const;
};

}  // namespace eng
