/*
 * Paints an opaque checked background, then blends the sprites over it in list order, left to
 * right and top to bottom. A sprite's index alone fixes its cell, so one that is null or has no
 * usable pixels leaves its cell bare and moves no other. `cell` is a divisor and must be above 0.
 */
#include "engine/art/contact_sheet.h"

#include <algorithm>

namespace eng::art {

Image contactSheet(const std::vector<ImagePtr>& sprites, int cell, int columns) {
  columns = std::max(1, columns);
  // Rounds up, so 10 sprites in 4 columns take (10 + 3) / 4 = 3 rows; an empty list still gives
  // one.
  const int rows = std::max(1, static_cast<int>((sprites.size() + columns - 1) / columns));
  Image out;
  out.width = cell * columns;
  out.height = cell * rows;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const bool cellDark = ((x / cell) + (y / cell)) % 2 == 1;
      const bool check = ((x / 8) + (y / 8)) % 2 == 0;
      const uint8_t v = cellDark ? (check ? 70 : 60) : (check ? 200 : 185);
      uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      p[0] = v;
      p[1] = v;
      p[2] = static_cast<uint8_t>(std::min(255, v + 10));
      p[3] = 255;
    }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Image* s = sprites[i].get();
    if (!s || s->width <= 0 || s->height <= 0) continue;
    const std::vector<uint8_t> px = s->copyPixels();  // the renderer may have freed them
    if (px.size() != static_cast<std::size_t>(s->width) * static_cast<std::size_t>(s->height) * 4) continue;
    // Leaves about 2 pixels free on each side: a 128 pixel sprite in a 100 pixel cell gets k = 96
    // / 128 = 0.75.
    const float k = std::min(1.0f, static_cast<float>(cell - 4) / static_cast<float>(std::max(s->width, s->height)));
    const int w = std::max(1, static_cast<int>(s->width * k)), h = std::max(1, static_cast<int>(s->height * k));
    const int ox = static_cast<int>(i % columns) * cell + (cell - w) / 2,
              oy = static_cast<int>(i / columns) * cell + (cell - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int sx = std::min(s->width - 1, static_cast<int>(x / k)),
                  sy = std::min(s->height - 1, static_cast<int>(y / k));
        const uint8_t* src = &px[(static_cast<std::size_t>(sy) * s->width + sx) * 4];
        uint8_t* dst = &out.rgba[(static_cast<std::size_t>(oy + y) * out.width + ox + x) * 4];
        const int a = src[3];
        // The background is opaque, so a plain straight-alpha blend is enough and dst keeps its
        // alpha of 255.
        for (int ch = 0; ch < 3; ++ch) dst[ch] = static_cast<uint8_t>((src[ch] * a + dst[ch] * (255 - a)) / 255);
      }
  }
  return out;
}

}  // namespace eng::art
