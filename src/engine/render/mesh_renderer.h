#pragma once
// Draws a mesh with a material at its object's transform, in every camera, while its object is
// active, the component enabled and `visible` set.
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace eng {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}
  ~MeshRenderer() override;

  MeshPtr mesh;
  MaterialPtr material;
  bool visible = true;
  // Set on scenery that stays put and keeps its look (halls, stands, floors, lines): the renderer
  // may then keep its pixels from frame to frame instead of shading it again. It still notices any
  // change (see static_layer.h), so a wrong flag costs speed, never a wrong picture.
  bool isStatic = false;

  static const std::vector<MeshRenderer*>& all();

  void Awake() override;
};

}  // namespace eng
