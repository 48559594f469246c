#pragma once
// The static layer: the opaque meshes a scene marks as never moving (halls, stands, floors) are
// drawn once into an image of colour and depth, and each later frame starts from a copy of it
// instead of shading them again; only what moves is drawn on top. On a software rasteriser that
// turns most of a frame's fill into one copy.
//
// Nothing here trusts the flag alone. Every frame the renderer fingerprints what decides the
// layer's pixels: the target size, the camera, the lights, and each static item's mesh (id and
// version), material (every field, the texture's id and version) and model matrix. The layer is
// reused only while that fingerprint stays the same; a change redraws it, and a fingerprint that
// changes every frame (a shaking camera) draws the static items directly rather than paying for
// a redraw and a copy each frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/frame_data.h"
#include "engine/render/pixel_rect.h"

namespace eng {

// A pass's items, in their order, split into what the layer holds and what is drawn each frame.
// The layer holds the static opaque items, and the static transparent ones that lie wholly
// behind everything else in view (a crowd behind the playing field): blended into the layer, they look
// as they would blended into the frame, since nothing that moves can come between.
struct StaticSplit {
  std::vector<uint32_t> statics;        // opaque, in the pass's order
  std::vector<uint32_t> dynamics;       // opaque
  std::vector<uint32_t> staticsBehind;  // transparent, far to near
  std::vector<uint32_t> transparent;    // the rest of the transparent ones, far to near
};
StaticSplit splitStatic(const FrameData& frame, const CameraPass& pass);

// Pixel rectangles that hold every pixel the items drawn over the layer may touch: only there
// does a frame need the layer's depth. At most `maxRects`, sharing no pixel (disjointCover); an
// item that reaches behind the camera asks for the whole target.
std::vector<PixelRect> depthNeeded(const FrameData& frame, const CameraPass& pass, const StaticSplit& split,
                                   std::size_t maxRects = 6);

// The pixel rectangle an item may touch, from its bounding sphere (empty when it is off the
// target); nullopt when it reaches behind the camera, so it may touch any pixel.
std::optional<PixelRect> itemPixels(const FrameData& frame, const glm::mat4& viewProjection, const DrawItem& item);
// itemPixels for every item drawn over the layer (the dynamic ones, then the transparent ones, in
// their order); nullopt when one of them may touch any pixel.
std::optional<std::vector<PixelRect>> pixelsOverLayer(const FrameData& frame, const CameraPass& pass,
                                                      const StaticSplit& split);

// Bytes that differ whenever the layer's pixels could differ.
std::vector<uint8_t> staticLayerKey(const FrameData& frame, const CameraPass& pass, const StaticSplit& split);

// Bytes that differ whenever a frame's pixels could differ from another's: every pass with every
// item (its pose too) and every visible UI quad, the target's size included.
std::vector<uint8_t> wholeFrameKey(const FrameData& frame, const std::vector<const UiQuad*>& ui);

class StaticLayerPolicy {
 public:
  enum class Action {
    Reuse,      // the layer holds exactly these pixels: copy it
    Redraw,     // the same as last frame but not what the layer holds: draw the layer, then copy it
    DrawDirect  // new this frame: draw the static items into the frame itself
  };
  Action decide(const std::vector<uint8_t>& key);
  // The layer's pixels are gone (resized, lost, refused by the driver).
  void invalidate() { held_.clear(); }

 private:
  std::vector<uint8_t> held_;  // what the layer holds; empty: nothing
  std::vector<uint8_t> last_;  // last frame's key
};

}  // namespace eng
