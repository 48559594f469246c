#include "engine/io/paths.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/assets.h"
#include "engine/io/file_op_hook.h"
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

namespace {
std::string g_appName = "app";

// A folder name from the environment counts only when absolute (the XDG rules say relative values
// are to be ignored; a relative HOME would put the data wherever the game was started from).
std::optional<fs::path> absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

std::optional<fs::path> homeFolder() {
  if (auto home = absoluteEnv("HOME")) return home;
  // No usable HOME (a service, a stripped environment): the account's home from the user database.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return fs::path(pw->pw_dir);
  return std::nullopt;
}

// "/a/b/" and "/a/b" name the same folder; only the second has "/a" as its parent_path().
fs::path withoutTrailingSlash(fs::path p) {
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return fs::path(s);
}

// Data straight under "/" (or at it) is what an empty XDG_DATA_HOME would give; never accept it.
bool usableDataFolder(const fs::path& p) {
  if (!p.is_absolute()) return false;
  const fs::path parent = withoutTrailingSlash(p).parent_path();
  return !parent.empty() && parent != p.root_path();
}

// Makes `folder` and each missing folder above it, flushing each parent once it holds the new
// name: until then a power cut can take back a folder the game has already saved files in (a save
// flushes only its own folder). Empty on success, else why not.
std::string createFoldersDurably(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 || errno != ENOENT) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (gated::mkdir(*it, 0777) != 0 && errno != EEXIST) return it->string() + ": " + std::strerror(errno);
    if (!fsyncFolder(it->parent_path()))
      logWarning("cannot flush " + it->parent_path().string() + " after creating " + it->string());
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
  return "";
}

std::optional<fs::path> sdlPrefPath() {
  char* p = SDL_GetPrefPath("", g_appName.c_str());
  if (!p) return std::nullopt;
  fs::path out = withoutTrailingSlash(p);
  SDL_free(p);
  return out;
}
}  // namespace

fs::path resolveDataFolder(const std::optional<fs::path>& override) {
  fs::path folder;
  if (override && !override->empty()) {
    folder = withoutTrailingSlash(fs::absolute(*override));
  } else {
#ifdef __ANDROID__
    if (auto p = sdlPrefPath()) folder = *p;
#else
    // SDL builds "$XDG_DATA_HOME/<app>" (or "$HOME/.local/share/<app>" when it is unset)
    // and creates it, so it is asked only once the base it would use is known to be sound: SDL
    // itself would take an empty XDG_DATA_HOME as "" and make "/<app>".
    const std::optional<fs::path> xdg = absoluteEnv("XDG_DATA_HOME");
    const std::optional<fs::path> home = homeFolder();
    const char* rawXdg = std::getenv("XDG_DATA_HOME");
    const bool sdlAgrees =
        xdg ? usableDataFolder(*xdg / g_appName)
            : (!rawXdg && absoluteEnv("HOME") && usableDataFolder(*home / ".local/share" / g_appName));
    if (sdlAgrees) {
      // SDL would make the folder itself, without flushing its parents: make it first.
      const fs::path expected = xdg ? *xdg / g_appName : *home / ".local/share" / g_appName;
      if (std::string why = createFoldersDurably(withoutTrailingSlash(expected)); !why.empty())
        logError("cannot create the data folder " + why);
      if (auto p = sdlPrefPath(); p && usableDataFolder(*p)) folder = *p;
    }
    if (folder.empty() && home && usableDataFolder(*home / ".local/share" / g_appName))
      folder = *home / ".local/share" / g_appName;
#endif
    if (folder.empty()) {
      std::error_code tmpEc;
      fs::path tmp = fs::temp_directory_path(tmpEc);
      if (tmpEc || !tmp.is_absolute()) tmp = "/tmp";
      folder = tmp / (g_appName + "-" + std::to_string(::getuid()));
      logError("no usable home folder; keeping the game's data in " + folder.string());
    }
  }
  if (std::string why = createFoldersDurably(folder); !why.empty()) logError("cannot create the data folder " + why);
  return folder;
}

void setAppName(const std::string& name) { g_appName = name; }
const std::string& appName() { return g_appName; }

void setDataFolder(const fs::path& folder) { g_data = folder; }
const fs::path& dataFolder() { return g_data; }

fs::path resolveAssetsFolder() {
#ifdef __ANDROID__
  // Inside the APK: SDL reads relative paths from its assets.
  return fs::path();
#endif
  const fs::path exeDir = executableFolder();
  for (const fs::path& candidate :
       {exeDir / "assets", exeDir.parent_path() / "share" / g_appName / "assets", fs::path(BM_SOURCE_ASSETS)}) {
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
  // Shipped files may be links (a packaged install); only the game's own data refuses them.
  const auto file = findResourceFile(assetsFolder(), name);
  return file ? readAsset(*file) : std::nullopt;
}

}  // namespace eng::io
