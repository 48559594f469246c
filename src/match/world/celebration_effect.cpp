/*
 * Fills in one burst description and emits it several times, changing just its position and
 * direction. Awake finds or adds the particle system first; until then Play does nothing.
 */
#include "match/world/celebration_effect.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

void CelebrationEffect::Awake() {
  particles_ = gameObject().getComponent<eng::ParticleSystem>();
  if (!particles_) particles_ = &gameObject().addComponent<eng::ParticleSystem>();
}

void CelebrationEffect::Play(const glm::vec3& centre) {
  if (!particles_) return;
  eng::ParticleBurst b;
  b.count = perBurst;
  b.spreadDegrees = 38.0f;
  b.speedMin = 4.5f;
  b.speedMax = 8.0f;
  b.sizeMin = 0.07f;
  b.sizeMax = 0.13f;
  b.lifeMin = 1.8f;
  b.lifeMax = 3.0f;
  b.colors = {{1.0f, 0.84f, 0.2f, 1}, {0.95f, 0.25f, 0.3f, 1}, {0.25f, 0.6f, 1.0f, 1}, {0.3f, 0.9f, 0.45f, 1},
              {1, 1, 1, 1},           {0.9f, 0.4f, 0.95f, 1}};
  for (int i = 0; i < bursts; ++i) {
    // Centres the row on `centre`: three bursts sit at z -1.6, 0 and 1.6, and their directions
    // lean outward by -0.25, 0 and 0.25.
    b.position = centre + glm::vec3(0, 0, spacing * (static_cast<float>(i) - 0.5f * static_cast<float>(bursts - 1)));
    b.direction = glm::vec3(0.15f, 1.0f, 0.25f * (static_cast<float>(i) - 0.5f * static_cast<float>(bursts - 1)));
    particles_->emit(b);
  }
}
