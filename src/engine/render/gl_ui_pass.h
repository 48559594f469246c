#pragma once
// Draws a frame's UI quads: painted in list order wherever they overlap, batched by texture and
// clip (ui_batches.h), with alpha blending and each quad's clip as a scissor rectangle.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/ui_batches.h"

namespace eng {

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool init(bool gles, std::string* error);
  // Draws the quads given (the visible ones, in order); with `regions` (GL's frame, sharing no
  // pixel), only inside them: each region draws the quads that reach it, cut to it. Returns the
  // number of draw calls. Expects the target bound and its viewport set.
  int draw(const std::vector<const UiQuad*>& quads, int width, int height, GlTextureCache& textures, unsigned sampler,
           const std::vector<PixelRect>* regions);

 private:
  struct Vertex {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  GlShader shader_;
  int locScreen_ = -1, locTex_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  std::size_t indexCapacity_ = 0;  // quads the index buffer holds
  std::vector<Vertex> vertices_;
  std::vector<const UiQuad*> inRegion_;
  struct Call {
    std::size_t first = 0, count = 0;  // quads, in the vertex buffer's order
    const UiQuad* sample = nullptr;    // for its clip
    PixelRect scissor;
    bool scissored = false;
  };
  std::vector<Call> calls_;
  std::vector<const ImagePtr*> prepared_;
};

}  // namespace eng
