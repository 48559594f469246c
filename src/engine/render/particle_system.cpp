/*
 * Simulates short-lived particles on the CPU and turns them into one mesh of camera-facing quads.
 * emit() adds particles, Update() advances them by the frame time and drops the expired, and
 * collectDrawItems() rebuilds the mesh from the survivors. Positions stay in world space
 * throughout, which is why the draw item carries an identity matrix.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>("Particles")) {
  material = std::make_shared<Material>();
  material->unlit = true;
  material->transparent = true;
  material->doubleSided = true;
}

void ParticleSystem::emit(const ParticleBurst& b, Random* random) {
  Random& rnd = random ? *random : random_;
  const glm::vec3 axis = glm::length(b.direction) > 0 ? glm::normalize(b.direction) : glm::vec3(0, 1, 0);
  // Any two directions square to the axis span the cone's base.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
  const float maxTilt = glm::radians(std::clamp(b.spreadDegrees, 0.0f, 180.0f));
  // A full system cuts the burst short; live particles are not replaced.
  for (int i = 0; i < b.count && particles_.size() < maxParticles; ++i) {
    // Uniform over the cap of the cone: cos(tilt) uniform between cos(maxTilt) and 1.
    const float cosTilt = rnd.range(std::cos(maxTilt), 1.0f);
    // Rounding can push the difference slightly below zero, and the clamp keeps the square root
    // from giving NaN.
    const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
    const float around = rnd.range(0.0f, glm::two_pi<float>());
    const glm::vec3 dir = axis * cosTilt + (u * std::cos(around) + v * std::sin(around)) * sinTilt;
    Particle p;
    p.position = b.position;
    p.velocity = dir * rnd.range(b.speedMin, b.speedMax);
    p.color = b.colors.empty() ? glm::vec4(1.0f)
                               : b.colors[static_cast<std::size_t>(rnd.range(0, static_cast<int>(b.colors.size())))];
    p.size = rnd.range(b.sizeMin, b.sizeMax);
    p.age = 0;
    p.life = std::max(0.05f, rnd.range(b.lifeMin, b.lifeMax));
    p.angle = rnd.range(0.0f, glm::two_pi<float>());
    p.spin = rnd.range(-6.0f, 6.0f);
    p.flip = rnd.range(0.0f, glm::two_pi<float>());
    p.flipRate = rnd.range(4.0f, 10.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Dividing rather than subtracting keeps the factor above 0 and at most 1 for any non-negative
  // drag: drag 2 and dt 0.5 give 0.5, so a long step slows a particle without reversing it.
  const float damp = 1.0f / (1.0f + drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    p.flip += p.flipRate * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
}

void ParticleSystem::Update() { simulate(engine().time().deltaTime()); }

void ParticleSystem::collectDrawItems(std::vector<DrawItem>& out) {
  if (particles_.empty() || !material) return;
  const Camera* cam = Camera::main();
  // Without a main camera the quads lie in the y-z plane.
  const glm::vec3 right = cam ? cam->transform().right() : glm::vec3(0, 0, 1);
  const glm::vec3 up = cam ? cam->transform().up() : glm::vec3(0, 1, 0);
  Mesh& m = *mesh_;
  m.positions.clear();
  m.colors.clear();
  m.indices.clear();
  m.uvs.clear();
  m.normals.clear();
  for (const Particle& p : particles_) {
    const float fadeStart = p.life * (1.0f - fadeFraction);
    // With life 2 and fadeFraction 0.25 the fade starts at age 1.5, and age 1.75 gives 1 - 0.25 /
    // 0.5 = 0.5.
    const float alpha = p.age <= fadeStart ? 1.0f : std::max(0.0f, 1.0f - (p.age - fadeStart) / (p.life - fadeStart));
    glm::vec4 c = p.color;
    c.a *= alpha;
    const float half = 0.5f * p.size;
    // The flip narrows the quad so that it seems to tumble; the 0.15 floor stops it vanishing
    // edge-on, so a half of 0.1 gives a w of at least 0.015.
    const float w = half * std::max(0.15f, std::abs(std::cos(p.flip)));
    const float ca = std::cos(p.angle), sa = std::sin(p.angle);
    const glm::vec3 ax = (right * ca + up * sa) * w, ay = (-right * sa + up * ca) * half;
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(),
                       {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay});
    m.colors.insert(m.colors.end(), {c, c, c, c});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The same mesh is refilled for each call, so the raised version is what makes the renderer
  // upload the new quads.
  m.markDirty();
  out.push_back(makeItem(mesh_, material, glm::mat4(1.0f)));
}

}  // namespace eng
