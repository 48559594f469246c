#pragma once
#include <string>

#include <glm/glm.hpp>

namespace eng {

class GameObject;

// One new touch between two bodies, as seen from one of them.
struct Contact {
  GameObject* other = nullptr;
  std::string otherTag;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // points from the other body toward this one
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace eng
