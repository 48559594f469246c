/*
 * Keeps one list of woken cameras, shared by all engines, and answers where a camera stands and
 * where world points land on its screen. Awake adds a camera and the destructor removes it, so
 * main() meets no destroyed ones.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::~Camera() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::Awake() { registry().push_back(this); }

const std::vector<Camera*>& Camera::all() { return registry(); }

CameraPose Camera::pose() const { return {transform().position(), transform().rotation()}; }

Projection Camera::projection() const { return {fieldOfView, nearClipPlane, farClipPlane}; }

glm::vec2 Camera::pixelSize() const {
  const Renderer* r = Renderer::current();
  // A renderer serving another engine is ignored, and the device's screen size answers instead.
  if (r && &r->engine() == &engine()) return glm::vec2(r->targetSize());
  return {static_cast<float>(engine().device().screenWidth()), static_cast<float>(engine().device().screenHeight())};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const { return worldToScreenPoint(world, pixelSize()); }

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  return worldToScreen(pose(), projection(), screenSize, world);
}

Camera* Camera::main() {
  Engine* e = Engine::current();
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    // With no current engine, every camera is passed over and the result is null.
    if (&c->engine() != e || !c->isActiveAndEnabled() || c->targetImage) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    // Strict comparison keeps the earlier-woken camera on a tie: depths 1, 0, 0 give the second.
    if (!first || c->depth < first->depth) first = c;
  }
  return first;
}

}  // namespace eng
