/*
 * Prints labelled marks to standard error, stamped with milliseconds since the clock was first
 * used, plus an optional number.
 */
#pragma once
#include <chrono>
#include <cstdio>
namespace sutrace {
inline std::chrono::steady_clock::time_point& t0() { static auto t = std::chrono::steady_clock::now(); return t; }
inline double ms() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0()).count(); }
inline void mark(const char* what, long long n = -1) { std::fprintf(stderr, "@@ %8.2f %s %lld\n", ms(), what, n); }
}
