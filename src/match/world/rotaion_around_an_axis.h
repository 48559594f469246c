#pragma once
// A scene decoration that keeps turning about one of its own axes: X and Y at 5 degrees per
// second, Z at -20 (scaled time).
#include "core/enums.h"
#include "engine/scene/component.h"

class RotaionAroundAnAxis : public eng::Component {
 public:
  RotaAxis axis = RotaAxis::Y;

  // Degrees per second about `a`.
  static float Speed(RotaAxis a);
  void Update() override;
};
