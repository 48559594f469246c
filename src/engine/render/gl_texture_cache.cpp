#include "engine/render/gl_texture_cache.h"

#include <epoxy/gl.h>

#include "engine/base/log.h"

namespace eng {

GlTextureCache::GlTextureCache() {
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glGenerateMipmap(GL_TEXTURE_2D);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.texture);
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::get(const ImagePtr& image, bool mipmaps) {
  if (!image) return white_;
  auto it = entries_.find(image->id);
  if (it == entries_.end()) {
    const std::size_t need = static_cast<std::size_t>(std::max(image->width, 0)) * static_cast<std::size_t>(std::max(image->height, 0)) * 4;
    if (image->width <= 0 || image->height <= 0 || image->rgba.size() != need) {
      // Reading past the pixels would be a driver crash; draw it white and say so once.
      static uint64_t lastBad = 0;
      if (lastBad != image->id) {
        lastBad = image->id;
        logWarning("image " + std::to_string(image->id) + " is " + std::to_string(image->width) + "x" +
                   std::to_string(image->height) + " with " + std::to_string(image->rgba.size()) + " bytes; drawn white");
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
      const std::size_t need = static_cast<std::size_t>(std::max(image->width, 0)) * static_cast<std::size_t>(std::max(image->height, 0)) * 4;
      if (image->width <= 0 || image->height <= 0 || image->rgba.size() != need) return white_;
      upload(e, *image, mipmaps || e.mipmaps);
    }
  }
  it->second.image = image;
  it->second.raw = image.get();
  return it->second.texture;
}

void GlTextureCache::upload(Entry& e, const Image& img, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (e.width == img.width && e.height == img.height)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  e.width = img.width;
  e.height = img.height;
  e.version = img.version;
  e.mipmaps = mipmaps;
  ++uploads_;
}

void GlTextureCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
