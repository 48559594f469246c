#pragma once
// Bursts of small coloured quads thrown from a point, falling under gravity, slowed by the air,
// turning and fading before they die: confetti and sparks. Simulated on scaled game time in
// Update (frozen with the game); the quads face the main camera (or +x without one).
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/random.h"
#include "engine/render/custom_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

struct ParticleBurst {
  glm::vec3 position{0.0f};  // world
  int count = 40;
  glm::vec3 direction{0, 1, 0};                 // centre of the cone they are thrown in
  float spreadDegrees = 50.0f;                  // half angle of the cone
  float speedMin = 3.0f, speedMax = 6.0f;       // metres per second
  float sizeMin = 0.06f, sizeMax = 0.12f;       // metres, edge of the quad
  float lifeMin = 1.2f, lifeMax = 2.2f;         // seconds
  std::vector<glm::vec4> colors{{1, 1, 1, 1}};  // each particle takes one at random
};

class ParticleSystem final : public CustomRenderer {
 public:
  ParticleSystem();

  glm::vec3 gravity{0.0f, -4.0f, 0.0f};  // m/s^2; confetti falls slower than a stone
  float drag = 1.2f;                     // 1/s
  float fadeFraction = 0.3f;             // of each life spent fading out at its end
  std::size_t maxParticles = 2000;
  MaterialPtr material;  // unlit, transparent, double-sided by default

  // Throws a burst; the draws come from `random`, or from the system's own source (never the
  // game's, so effects leave a seeded match's draws alone).
  void emit(const ParticleBurst& burst, Random* random = nullptr);
  void clear() { particles_.clear(); }
  std::size_t aliveCount() const { return particles_.size(); }

  // One step of `dt` seconds; Update calls it with the frame's scaled time.
  void simulate(float dt);

  struct Particle {
    glm::vec3 position, velocity;
    glm::vec4 color;
    float size, age, life;
    float angle, spin;     // radians in the view plane, and radians per second
    float flip, flipRate;  // the paper turning over: width scales by |cos(flip)|
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Update() override;
  void collectDrawItems(std::vector<DrawItem>& out) override;

 private:
  std::vector<Particle> particles_;
  MeshPtr mesh_;
  Random random_{0x5EEDC0FFEEull};
};

}  // namespace eng
