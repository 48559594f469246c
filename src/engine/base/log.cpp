/*
 * Writes log lines to standard error and passes them to an optional sink, with one mutex guarding
 * the sink, the quiet flag and the writing.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_quiet = false;
const char* levelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void logLine(LogLevel level, std::string_view text) {
  LogSink sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_quiet) {
      std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
    // Copied under the lock but called after it is released, so a sink may itself log or call
    // setLogSink() without deadlocking.
    sink = g_sink;
  }
  if (sink) sink(level, text);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  LogSink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void setLogQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_quiet = quiet;
}

void assertFailed(const char* expr, const char* file, int line) {
  // Takes no lock, so an assertion can fail even while g_mutex is held.
  std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
  std::abort();
}
}  // namespace eng
