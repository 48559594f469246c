/*
 * Draws a list of UI quads in as few GL calls as their batches allow. init() must succeed before
 * draw(), which works in two stages: it first gathers all vertices and a list of calls on the CPU,
 * then uploads the vertices once and issues the calls in order. With regions given, each region
 * gets its own batches of the quads that touch it, scissored to that region.
 */
#include "engine/render/gl_ui_pass.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "engine/render/frame_damage.h"

namespace eng {

GlUiPass::~GlUiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool GlUiPass::init(bool gles, std::string* error) {
  if (!shader_.build(kUiShader, gles, error)) return false;
  locScreen_ = shader_.uniform("uScreenSize");
  locTex_ = shader_.uniform("uMainTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  // The attribute layout and the index buffer binding are recorded in this vertex array, so draw()
  // only has to bind it again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBindVertexArray(0);
  return true;
}

int GlUiPass::draw(const std::vector<const UiQuad*>& quads, int width, int height, GlTextureCache& textures,
                   unsigned sampler, const std::vector<PixelRect>* regions) {
  if (quads.empty() || width <= 0 || height <= 0) return 0;
  vertices_.clear();
  calls_.clear();
  // Scissor boxes count from the bottom-left; round a clip outward so one on half pixels keeps
  // the pixels it touches.
  auto clipBox = [&](const glm::vec4& c) {
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.x + c.z)), y1 = static_cast<int>(std::ceil(c.y + c.w));
    // With a height of 600, a clip at (10.5, 20.5) sized 100x50 covers x 10 to 111 and y 20 to 71
    // from the top, which becomes y 529 to 580 from the bottom.
    return PixelRect{x0, height - y1, x1, height - y0};
  };
  auto add = [&](const std::vector<const UiQuad*>& list, const PixelRect* region) {
    for (const UiBatch& b : batchUiQuads(list)) {
      Call call;
      // Counted in quads of four vertices. A batch skipped below has pushed no vertices yet, so
      // the following calls still start in the right place.
      call.first = vertices_.size() / 4;
      call.count = b.quads.size();
      // One quad stands for the whole batch when the texture is bound, which relies on a batch
      // sharing a single texture.
      call.sample = b.quads.front();
      if (region) {
        call.scissored = true;
        call.scissor = b.clip ? intersection(*region, clipBox(*b.clip)) : *region;
        if (call.scissor.area() <= 0) continue;
      } else if (b.clip) {
        call.scissored = true;
        call.scissor = clipBox(*b.clip);
      }
      for (const UiQuad* q : b.quads)
        for (int i = 0; i < 4; ++i) vertices_.push_back({q->pos[i], q->uv[i], q->color});
      calls_.push_back(call);
    }
  };
  if (!regions) {
    add(quads, nullptr);
  } else {
    // A quad that touches two regions is added once for each. An empty region list draws nothing,
    // unlike a null pointer, which draws everything.
    for (const PixelRect& r : *regions) {
      inRegion_.clear();
      for (const UiQuad* q : quads)
        if (overlaps(uiQuadPixels(*q, width, height), r)) inRegion_.push_back(q);
      if (!inRegion_.empty()) add(inRegion_, &r);
    }
  }
  if (calls_.empty()) return 0;
  const std::size_t n = vertices_.size() / 4;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  if (indexCapacity_ < n) {
    // Two triangles a quad over corners 0-1-2 and 0-2-3; the index pattern never changes, so it
    // only grows.
    indexCapacity_ = std::max<std::size_t>(n, 256);
    std::vector<uint32_t> idx;
    idx.reserve(indexCapacity_ * 6);
    // Quad 1 gets indices 4, 5, 6, 4, 6, 7. The upload below reaches ebo_ through the vertex array
    // bound above.
    for (uint32_t q = 0; q < indexCapacity_; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }

  prepared_.clear();
  for (const Call& call : calls_) prepared_.push_back(&call.sample->texture);
  // Runs before the draw loop so that freed pictures are restored together and not one by one
  // inside get(). The mipmap flag must match the one passed to get() below.
  textures.prepare(prepared_, false);

  shader_.use();
  glUniform2f(locScreen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(locTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  // The cache sets no filters on its textures, and GL's default minification filter expects a full
  // mipmap chain, so textures with level 0 only depend on this sampler.
  glBindSampler(0, sampler);

  for (const Call& call : calls_) {
    if (call.scissored) {
      glEnable(GL_SCISSOR_TEST);
      // A clip that lies outside its region was dropped earlier, but an unregioned one may be
      // empty. GL rejects negative sizes, hence the lower bound of 0.
      glScissor(call.scissor.x0, call.scissor.y0, std::max(0, call.scissor.x1 - call.scissor.x0),
                std::max(0, call.scissor.y1 - call.scissor.y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // get() may upload and so bind a texture itself; it runs first as an argument, and this bind
    // then settles what is drawn.
    glBindTexture(GL_TEXTURE_2D, textures.get(call.sample->texture, false));
    // The offset is in bytes: a call starting at quad 10 begins at 10 * 6 * 4 = 240, where the
    // indices already point at vertex 40.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(call.first * 6 * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  // A sampler left on unit 0 would override the texture settings of whatever draws next.
  glBindSampler(0, 0);
  glBindVertexArray(0);
  return static_cast<int>(calls_.size());
}

}  // namespace eng
