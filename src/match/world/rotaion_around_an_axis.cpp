/*
 * Turns its object a little each frame, at the signed rate Speed gives for the chosen axis.
 */
#include "match/world/rotaion_around_an_axis.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

float RotaionAroundAnAxis::Speed(RotaAxis a) {
  switch (a) {
    case RotaAxis::X:
    case RotaAxis::Y:
      return 5.0f;
    case RotaAxis::Z:
      return -20.0f;
  }
  return 0.0f;
}

void RotaionAroundAnAxis::Update() {
  const glm::vec3 local = axis == RotaAxis::X   ? glm::vec3(1, 0, 0)
                          : axis == RotaAxis::Y ? glm::vec3(0, 1, 0)
                                                : glm::vec3(0, 0, 1);
  const float degrees = Speed(axis) * engine().time().deltaTime();
  eng::Transform& t = transform();
  // Multiplying on the right turns about the object's own axis, not the parent's. Normalizing
  // stops rounding errors from building up over many frames.
  t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(degrees), local));
}
