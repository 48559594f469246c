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
    UiQuad quad;  // without its texture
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
