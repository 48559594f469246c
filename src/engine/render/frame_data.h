#pragma once
// One frame as the renderer gathered it from the scene, handed to a backend to draw. Built on the
// CPU with no GL, so what is drawn, in which order, can be checked headless.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

struct DrawItem {
  MeshPtr mesh;
  MaterialPtr material;
  glm::mat4 model{1.0f};
  glm::vec3 boundsCentre{0.0f};  // world space
  float boundsRadius = 0.0f;
  // A world-space box around a posed mesh's vertices, tighter than the sphere; a rigid item's box
  // is its mesh's bounds under `model`.
  bool hasPosedBox = false;
  glm::vec3 posedMin{0.0f}, posedMax{0.0f};
  // Marked as never moving or changing (MeshRenderer::isStatic): an opaque static item may be
  // drawn from the static layer (static_layer.h).
  bool isStatic = false;
  // Skinning matrices (bone model pose times inverse bind), one per bone, for a mesh with bone
  // weights; empty for a rigid draw.
  std::vector<glm::mat4> skin;
};

struct LightData {
  glm::vec3 direction{0, -1, 0};  // the way the light travels, unit length
  glm::vec3 color{1.0f};          // colour times intensity
};

struct CameraPass {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the way the camera looks, unit length
  CameraClear clear = CameraClear::SolidColor;
  glm::vec4 clearColor{0, 0, 0, 1};
  std::vector<uint32_t> opaque;       // indices into FrameData::items, in scene order
  std::vector<uint32_t> transparent;  // far to near
};

struct FrameData {
  int width = 0;  // pixels
  int height = 0;
  std::vector<DrawItem> items;
  std::vector<CameraPass> passes;  // by camera depth
  std::vector<LightData> lights;
  glm::vec3 ambient{0.0f};
  UiDrawList ui;
};

}  // namespace eng
