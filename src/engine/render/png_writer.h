#pragma once
// PNG encoding of Images (RGBA, rows top to bottom).
#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace eng {

// The PNG file's bytes; empty when the image is malformed.
std::string encodePng(const Image& image);
// Encodes and writes atomically (no backup copy is kept). False, with the reason, on failure.
bool writePng(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

}  // namespace eng
