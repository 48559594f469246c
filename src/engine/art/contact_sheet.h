#pragma once
// Contact sheets: many sprites laid out on one checked background, to look at them all at once
// (write one with eng::writePng from engine/render/png_writer.h).
#include <vector>

#include "engine/render/image.h"

namespace eng::art {

// Cells of `cell` pixels, `columns` across; each sprite is centred in its cell (scaled down to fit,
// never up) over a light and dark checker so that both light and dark edges show.
Image contactSheet(const std::vector<ImagePtr>& sprites, int cell, int columns);

}  // namespace eng::art
