#pragma once
// Partial frames. Where the window keeps its pixels from one present to the next (an offscreen
// surface always does; other surfaces say so through their buffer age), a frame only needs to be
// drawn where it differs from the picture still in the back buffer: where the things drawn over
// the static layer were and are (they are taken to change every frame), and where the UI's quads
// changed. Everywhere else the back buffer already holds this frame's pixels.
//
// FrameDamage remembers, frame by frame, what changed, and answers for a back buffer that holds
// the picture of `age` frames ago. It is plain CPU code so the rules can be tested headless; the
// GL backend restores the layer and redraws every item and quad inside the answer's rectangles.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_rect.h"

namespace eng {

// The pixels a UI quad may touch, in GL's frame (origin bottom-left), within its clip and the
// target; empty (area 0) when it touches none.
PixelRect uiQuadPixels(const UiQuad& q, int width, int height);

// What decides the pixels a UI quad paints, as the rasteriser draws it. For a quad whose edges
// and texture run along the axes (nearly every quad), that is the pixel centres it covers (its
// corners taken to the rasteriser's 1/256 pixel) and its texture coordinates at the first and
// last of them, to 1/256 of a texel: two quads equal in this paint the same pixels, so a bar that
// grows by less than a pixel, or a quad moved by a fraction of one, is the same picture. Any
// other quad keeps its exact corners.
struct DrawnQuad {
  bool aligned = false;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // covered pixel centres [x0, x1) x [y0, y1), y down
  int32_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // at the first and last covered centres
  glm::vec2 pos[4]{}, uv[4]{};             // when not aligned
  glm::vec4 color{0.0f};
  std::optional<glm::vec4> clip;
  bool operator==(const DrawnQuad&) const = default;
};
DrawnQuad drawnQuad(const UiQuad& q);

class FrameDamage {
 public:
  static constexpr int kMaxAge = 3;
  // The rectangles a partial frame draws: few, so each item is drawn once.
  static constexpr std::size_t kMaxRects = 4;

  // Records frame F: `continuous` when it starts from the same static picture as frame F-1 did,
  // `itemPixels` where its items drawn over that picture may touch (nullopt: anywhere), `ui` its
  // visible quads in order. Returns where F must be drawn over a back buffer holding frame
  // F-`age` (age 0: unknown); nullopt means everywhere. Call it for every frame drawn into the
  // window, however it is then drawn.
  std::optional<std::vector<PixelRect>> update(bool continuous, std::optional<std::vector<PixelRect>> itemPixels,
                                               const std::vector<const UiQuad*>& ui, int age, int width, int height);
  // The window's pixels are no longer a frame this knows (resized, drawn by someone else).
  void reset();

 private:
  struct Change {
    bool everywhere = true;
    std::vector<PixelRect> rects;
  };
  std::array<Change, kMaxAge> changes_;  // newest first
  std::optional<std::vector<PixelRect>> lastItems_;
  // What decides a quad's pixels, as they were when it was drawn (an image's pixels may change
  // in place, with its version).
  struct QuadSig {
    DrawnQuad quad;
    uint64_t texture = 0;
    uint32_t version = 0;
    PixelRect pixels;
    bool same(const UiQuad& q) const;
  };
  std::vector<QuadSig> lastUi_;
  int lastWidth_ = 0, lastHeight_ = 0;
  bool haveLast_ = false;
};

}  // namespace eng
