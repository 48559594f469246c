/*
 * Draws a soft dark disc below an object and refits it after each frame's updates. Awake creates
 * the child and its material, then place() sets position, size and opacity from the object's
 * height.
 */
#include "match/world/shuttle_shadow.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "match/world/mesh_kit.h"

namespace {
eng::MeshPtr blobMesh() {
  // One soft disc for every shadow: dark at the centre, nothing at the rim.
  static const eng::MeshPtr mesh = MeshKit::disc(1.0f, 28, {0, 0, 0, 1}, {0, 0, 0, 0});
  return mesh;
}
}  // namespace

// Heights below zero count as zero, so the disc never shrinks under its base radius.
float ShuttleShadow::blobScale(float height) const { return radius * (1.0f + growPerMetre * std::max(0.0f, height)); }

float ShuttleShadow::blobAlpha(float height) const { return alpha / (1.0f + fadePerMetre * std::max(0.0f, height)); }

void ShuttleShadow::Awake() {
  // A repeated call must not add a second renderer.
  if (blob_) return;
  blob_ = gameObject().find("Shadow");
  if (!blob_) blob_ = &gameObject().createChild("Shadow");
  // One material per shadow, because place() writes this shadow's own opacity into it; the mesh is
  // shared.
  material_ = std::make_shared<eng::Material>();
  material_->unlit = true;
  material_->transparent = true;
  material_->color = {0.02f, 0.05f, 0.03f, alpha};
  blob_->addComponent<eng::MeshRenderer>(blobMesh(), material_);
  place();
}

void ShuttleShadow::LateUpdate() { place(); }

void ShuttleShadow::place() {
  if (!blob_) return;
  const glm::vec3 p = transform().position();
  eng::Transform& t = blob_->transform();
  t.setPosition(blobPosition(p));
  t.setRotation(glm::quat(1, 0, 0, 0));
  // Undo the shuttlecock's own scale so the blob's size is in metres.
  const glm::vec3 parentScale = transform().lossyScale();
  const float s = blobScale(p.y);
  // Needs a parent scale without zeros.
  t.localScale = {s / parentScale.x, 1.0f / parentScale.y, s / parentScale.z};
  material_->color.a = blobAlpha(p.y);
}
