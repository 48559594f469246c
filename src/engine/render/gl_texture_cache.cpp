/*
 * Turns Images into GL textures on demand and lets go of pixels on either side when they can be
 * made again. A frame may call prepare() to restore freed pixels in parallel, then get() for each
 * texture; get() restores what is still missing, uploads through upload() and stamps the entry
 * with the current frame. dropIdle() compares those stamps with the frame counter, while collect()
 * removes entries whose image has died. Each live image is also told how many GPU copies it has,
 * so additions and removals must stay paired.
 */
#include "engine/render/gl_texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/base/log.h"

namespace eng {

// Averages 2x2 blocks for each channel. Source coordinates are clamped to the last row and column,
// so a 1-pixel-wide image reads its only column twice instead of running past the end. Adding 2
// before dividing rounds to nearest: 0, 0, 0 and 255 give 257 / 4 = 64.
std::vector<uint8_t> halveRgba(const std::vector<uint8_t>& rgba, int width, int height) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(
        rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
             static_cast<std::size_t>(c)]);
  };
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      uint8_t* d = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      for (int c = 0; c < 4; ++c)
        d[c] = static_cast<uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
  }
  return out;
}

// Returns the levels below the full-size one, each made from the one before. An 8x2 image gives
// 4x1, 2x1 and 1x1. The result is empty for a 1x1 image, and also when the byte count does not
// match the dimensions.
std::vector<std::vector<uint8_t>> mipChain(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<std::vector<uint8_t>> levels;
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return levels;
  for (int w = width, h = height; w > 1 || h > 1;) {
    levels.push_back(halveRgba(levels.empty() ? rgba : levels.back(), w, h));
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  return levels;
}

GlTextureCache::GlTextureCache() {
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);  // 1x1: its own mipmap chain
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, e] : entries_) {
    // Only a counted entry added to the image's total, and an image that has died has no total
    // left to correct.
    if (e.counted)
      if (const ImagePtr img = e.image.lock()) img->noteGpuCopy(-1);
    glDeleteTextures(1, &e.texture);
  }
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::get(const ImagePtr& image, bool mipmaps) {
  if (!image) return white_;
  auto it = entries_.find(image->id);
  if (it != entries_.end() && upToDate(it->second, *image, mipmaps)) {
    // The frame stamp is renewed on the fast path too, or dropIdle() would delete textures that
    // are drawn every frame but never change.
    it->second.image = image;
    it->second.used = frame_;
    return it->second.texture;
  }
  // Pixels freed after an upload (by this cache or another context's) are drawn again to upload.
  if (!image->restorePixels()) return white_;
  if (it == entries_.end()) {
    const std::size_t need =
        static_cast<std::size_t>(std::max(image->width, 0)) * static_cast<std::size_t>(std::max(image->height, 0)) * 4;
    if (image->width <= 0 || image->height <= 0 || image->rgba.size() != need) {
      // Reading past the pixels would be a driver crash; draw it white and say so once.
      static uint64_t lastBad = 0;
      if (lastBad != image->id) {
        lastBad = image->id;
        logWarning("image " + std::to_string(image->id) + " is " + std::to_string(image->width) + "x" +
                   std::to_string(image->height) + " with " + std::to_string(image->rgba.size()) +
                   " bytes; drawn white");
      }
      return white_;
    }
    Entry e;
    glGenTextures(1, &e.texture);
    it = entries_.emplace(image->id, e).first;
    upload(it->second, *image, mipmaps);
  } else {
    Entry& e = it->second;
    if (e.raw != image.get() || e.version != image->version || (mipmaps && !e.mipmaps)) {
      const std::size_t need = static_cast<std::size_t>(std::max(image->width, 0)) *
                               static_cast<std::size_t>(std::max(image->height, 0)) * 4;
      if (image->width <= 0 || image->height <= 0 || image->rgba.size() != need) return white_;
      // A texture that has a mipmap chain keeps it even if this caller needs none. Otherwise its
      // smaller levels would still show the old pixels.
      upload(e, *image, mipmaps || e.mipmaps);
    }
  }
  // Must run before raw and image are overwritten below: when another Image object takes over the
  // id, the count moves from the old object to the new one.
  if (!it->second.counted || it->second.raw != image.get()) {
    if (it->second.counted)
      if (const ImagePtr old = it->second.image.lock()) old->noteGpuCopy(-1);
    image->noteGpuCopy(1);
    it->second.counted = true;
  }
  it->second.image = image;
  it->second.raw = image.get();
  it->second.used = frame_;
  return it->second.texture;
}

void GlTextureCache::prepare(const std::vector<const ImagePtr*>& images, bool mipmaps) {
  std::vector<const Image*> todo;
  for (const ImagePtr* p : images) {
    const Image* img = p ? p->get() : nullptr;
    if (!img || !img->redraw) continue;
    auto it = entries_.find(img->id);
    if (it != entries_.end() && upToDate(it->second, *img, mipmaps)) continue;
    // An image listed twice goes in once, since two workers must not restore the same one
    // together.
    if (!img->released() || std::find(todo.begin(), todo.end(), img) != todo.end()) continue;
    todo.push_back(img);
  }
  if (todo.size() < 2) return;  // get() draws a single one itself
  // A few at a time: each picture drawn holds its canvas (16 bytes a pixel) until it is done.
  const std::size_t threads = std::min<std::size_t>(todo.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 3u));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to exactly one thread, so a thread that finishes early takes the
    // next picture.
    for (std::size_t k; (k = next.fetch_add(1)) < todo.size();) todo[k]->restorePixels();
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

std::size_t GlTextureCache::dropIdle(uint64_t frames) {
  std::size_t dropped = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const ImagePtr img = it->second.image.lock();
    // An entry last used in frame 10 becomes idle at frame 70 when frames is 60. With frames at 0,
    // every entry counts as idle.
    const bool idle = it->second.used + frames <= frame_;
    // A picture that freed its pixels and cannot draw them again keeps its only copy.
    if (idle && img && (img->redraw || !img->released())) {
      if (it->second.counted) img->noteGpuCopy(-1);
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

void GlTextureCache::upload(Entry& e, const Image& img, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A new entry has size 0x0, so its first upload takes the glTexImage2D branch, which allocates
  // storage.
  const bool sameSize = e.width == img.width && e.height == img.height;
  if (sameSize)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  if (mipmaps) {
    // Levels already allocated at these sizes are rewritten in place. The chain made ahead is
    // used when it matches these pixels' size; else it is made here.
    const bool haveLevels = sameSize && e.mipmaps;
    std::vector<std::vector<uint8_t>> chain;
    // Taking the prepared chain out of the image also frees that memory once this upload is over.
    chain.swap(img.mips);
    std::size_t levels = 0;
    for (int w = img.width, h = img.height; w > 1 || h > 1; ++levels) {
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
    }
    // The level count alone cannot tell sizes apart: 8x8 and 8x4 both have three levels below the
    // full one. The first level's bytes do, 64 against 32.
    if (chain.size() != levels || (levels && chain[0].size() != static_cast<std::size_t>(std::max(1, img.width / 2)) *
                                                                     static_cast<std::size_t>(std::max(1, img.height / 2)) * 4))
      chain = mipChain(img.rgba, img.width, img.height);
    int w = img.width, h = img.height;
    for (std::size_t l = 0; l < chain.size(); ++l) {
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      const int level = static_cast<int>(l) + 1;
      if (haveLevels)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, chain[l].data());
      else
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, chain[l].data());
    }
  } else {
    std::vector<std::vector<uint8_t>>().swap(img.mips);  // a UI quad samples level 0 only
  }
  e.width = img.width;
  e.height = img.height;
  e.version = img.version;
  e.mipmaps = mipmaps;
  ++uploads_;
  // The GPU holds them now; a picture that can draw them again frees its own.
  if (img.releasePixels()) ++released_;
}

void GlTextureCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.image.expired()) {
      // No GPU copy is subtracted here, because the image that kept the count is gone.
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
