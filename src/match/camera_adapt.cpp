/*
 * Sets the main camera's field of view once, when the rules return one for the device's screen
 * size.
 */
#include "match/camera_adapt.h"

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "match/rules/camera_adapt_rules.h"

void CameraAdapt::Awake() {
  const auto& d = engine().device();
  if (const auto fov = CameraAdaptRules::CameraAdaptFov(d.screenWidth(), d.screenHeight()))
    if (eng::Camera* c = eng::Camera::main()) c->fieldOfView = *fov;
}
