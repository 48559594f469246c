/*
 * Creates cameras that render into their own small image and places them in front of a role's
 * face. Make builds the camera switched off, Aim positions it from the role's transform and
 * requests a picture, and Off stops it. Picture hands out the image that the camera draws into, so
 * it can be fetched before anything has been drawn.
 */
#include "match/hud/portrait_camera.h"

#include <memory>

#include "art/humanoid_clips.h"
#include "engine/anim/skeleton.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace PortraitCamera {
namespace {

// The head bone's height in the bind pose, in the role's own units.
float HeadHeight() {
  // Worked out once and kept, since it poses the whole skeleton; all roles share this one height.
  static const float y = [] {
    const std::shared_ptr<const eng::Skeleton> s = GameArt::humanoidSkeleton();
    std::vector<glm::mat4> model;
    s->modelMatrices(s->bindPose(), model);
    const int head = s->findBone("head");
    // Column 3 of a model matrix is its translation, so .y is the bone's height. A skeleton
    // without a "head" bone falls back to 1.55.
    return head >= 0 ? model[static_cast<std::size_t>(head)][3].y : 1.55f;
  }();
  return y;
}

// Head and shoulders fill the picture: aimed at the chin, from 1.1 m ahead of
// the face with a narrow lens, the camera a touch above eye height.
constexpr float kFieldOfView = 30;
constexpr float kAimBelowHead = -0.02f;
constexpr float kDistance = 1.1f;
constexpr float kEyeAboveHead = 0.06f;

}  // namespace

Framing FrameRole(const glm::mat4& roleToWorld) {
  const float head = HeadHeight();
  // The w of 1 makes the role's position count as well as its rotation and scale. With an identity
  // transform and a head at 1.55, the target is (0, 1.57, 0) and the eye (0, 1.61, 1.1).
  const glm::vec3 target = glm::vec3(roleToWorld * glm::vec4(0, head - kAimBelowHead, 0, 1));
  const glm::vec3 eye = glm::vec3(roleToWorld * glm::vec4(0, head + kEyeAboveHead, kDistance, 1));
  return {eye, target};
}

eng::GameObject& Make(eng::GameObject& anyInScene, std::string name, glm::vec4 background) {
  eng::GameObject& obj = anyInScene.engine().createObject(std::move(name));
  // Stays off until Aim has placed it, so it does not draw from an unset position.
  obj.setActive(false);
  eng::Camera& cam = obj.addComponent<eng::Camera>();
  cam.fieldOfView = kFieldOfView;
  cam.nearClipPlane = 0.05f;
  cam.farClipPlane = 60.0f;
  cam.backgroundColor = background;
  auto pic = std::make_shared<eng::Image>();
  pic->width = kPixels;
  pic->height = kPixels;
  pic->rgba.assign(static_cast<std::size_t>(kPixels) * kPixels * 4, 0);  // transparent until drawn
  cam.targetImage = std::move(pic);
  return obj;
}

eng::ImagePtr Picture(eng::GameObject& cameraObject) {
  eng::Camera* cam = cameraObject.getComponent<eng::Camera>();
  return cam ? cam->targetImage : nullptr;
}

void Aim(eng::GameObject& cameraObject, const eng::GameObject* role) {
  eng::Camera* cam = cameraObject.getComponent<eng::Camera>();
  if (!cam || !role) {
    Off(&cameraObject);
    return;
  }
  // The transform is read once, so a role that moves afterwards is not followed until Aim is
  // called again.
  const Framing f = FrameRole(role->transform().localToWorldMatrix());
  cameraObject.transform().setPosition(f.eye);
  cameraObject.transform().lookAt(f.target);
  cameraObject.setActive(true);
  cam->targetPending = true;
}

void Off(eng::GameObject* cameraObject) {
  if (cameraObject) cameraObject->setActive(false);
}

}  // namespace PortraitCamera
