#pragma once
// PNG output for sprites, and contact sheets that lay many sprites out on one checked background
// (to look at them all at once).
#include <filesystem>
#include <vector>

#include "engine/render/image.h"

namespace eng::art {

bool writePng(const std::filesystem::path& path, const Image& image);
// Cells of `cell` pixels, `columns` across; each sprite is centred in its cell (scaled down to fit,
// never up) over a light and dark checker so that both light and dark edges show.
Image contactSheet(const std::vector<ImagePtr>& sprites, int cell, int columns);

}  // namespace eng::art
