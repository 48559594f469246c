/*
 * Reads assets through SDL after a check that keeps non-regular files from being opened where the
 * file system can answer. The lookup by resource name and the existence test share that check with
 * the reader, so a path one refuses is refused by the others too.
 */
#include "engine/io/assets.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {

// On a desktop the file system can be asked first; inside an APK it knows nothing.
bool plainFileAllowed(const fs::path& file) {
#ifdef __ANDROID__
  // A relative path may lie inside the APK, so only SDL's open can tell whether it exists.
  if (file.is_relative()) return true;
#endif
  // With an error code, a failed lookup reads as false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

bool assetExists(const fs::path& file) {
  if (!plainFileAllowed(file)) return false;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

std::optional<std::string> readAsset(const fs::path& file, std::size_t maxBytes) {
  if (!plainFileAllowed(file)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    logError("cannot open the asset " + file.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  // The size is known for files and APK assets alike; a read that ends short of it failed.
  const Sint64 size = SDL_RWsize(rw);
  // A negative size means SDL does not know it; the loop below then enforces the limit alone.
  if (size >= 0 && static_cast<uint64_t>(size) > maxBytes) {
    SDL_RWclose(rw);
    logError("the asset " + file.string() + " holds more than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  for (std::size_t got; (got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) {
    // Checked before appending, so the string never grows past maxBytes even when the reported
    // size was unknown or too low.
    if (bytes.size() + got > maxBytes) {
      SDL_RWclose(rw);
      logError("the asset " + file.string() + " holds more than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    bytes.append(buffer, got);
  }
  SDL_RWclose(rw);
  if (size >= 0 && bytes.size() != static_cast<uint64_t>(size)) {
    logError("cannot read the asset " + file.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  return bytes;
}

std::optional<fs::path> findResourceFile(const fs::path& assets, const std::string& name) {
  for (const char* ext : {".xml", ".txt", ""}) {
    fs::path p = assets / name;
    // += adds the text without a separator and keeps dots in the name: "a.b" is tried as "a.b.xml"
    // first.
    p += ext;
    if (assetExists(p)) return p;
  }
  return std::nullopt;
}

}  // namespace eng::io
