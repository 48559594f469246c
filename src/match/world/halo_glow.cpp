/*
 * Advances a phase wrapped to 0..1 and derives the alpha from its sine, starting midway between
 * the limits. The turn is accumulated frame by frame, so it is renormalised against rounding
 * drift.
 */
#include "match/world/halo_glow.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

void HaloGlow::Update() {
  const float dt = engine().time().deltaTime();
  phase_ = std::fmod(phase_ + dt / std::max(period, 0.01f), 1.0f);
  eng::Transform& t = transform();
  t.localRotation =
      glm::normalize(t.localRotation * glm::angleAxis(glm::radians(degreesPerSecond * dt), glm::vec3(0, 1, 0)));
  if (material)
    material->color.a = minAlpha + (maxAlpha - minAlpha) * (0.5f + 0.5f * std::sin(phase_ * glm::two_pi<float>()));
}
