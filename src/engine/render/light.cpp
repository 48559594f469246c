/*
 * Keeps one list of the lights that have woken: Awake appends to it and the destructor takes the
 * light out, so waking order holds and all() returns the live list.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace eng {
namespace {
std::vector<Light*>& registry() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

Light::~Light() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Light::Awake() { registry().push_back(this); }

const std::vector<Light*>& Light::all() { return registry(); }

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace eng
