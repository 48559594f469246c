/*
 * Turns the command line into an AppOptions value in two passes: CLI11 parses the words into local
 * variables, then the options that were really given are converted and copied, so an empty
 * optional tells the app that the user said nothing. The size and the date go through ParseSize
 * and IsValidDate, which work on text alone and can be called without a command line. Each refusal
 * leaves through nullopt with the exit code already set.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "engine/io/xml_util.h"

bool IsValidDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  auto y = eng::io::parseInt32(s.substr(0, 4));
  auto m = eng::io::parseInt32(s.substr(5, 2));
  auto d = eng::io::parseInt32(s.substr(8, 2));
  // The month is checked here because it indexes the table below; the day's upper bound waits
  // until the month's length is known.
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return false;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
  // 2024-02-29 gets a limit of 28 + 1 = 29 and passes; 1900 divides by 100 but not by 400, so
  // 1900-02-29 is refused.
  const int limit = days[*m - 1] + ((*m == 2 && leap) ? 1 : 0);
  return *d <= limit;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& s) {
  const auto x = s.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = eng::io::parseInt32(s.substr(0, x));
  auto h = eng::io::parseInt32(s.substr(x + 1));
  // Both bounds are inclusive: 64x64 and 16384x16384 pass, 63x720 does not.
  if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) return std::nullopt;
  return std::make_pair(*w, *h);
}

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, int& exitCode) {
  CLI::App cli{"Badminton: a 3D badminton match against the computer, with a career around it."};
  AppOptions o;
  std::string dataDir, lang, size, today, platform, analytics, script;
  uint64_t seed = 0;
  cli.add_flag("--headless", o.headless, "run with no window, GL context or audio device");
  cli.add_flag("--debug-keys", o.debugKeys, "development keys in the match scene (see the README)");
  auto* dataOpt =
      cli.add_option("--data-dir", dataDir, "the persistent-data folder (profile, tournament, preferences)");
  auto* langOpt =
      cli.add_option("--lang", lang, "the device language the game sees: en or zh")->check(CLI::IsMember({"en", "zh"}));
  auto* sizeOpt = cli.add_option("--size", size, "the screen size the game sees, WxH");
  auto* seedOpt = cli.add_option("--seed", seed, "seed for every random draw, so a run is repeatable");
  auto* todayOpt = cli.add_option("--today", today, "the local date the game sees, YYYY-MM-DD");
  auto* platOpt = cli.add_option("--platform", platform, "host-bridge platform: editor, android or ios")
                      ->check(CLI::IsMember({"editor", "android", "ios"}));
  auto* anaOpt = cli.add_option("--analytics-log", analytics, "append every analytics event as one JSON line to FILE");
  auto* scriptOpt = cli.add_option("--script", script, "run driver commands from FILE, or - for standard input");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A help request also arrives here as an exception, with exit code 0. Both streams are
    // standard error, so nothing of it lands on standard output.
    exitCode = cli.exit(e, std::cerr, std::cerr);
    return std::nullopt;
  }
  if (*dataOpt) o.dataDir = dataDir;
  if (*langOpt) o.lang = lang == "zh" ? eng::SystemLanguage::ChineseSimplified : eng::SystemLanguage::English;
  if (*sizeOpt) {
    o.size = ParseSize(size);
    if (!o.size) {
      std::fprintf(stderr, "--size must be WxH, e.g. 1280x720 (got %s)\n", size.c_str());
      exitCode = 2;
      return std::nullopt;
    }
  }
  if (*seedOpt) o.seed = seed;
  if (*todayOpt) {
    if (!IsValidDate(today)) {
      std::fprintf(stderr, "--today must be a real date YYYY-MM-DD (got %s)\n", today.c_str());
      exitCode = 2;
      return std::nullopt;
    }
    o.today = today;
  }
  if (*platOpt)
    o.platform = platform == "android" ? Platforms::ANDROID : platform == "ios" ? Platforms::IOS : Platforms::EDITOR;
  if (*anaOpt) o.analyticsLog = analytics;
  if (*scriptOpt) o.script = script;
  exitCode = 0;
  return o;
}
