/*
 * Encodes an RGBA image to PNG in memory with stb_image_write and saves the result to disk; the
 * save goes through the same encoder first, so a failed encode leaves the disk untouched.
 */
#include "engine/render/png_writer.h"

// Static, so another part of the program may carry its own copy of stb without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/io/files.h"

namespace eng {

std::string encodePng(const Image& image) {
  const std::size_t need =
      static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0)) * 4;
  // stb gets no buffer length, so the size is checked here: a 2 x 3 image must hold exactly 2 * 3
  // * 4 = 24 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != need) return {};
  std::string out;
  // Appends, so the output is whole however many pieces it comes in. It captures nothing because
  // stb takes a plain function pointer; the string travels through ctx.
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4)) return {};
  return out;
}

bool writePng(const std::filesystem::path& path, const Image& image, std::string* error) {
  const std::string bytes = encodePng(image);
  if (bytes.empty()) {
    if (error) *error = "the image could not be encoded as PNG";
    return false;
  }
  io::WriteOptions opts;
  opts.keepBackup = false;
  const io::WriteResult r = io::writeFileAtomic(path, bytes, opts);
  if (!r.ok) {
    if (error) *error = r.error;
    return false;
  }
  return true;
}

}  // namespace eng
