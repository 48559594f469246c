#pragma once
// Keeps a halo alive while it is shown: it turns about its own up axis and its glow breathes
// (the material's alpha between minAlpha and maxAlpha), on scaled time.
#include "engine/render/material.h"
#include "engine/scene/component.h"

class HaloGlow : public eng::Component {
 public:
  eng::MaterialPtr material;
  float degreesPerSecond = 40.0f;
  float minAlpha = 0.55f, maxAlpha = 0.95f;
  float period = 1.2f;  // seconds per breath

  void Update() override;

 private:
  float phase_ = 0;
};
