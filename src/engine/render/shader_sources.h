#pragma once
// The renderer's GLSL. Each body is written once for both GLSL 330 core and GLSL ES 3.00: the
// version line and default precision come from shaderPrefix() when the program is compiled.
// Attribute locations: 0 position, 1 normal, 2 uv, 3 colour (4 and 5 are kept for bone indices
// and weights).
#include <string>

namespace eng {

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* defines = "";  // lines put before both stages, after the version line
};

extern const ShaderSource kLitShader;             // Lambert + soft Blinn highlight + ambient, or unlit
extern const ShaderSource kLayerCopyShader;       // the static layer's colour into a frame
extern const ShaderSource kLayerDepthCopyShader;  // and its depth, where the frame needs it
extern const ShaderSource kLayerBothCopyShader;   // both at once (a partial frame's rectangles)
extern const ShaderSource kEdgeFilterShader;      // smooths the 3D picture's edges into the window
extern const ShaderSource kVertexLitShader;       // Lambert + ambient per vertex, no highlight
extern const ShaderSource kSkinnedLitShader;      // the lit shader on a mesh bent by up to 32 bones
extern const ShaderSource kSkinned2LitShader;     // the same for meshes with two bones a vertex at most
extern const ShaderSource kUiShader;              // screen-pixel quads

std::string shaderPrefix(bool gles);

}  // namespace eng
