#pragma once
// The one random source of the game. Seedable, and portable: the draws are our own arithmetic
// over a 64-bit generator, so a seed replays the same match on every compiler and platform. That
// holds as long as two draws never meet in one expression (their order would be the compiler's;
// a test scans the sources for it), and no product is fused into a multiply-add: everything,
// Bullet included where its system build fuses them (arm64), is compiled with -ffp-contract=off.
// The seeded golden run has one hash on x86-64 and arm64 alike.
#include <cstdint>
#include <string>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(uint64_t seed);

  // Whole number in [minInclusive, maxExclusive). Returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Real number in [minInclusive, maxInclusive]; both bounds can be drawn.
  float range(float minInclusive, float maxInclusive);
  // 32 lowercase hexadecimal digits.
  std::string guid();

  uint64_t next();

 private:
  uint64_t s_[4];
};

}  // namespace eng
