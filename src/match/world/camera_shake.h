#pragma once
// The match camera's shake, "CameraSnake": a short jolt that dies away. It is one of the scene's
// named tween animations, so the match code restarts it by name like the others:
//
//   eng::Tweens::restart(CameraShake::kName);
//
// Shake() does the same for this camera alone (and works without a tween system). The jolt
// moves the camera in its own view plane around wherever it is; it never drifts.
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CameraShake : public eng::Component {
 public:
  static constexpr const char* kName = "CameraSnake";

  float duration = 0.45f;   // seconds of scaled time
  float amplitude = 0.22f;  // metres at the start: about 15 pixels on a 720-line screen
  float frequency = 23.0f;  // jolts per second

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Shake();
  // 1 at the start of a shake, falling to 0 at its end.
  float strength() const { return strength_; }
  glm::vec3 offset() const { return offset_; }

 private:
  eng::Tween tween_;
  float strength_ = 0;
  float fallbackLeft_ = 0;  // seconds, without a tween system
  glm::vec3 offset_{0.0f};
};
