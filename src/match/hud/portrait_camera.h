#pragma once
// Portrait cameras for the VS cards: each looks one role in the face and draws its head and
// shoulders (hair and kit included) into a square picture that the role's card shows over its
// stand-in icon. The picture is transparent until a GL renderer has drawn it, so a headless run
// keeps the icon.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace PortraitCamera {

inline constexpr int kPixels = 192;

// A root object with an inactive camera drawing into a new picture; `background` fills what the
// role does not cover.
eng::GameObject& Make(eng::GameObject& anyInScene, std::string name, glm::vec4 background);
eng::ImagePtr Picture(eng::GameObject& cameraObject);
// Places the camera before the role's face, switches it on and asks for one picture; with no
// role it only switches the camera off.
void Aim(eng::GameObject& cameraObject, const eng::GameObject* role);
void Off(eng::GameObject* cameraObject);

// Where the camera stands and looks (world space) for a role's transform: straight ahead of the
// face (the role's own +z), a little above the head bone.
struct Framing {
  glm::vec3 eye;
  glm::vec3 target;
};
Framing FrameRole(const glm::mat4& roleToWorld);

}  // namespace PortraitCamera
