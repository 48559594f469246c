#pragma once
// A directional light: parallel rays travelling along its object's forward(). Up to four lights
// shine at once (the first four awake, in waking order); their ambient terms add up.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {

class Light final : public Component {
 public:
  ~Light() override;

  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.35f};  // light that reaches every surface, whatever its facing

  glm::vec3 direction() const;

  static constexpr int kMaxLights = 4;
  static const std::vector<Light*>& all();

  void Awake() override;
};

}  // namespace eng
