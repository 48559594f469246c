#pragma once
// On nearly square screens (width / height <= 1.4) the scene's main camera gets a narrower field
// of view (18 degrees) at creation.
#include "engine/scene/component.h"

class CameraAdapt : public eng::Component {
 public:
  void Awake() override;
};
