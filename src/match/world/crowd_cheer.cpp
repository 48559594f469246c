/*
 * Build makes one hidden mesh object per group and files it under its side; Cheer shows one side's
 * objects and starts the countdown, and Update sways them until it runs out. The flags are
 * modelled at their spots, so an object's local position is purely the waving displacement.
 */
#include "match/world/crowd_cheer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "match/world/mesh_kit.h"

void CrowdCheer::Awake() { current = this; }

void CrowdCheer::OnDestroy() {
  // A newer instance may have taken over `current`; its registration must survive this one's
  // destruction.
  if (current == this) current = nullptr;
}

void CrowdCheer::Build(const std::vector<Spot>& spots, int groups) {
  const glm::vec4 colours[2] = {{0.22f, 0.5f, 1.0f, 1}, {0.95f, 0.25f, 0.25f, 1}};
  for (int side = 0; side < 2; ++side)
    for (int g = 0; g < groups; ++g) {
      auto mesh = std::make_shared<eng::Mesh>("CheerFlags");
      // The spots come in blocks of six: blocks alternate between the sides, and a group is one
      // block, so each waves as one small patch of the stands.
      const std::size_t block = static_cast<std::size_t>(2 * g + side);
      // With g = 1 and side = 0 the block is 2, which takes spots 12 to 17. A short list gives a
      // smaller or empty mesh instead of reading past the end.
      for (std::size_t i = block * 6; i < std::min(spots.size(), block * 6 + 6); ++i) {
        const glm::vec3 p = spots[i].position;
        MeshKit::addRod(*mesh, p, p + glm::vec3(0, 0.62f, 0), 0.014f, 4, {0.9f, 0.9f, 0.85f, 1});
        MeshKit::addPanel(*mesh, p + glm::vec3(0.01f, 0.45f, 0.26f), 0.52f, 0.34f, {1, 0, 0}, colours[side]);
      }
      auto mat = eng::makeMaterial(glm::vec4(1));
      mat->vertexLit = true;
      eng::GameObject& o = gameObject().createChild(std::string(side ? "Red" : "Blue") + std::to_string(g + 1));
      o.addComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat));
      o.setActive(false);
      (side ? opponent_ : player_).push_back(&o);
    }
}

void CrowdCheer::Cheer(bool playerSide) {
  // Hides the previous flags before waving_ is replaced, since Update hides just the objects in
  // that list.
  for (eng::GameObject* o : waving_) o->setActive(false);
  waving_ = playerSide ? player_ : opponent_;
  for (eng::GameObject* o : waving_) o->setActive(true);
  left_ = seconds;
  clock_ = 0;
}

void CrowdCheer::Update() {
  if (left_ <= 0) return;
  const float dt = engine().time().deltaTime();
  left_ -= dt;
  clock_ += dt;
  if (left_ <= 0) {
    for (eng::GameObject* o : waving_) o->setActive(false);
    waving_.clear();
    return;
  }
  // Waving, each group a little out of step with the next.
  for (std::size_t g = 0; g < waving_.size(); ++g) {
    const float phase = clock_ * 9.0f + 1.7f * static_cast<float>(g);
    // The absolute sine keeps flags from dipping below their spots, while the sideways sway runs
    // at half the rate.
    waving_[g]->transform().localPosition = {0, 0.14f * std::fabs(std::sin(phase)), 0.12f * std::sin(phase * 0.5f)};
  }
}
