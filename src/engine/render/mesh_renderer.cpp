/*
 * Lists the renderers that have woken, in waking order; Awake adds an entry and the destructor
 * removes it, so the list keeps no destroyed object.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<MeshRenderer*>& registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void MeshRenderer::Awake() { registry().push_back(this); }

const std::vector<MeshRenderer*>& MeshRenderer::all() { return registry(); }

}  // namespace eng
