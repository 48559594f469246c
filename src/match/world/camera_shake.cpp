/*
 * Drives the shake from one strength value, which falls from 1 to 0 through a linear tween when
 * one is active and through a countdown in LateUpdate when none is. LateUpdate then turns the
 * strength into an offset on the local position.
 */
#include "match/world/camera_shake.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"

void CameraShake::Awake() {
  if (!eng::TweenSystem::current()) return;
  // Kept after it ends and paused until first asked for, as the scene's animations are.
  tween_ = eng::Tween::custom(*this, duration,
                              [this] { return std::function<void(float)>([this](float p) { strength_ = 1.0f - p; }); })
               .ease(eng::Ease::Linear)
               .id(kName)
               .autoKill(false);
  tween_.pause();
}

void CameraShake::OnDestroy() { tween_.kill(); }

void CameraShake::Shake() {
  if (tween_.isActive()) {
    tween_.restart();
  } else {
    fallbackLeft_ = duration;
    strength_ = 1.0f;
  }
}

void CameraShake::LateUpdate() {
  if (!tween_.isActive() && fallbackLeft_ > 0) {
    fallbackLeft_ = std::max(0.0f, fallbackLeft_ - engine().time().deltaTime());
    strength_ = duration > 0 ? fallbackLeft_ / duration : 0.0f;
  }
  eng::Transform& t = transform();
  // Last frame's offset comes off before the new one goes on, so offsets never add up; offset_
  // must match what was last added.
  t.localPosition -= offset_;
  const float phase = static_cast<float>(engine().time().time()) * frequency * glm::two_pi<float>();
  // Squaring makes the jolt die away faster: at half strength it is 0.22 * 0.25 = 0.055.
  const float s = strength_ * strength_ * amplitude;
  // Two incommensurate wobbles in the camera's right and up directions (local axes).
  const glm::vec3 local(std::sin(phase) * s, std::sin(phase * 1.37f + 1.1f) * s * 0.8f, 0.0f);
  offset_ = t.localRotation * local;
  t.localPosition += offset_;
}
