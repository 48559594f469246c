#pragma once
// GPU copies of Images, keyed by Image::id. An image is uploaded the first time it is drawn and
// again when its version changes (or when another Image object turns up under the same id, as a
// copied Image does); collect() frees the copies of images that no longer exist. Needs the
// owning context current for every call.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace eng {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture for `image` (white for null or malformed images). With `mipmaps`, the texture
  // gets a mipmap chain (3D surfaces); UI quads sample level 0 only.
  unsigned get(const ImagePtr& image, bool mipmaps);
  unsigned white() const { return white_; }
  // Draws again, side by side on worker threads, the freed pixels of those of `images` that get()
  // would have to upload: a screen shown for the first time waits for its slowest picture, not
  // for all of them in turn.
  void prepare(const std::vector<const ImagePtr*>& images, bool mipmaps);
  void collect();
  // Counts frames, for drop().
  void nextFrame() { ++frame_; }
  // Counts `image` as drawn this frame (the static layer draws its items only now and then).
  void touch(const Image* image) {
    if (!image) return;
    auto it = entries_.find(image->id);
    if (it != entries_.end() && it->second.raw == image) it->second.used = frame_;
  }
  // Deletes the copies not drawn in the last `frames` frames whose pictures can give their
  // pixels again (kept, or drawn again by their redraw); get() makes them again when next
  // asked for. Returns how many it deleted.
  std::size_t dropIdle(uint64_t frames);
  std::size_t size() const { return entries_.size(); }
  uint64_t uploads() const { return uploads_; }
  // Uploads after which the picture freed its pixels (it can draw them again: Image::redraw).
  uint64_t released() const { return released_; }

 private:
  struct Entry {
    std::weak_ptr<const Image> image;
    const Image* raw = nullptr;
    unsigned texture = 0;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
    bool mipmaps = false;
    uint64_t used = 0;  // the frame that last asked for it
    bool counted = false;  // in the image's GPU copies (Image::noteGpuCopy)
  };
  bool upToDate(const Entry& e, const Image& image, bool mipmaps) const {
    return e.raw == &image && e.version == image.version && (!mipmaps || e.mipmaps);
  }
  void upload(Entry& e, const Image& img, bool mipmaps);

  std::unordered_map<uint64_t, Entry> entries_;
  unsigned white_ = 0;
  uint64_t uploads_ = 0;
  uint64_t released_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace eng
