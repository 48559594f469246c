#pragma once
#include <cstdint>
// What draws a gathered frame. The null backend (headless runs) draws nothing and never touches
// GL; the GL backend draws into its window or into an image.
#include <optional>
#include <string>

#include "engine/render/frame_data.h"
#include "engine/render/image.h"

namespace eng {

struct RenderStats {
  long long frames = 0;  // frames drawn (the null backend draws none)
  int drawCalls = 0;     // last frame, scene and UI
  int triangles = 0;
  int culled = 0;  // items outside a camera's view
  int uiBatches = 0;
  std::size_t textures = 0;  // live GPU copies
  std::size_t meshes = 0;
  uint64_t textureUploads = 0;  // since the start, first copies and changes alike
  uint64_t meshUploads = 0;
  // Frames since the start whose static items came from the static layer, and redraws of it.
  uint64_t staticLayerReuses = 0;
  uint64_t staticLayerRedraws = 0;
  uint64_t partialFrames = 0;  // frames into the window drawn only where they changed
  // Whole smoothed frames into the window started from the static layer's finished picture.
  uint64_t layerPictureFrames = 0;
  // Frames into the window left undrawn and unpresented: the window already showed exactly them.
  uint64_t unchangedFrames = 0;
};

// How the 3D passes' edges are smoothed. Msaa: four samples a pixel, resolved before the UI;
// Edge: one filter pass over the finished 3D picture that blends across the edges it finds, before
// the UI. The UI is never filtered.
enum class AntiAliasing { Off, Msaa, Edge };
const char* antiAliasingName(AntiAliasing mode);  // "off", "msaa", "edge"
// nullopt for any other text.
std::optional<AntiAliasing> antiAliasingFromName(const std::string& name);

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool isNull() const = 0;
  // Into the window's framebuffer.
  virtual void draw(const FrameData& frame) = 0;
  // Into an image of the frame's size (rows top to bottom, opaque); nullopt with a reason on failure.
  virtual std::optional<Image> drawToImage(const FrameData& frame, std::string* error) = 0;
  // Frees GPU copies of meshes and images nothing uses any more.
  virtual void collectGarbage() = 0;
  // Frees the GPU copies of images neither drawn in the last `frames` frames drawn nor used by
  // `frame` (the last one drawn), where the image can give its pixels again; they are made again
  // when next drawn. Returns how many.
  virtual std::size_t dropIdleTextures(const FrameData& /*frame*/, uint64_t /*frames*/) { return 0; }
  virtual RenderStats stats() const = 0;
  // Whether static items may be kept from frame to frame (static_layer.h); on by default.
  virtual void setStaticLayerEnabled(bool) {}
  // Whether a frame into the window may be drawn only where it changed (frame_damage.h).
  virtual void setPartialFramesEnabled(bool) {}
  // The 3D passes of a frame into the window are drawn at this fraction of its size (0.25 .. 1)
  // and stretched to it; the UI stays at full resolution. Images (screenshots) are drawn whole.
  virtual void setRenderScale(float) {}
  // For the frames into the window and into images alike; Off by default.
  virtual void setAntiAliasing(AntiAliasing) {}
  // Whether a frame into the window that the window already shows, pixel for pixel, is left
  // undrawn and unpresented; on by default.
  virtual void setSkipUnchangedFrames(bool) {}
  // After draw(): false when it drew nothing because the window already shows the frame (then
  // nothing is to be presented either).
  virtual bool drewLastFrame() const { return true; }
};

}  // namespace eng
