#pragma once
// The celebration: bursts of paper confetti thrown up over a point, falling, turning and fading
// (it stands in for the effects the outcome panel and the reward chest play).
#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {
class ParticleSystem;
}

class CelebrationEffect : public eng::Component {
 public:
  int bursts = 3;        // thrown side by side
  float spacing = 1.6f;  // metres between bursts along z
  int perBurst = 70;

  void Awake() override;
  // Confetti over `centre` (world).
  void Play(const glm::vec3& centre);
  eng::ParticleSystem* particles() const { return particles_; }

 private:
  eng::ParticleSystem* particles_ = nullptr;
};
