#pragma once
// Logging to standard error. Standard output belongs to the driver, so nothing here writes there.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every line after it has been written; tests use it to check what was logged.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void logLine(LogLevel level, std::string_view text);
inline void logDebug(std::string_view t) { logLine(LogLevel::Debug, t); }
inline void logInfo(std::string_view t) { logLine(LogLevel::Info, t); }
inline void logWarning(std::string_view t) { logLine(LogLevel::Warning, t); }
inline void logError(std::string_view t) { logLine(LogLevel::Error, t); }

// Installs an extra sink; returns the previous one. Pass {} to remove.
LogSink setLogSink(LogSink sink);
// Silences standard error (benchmarks, fuzzers); sinks still receive lines.
void setLogQuiet(bool quiet);

}  // namespace eng

// Assertions stay on in optimised builds: a broken invariant is a bug we want to see at once.
#define BM_ASSERT(cond)                                          \
  do {                                                           \
    if (!(cond)) ::eng::assertFailed(#cond, __FILE__, __LINE__); \
  } while (0)

namespace eng {
[[noreturn]] void assertFailed(const char* expr, const char* file, int line);
}
