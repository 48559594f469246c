#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows top to bottom). Sprites, glyph runs and
// generated textures are Images; the renderer uploads one to the GPU the first time it is drawn
// and again whenever `version` changes. Headless runs never upload anything.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  uint64_t id = nextId();     // stable identity for the renderer's texture cache
  uint32_t version = 0;       // bump after changing the pixels

  static uint64_t nextId() {
    // Sprites are drawn on worker threads too.
    static std::atomic<uint64_t> n{0};
    return ++n;
  }
};
using ImagePtr = std::shared_ptr<const Image>;

}  // namespace eng
