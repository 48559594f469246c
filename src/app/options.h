#pragma once
// The command line every build accepts (the driver's options).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/enums.h"
#include "engine/base/services.h"

struct AppOptions {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<eng::SystemLanguage> lang;
  std::optional<std::pair<int, int>> size;
  std::optional<uint64_t> seed;
  std::optional<std::string> today;  // "YYYY-MM-DD"
  std::optional<Platforms> platform;
  std::optional<std::filesystem::path> analyticsLog;
  std::optional<std::string> script;  // a file, or "-" for standard input
  bool debugKeys = false;             // the match scene's development keys
};

// Parses argv. On a bad or help request returns nullopt and sets `exitCode` (0 for --help) after
// printing the message to standard error.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, int& exitCode);

// Strict checks shared with tests: "2026-12-22" and "1280x720".
bool IsValidDate(const std::string& ymd);
std::optional<std::pair<int, int>> ParseSize(const std::string& wxh);
