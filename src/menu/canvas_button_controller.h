#pragma once
// Demonstration buttons: every direct child named "Button_StartEffect" plays the particle
// system's test effect (a burst of confetti over `effectCentre`) when pressed.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

class CelebrationEffect;

class CanvasButtonController : public eng::Component {
 public:
  static constexpr const char* kButtonName = "Button_StartEffect";
  // Scene-set: the effect to play and where (world).
  CelebrationEffect* effect = nullptr;
  glm::vec3 effectCentre{0.0f, 1.0f, 0.0f};

  void Start() override;
  void PlayTestEffect();
  int wiredButtons() const { return wired_; }

 private:
  int wired_ = 0;
};
