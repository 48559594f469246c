#include "engine/io/paths.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace fs = std::filesystem;

namespace eng::io {
namespace {
fs::path g_data;
fs::path g_assets;

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}
}  // namespace

fs::path resolveDataFolder(const std::optional<fs::path>& override) {
  fs::path folder;
  if (override && !override->empty()) {
    folder = fs::absolute(*override);
  } else {
    // The XDG rules say a relative path in XDG_DATA_HOME is invalid and must be ignored; an empty
    // one means the default. SDL would otherwise build "/badminton" from an empty value.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && (xdg[0] == '\0' || xdg[0] != '/')) {
      const char* home = std::getenv("HOME");
      if (home && home[0] == '/') folder = fs::path(home) / ".local/share/badminton";
    }
    if (folder.empty()) {
      if (char* p = SDL_GetPrefPath("", "badminton")) {
        folder = p;
        SDL_free(p);
      }
    }
    if (folder.empty() || folder.parent_path() == folder.root_path()) {
      const char* home = std::getenv("HOME");
      folder = (home && home[0] == '/') ? fs::path(home) / ".local/share/badminton" : fs::temp_directory_path() / "badminton";
    }
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) logError("cannot create the data folder " + folder.string() + ": " + ec.message());
  return folder;
}

void setDataFolder(const fs::path& folder) { g_data = folder; }
const fs::path& dataFolder() { return g_data; }

fs::path resolveAssetsFolder() {
  const fs::path exeDir = executableFolder();
  for (const fs::path& candidate : {exeDir / "assets", exeDir.parent_path() / "share/badminton/assets", fs::path(BM_SOURCE_ASSETS)}) {
    std::error_code ec;
    if (fs::exists(candidate / "Xml", ec)) return candidate;
  }
  return fs::path(BM_SOURCE_ASSETS);
}

void setAssetsFolder(const fs::path& folder) { g_assets = folder; }
const fs::path& assetsFolder() {
  if (g_assets.empty()) g_assets = resolveAssetsFolder();
  return g_assets;
}

std::optional<std::string> loadResourceText(const std::string& name) {
  const fs::path base = assetsFolder() / name;
  for (const char* ext : {".xml", ".txt", ""}) {
    fs::path p = base;
    p += ext;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return readFile(p);
  }
  return std::nullopt;
}

}  // namespace eng::io
