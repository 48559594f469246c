#pragma once
// A component that hands the renderer draw items it makes itself each frame: skinned meshes
// posed by an animator, trails and particles whose meshes are rebuilt as they move. The renderer
// asks every active, enabled one once per gathered frame (after the plain MeshRenderers).
//
// Subclasses that override Awake or OnDestroy call the base versions.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frame_data.h"
#include "engine/scene/component.h"

namespace eng {

class CustomRenderer : public Component {
 public:
  ~CustomRenderer() override;
  void Awake() override;

  // Appends this frame's items. Items without a mesh or a material are dropped by the renderer.
  virtual void collectDrawItems(std::vector<DrawItem>& out) = 0;

  // Every awake custom renderer of every engine, in waking order.
  static const std::vector<CustomRenderer*>& all();

  // An item with its world bounding sphere filled from the mesh's bounds, grown by `boundsScale`
  // (posed or animated meshes reach past their rest bounds).
  static DrawItem makeItem(MeshPtr mesh, MaterialPtr material, const glm::mat4& model, float boundsScale = 1.0f);

 private:
  bool registered_ = false;
};

}  // namespace eng
