#pragma once
// Observed spread of a drawn value over many seeds, for checking a draw's bounds (an exclusive
// upper bound is never seen, both ends of an inclusive one are).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

#include "engine/base/random.h"

struct Spread {
  int min = INT_MAX;
  int max = INT_MIN;
  void add(int v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
};

inline Spread SpreadOver(int draws, const std::function<int(eng::Random&)>& f, uint64_t seed = 7) {
  Spread s;
  eng::Random r(seed);
  for (int i = 0; i < draws; ++i) s.add(f(r));
  return s;
}

// How often `f` is true over `n` calls on one seeded source.
inline double Frequency(int n, const std::function<bool(eng::Random&)>& f, uint64_t seed = 11) {
  eng::Random r(seed);
  int hits = 0;
  for (int i = 0; i < n; ++i) hits += f(r) ? 1 : 0;
  return static_cast<double>(hits) / n;
}
