// The camera's shake and the celebration confetti: effects that must not disturb the match.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "match/world/camera_shake.h"
#include "match/world/celebration_effect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Restarted by its scene name, the shake jolts the camera and then leaves it exactly where it
// was; shaking again while it runs starts over rather than stacking.
TEST(CameraShake, RestartedByNameJoltsAndComesBackToRest) {
  eng::Engine e;
  eng::TweenSystem tweens(e);
  eng::GameObject& cam = e.createObject("Camera");
  const glm::vec3 home(13.0f, 3.3f, -1.9f);
  cam.transform().localPosition = home;
  auto& shake = cam.addComponent<CameraShake>();
  e.step(kFrame);
  EXPECT_EQ(cam.transform().localPosition, home);  // paused until asked for

  EXPECT_GE(eng::Tweens::restart(CameraShake::kName), 1);
  float largest = 0;
  for (int i = 0; i < 6; ++i) {
    e.step(kFrame);
    largest = std::max(largest, glm::length(cam.transform().localPosition - home));
  }
  EXPECT_GT(largest, 0.01f);
  EXPECT_LE(largest, shake.amplitude * 1.5f);
  for (int i = 0; i < 60; ++i) e.step(kFrame);
  EXPECT_FLOAT_EQ(shake.strength(), 0.0f);
  EXPECT_LT(glm::length(cam.transform().localPosition - home), 1e-5f);

  // The match moves the camera between shakes; the shake follows, it does not pull it back.
  const glm::vec3 moved = home + glm::vec3(0, 0, 2);
  cam.transform().localPosition = moved;
  shake.Shake();
  for (int i = 0; i < 60; ++i) e.step(kFrame);
  EXPECT_LT(glm::length(cam.transform().localPosition - moved), 1e-5f);
}

TEST(CameraShake, WorksWithoutATweenSystemAndStopsAtTimeScaleZero) {
  eng::Engine e;
  eng::GameObject& cam = e.createObject("Camera");
  auto& shake = cam.addComponent<CameraShake>();
  shake.Shake();
  e.step(kFrame);
  const float s = shake.strength();
  EXPECT_GT(s, 0.0f);
  EXPECT_LT(s, 1.0f);
  e.time().setTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) e.step(kFrame);
  EXPECT_FLOAT_EQ(shake.strength(), s);
  e.time().setTimeScale(1.0f);
  for (int i = 0; i < 30; ++i) e.step(kFrame);
  EXPECT_FLOAT_EQ(shake.strength(), 0.0f);
}

// Confetti draws from its own source: a seeded match draws the same numbers with or without it.
TEST(CelebrationEffect, ThrowsConfettiWithoutSpendingTheGamesRandomDraws) {
  eng::Engine e;
  eng::Engine::current()->random().setSeed(42);
  eng::GameObject& o = e.createObject("Celebration");
  auto& fx = o.addComponent<CelebrationEffect>();
  fx.Play({2, 3, -2});
  ASSERT_NE(fx.particles(), nullptr);
  EXPECT_EQ(fx.particles()->aliveCount(), static_cast<std::size_t>(fx.bursts * fx.perBurst));
  eng::Random fresh(42);
  EXPECT_EQ(e.random().next(), fresh.next());
  // All of it falls and fades within its longest life.
  for (int i = 0; i < 4 * 60; ++i) e.step(kFrame);
  EXPECT_EQ(fx.particles()->aliveCount(), 0u);
}

}  // namespace
