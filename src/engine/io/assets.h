#pragma once
// Reading the shipped assets. On a desktop they are plain files in the assets folder; on Android
// they sit inside the APK, where no file-system call can see them. Both are read through SDL's
// file layer (SDL_RWFromFile), which on Android opens a relative path inside the APK's assets
// first and on a desktop opens the file itself.
//
// On a desktop only regular files count (as with the game's own data, a FIFO or device must not
// be opened, where a read could wait for ever); inside an APK there are no such things to meet.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace eng::io {

// Whether SDL can open `file` for reading (on a desktop: a regular file, links followed).
bool assetExists(const std::filesystem::path& file);

// The whole of `file`, at most `maxBytes`; nullopt (logged, unless it is simply missing) when it
// cannot be opened or read, or is larger.
std::optional<std::string> readAsset(const std::filesystem::path& file, std::size_t maxBytes = SIZE_MAX);

// The file a resource name stands for under `assets` (the shipped resources carry no extension in
// their names: the first of ".xml", ".txt" and none that exists), or nullopt.
std::optional<std::filesystem::path> findResourceFile(const std::filesystem::path& assets, const std::string& name);

}  // namespace eng::io
