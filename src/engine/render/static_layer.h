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
#include <vector>

#include "engine/render/frame_data.h"

namespace eng {

// A pass's items, in their order, split into what the layer holds and what is drawn each frame.
// The layer holds the static opaque items, and the static transparent ones that lie wholly
// behind everything else in view (a crowd behind the court): blended into the layer, they look
// as they would blended into the frame, since nothing that moves can come between.
struct StaticSplit {
  std::vector<uint32_t> statics;        // opaque, in the pass's order
  std::vector<uint32_t> dynamics;       // opaque
  std::vector<uint32_t> staticsBehind;  // transparent, far to near
  std::vector<uint32_t> transparent;    // the rest of the transparent ones, far to near
};
StaticSplit splitStatic(const FrameData& frame, const CameraPass& pass);

// Bytes that differ whenever the layer's pixels could differ.
std::vector<uint8_t> staticLayerKey(const FrameData& frame, const CameraPass& pass, const StaticSplit& split);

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
