/*
 * Puts each quad into the newest batch of its texture and clip that it can reach without passing a
 * batch whose bounds it overlaps, or else into a new batch.
 */
#include "engine/render/ui_batches.h"

#include <algorithm>

namespace eng {
namespace {

// The box of the pixels a quad may touch: its corners' box, cut by its clip.
glm::vec4 pixelBox(const UiQuad& q) {
  glm::vec2 lo = q.pos[0], hi = q.pos[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, q.pos[i]);
    hi = glm::max(hi, q.pos[i]);
  }
  if (q.clip) {
    const glm::vec4 c = *q.clip;
    lo = glm::max(lo, glm::vec2(c.x, c.y));
    hi = glm::min(hi, glm::vec2(c.x + c.z, c.y + c.w));
  }
  return {lo, hi};
}

// Strict comparisons: boxes that only share an edge, such as x 0..10 and 10..20, do not overlap.
bool overlaps(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

}  // namespace

std::vector<UiBatch> batchUiQuads(const std::vector<const UiQuad*>& quads) {
  std::vector<UiBatch> batches;
  for (const UiQuad* q : quads) {
    const glm::vec4 box = pixelBox(*q);
    UiBatch* home = nullptr;
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
      // Tested before the overlap, since a quad may cover its own batch: it is appended and so
      // paints last there.
      if (b->texture == q->texture.get() && b->clip == q->clip) {
        home = &*b;
        break;
      }
      if (overlaps(b->bounds, box)) break;  // it must paint after this call
    }
    if (!home) {
      batches.push_back({q->texture.get(), q->clip, {}, box});
      home = &batches.back();
    }
    home->quads.push_back(q);
    // The union can span gaps between quads, so a later overlap test may split needlessly but
    // cannot reorder.
    home->bounds = {std::min(home->bounds.x, box.x), std::min(home->bounds.y, box.y), std::max(home->bounds.z, box.z),
                    std::max(home->bounds.w, box.w)};
  }
  return batches;
}

}  // namespace eng
