/*
 * Lists woken custom renderers across engines until their destructors remove them, and builds draw
 * items with world bounding spheres.
 */
#include "engine/render/custom_renderer.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<CustomRenderer*>& registry() {
  static std::vector<CustomRenderer*> renderers;
  return renderers;
}
}  // namespace

CustomRenderer::~CustomRenderer() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void CustomRenderer::Awake() {
  // A repeated Awake would otherwise list this twice.
  if (registered_) return;
  registry().push_back(this);
  registered_ = true;
}

const std::vector<CustomRenderer*>& CustomRenderer::all() { return registry(); }

DrawItem CustomRenderer::makeItem(MeshPtr mesh, MaterialPtr material, const glm::mat4& model, float boundsScale) {
  DrawItem item;
  item.model = model;
  if (mesh) {
    const Bounds& b = mesh->bounds();
    item.boundsCentre = glm::vec3(model * glm::vec4(b.center(), 1.0f));
    // The longest model column is the largest axis scale: box (2, 2, 1) has half diagonal 1.5, so
    // scale 2 gives radius 3.
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    item.boundsRadius = 0.5f * glm::length(b.size()) * scale * boundsScale;
  }
  // Moved only now, since the bounds above are read through it.
  item.mesh = std::move(mesh);
  item.material = std::move(material);
  return item;
}

}  // namespace eng
