#pragma once
// Where the game keeps its persistent data and where it finds its shipped assets.
#include <filesystem>
#include <optional>
#include <string>

namespace eng::io {

// The application's folder name, used below for the data folder and the installed assets
// ("<prefix>/share/<name>/assets"); the app sets it once at start-up, before anything else here.
void setAppName(const std::string& name);
const std::string& appName();

// The persistent-data folder: `override` when given (--data-dir; made absolute), else SDL's pref
// path: "$XDG_DATA_HOME/<app>", or "$HOME/.local/share/<app>" when XDG_DATA_HOME is unset.
// An empty or relative XDG_DATA_HOME is ignored (the XDG rules say so), as is a relative HOME
// (the account's home is used instead); nothing leads to a folder at or directly under the
// file-system root. With no usable home at all the data goes to "<temp>/<app>-<uid>" (logged).
// The folder is created when missing. Returned without a trailing slash.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& override);

// The process-wide data folder, set once at start-up (tests set their own).
void setDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& dataFolder();

// The assets folder: beside the executable, in the install prefix (../share/<app>/assets),
// or the source tree the build came from.
std::filesystem::path resolveAssetsFolder();
void setAssetsFolder(const std::filesystem::path& folder);
const std::filesystem::path& assetsFolder();

// Text of a resource under the assets folder, e.g. loadResourceText("Xml/RoleInfo") reads
// assets/Xml/RoleInfo.xml (the extension is found, as the resource names carry none).
std::optional<std::string> loadResourceText(const std::string& name);

}  // namespace eng::io
