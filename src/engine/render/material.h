#pragma once
// How a mesh's surface is shaded. Materials are shared (MaterialPtr): changing one changes every
// MeshRenderer that uses it, so give an object its own material before tinting it alone.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace eng {

struct Material {
  glm::vec4 color{1.0f};  // multiplies texture and vertex colours; alpha used when transparent
  ImagePtr mainTexture;   // null: plain colour; sampled with repeat and mipmaps
  bool unlit = false;     // colour as is, no lights (lines, trails, sky)
  // Lit per vertex without a highlight: for large flat-faced static geometry (halls, stands,
  // floors), where it looks the same as per-pixel light and is much cheaper to fill.
  bool vertexLit = false;
  bool transparent = false;  // alpha-blended, drawn after opaque meshes from far to near, no depth writes
  bool doubleSided = false;  // both faces drawn, the back one lit as seen from behind
  float specular = 0.25f;    // strength of the soft highlight, 0 for matte
  float shininess = 16.0f;   // highlight exponent; higher is smaller and sharper
};
using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(const glm::vec4& color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  return m;
}

}  // namespace eng
