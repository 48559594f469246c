/*
 * Expands one seed into four state words and derives integers, floats and hex strings from next().
 * Each call advances the shared state, so the order of calls decides the results.
 */
#include "engine/base/random.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
  uint64_t x = seed;
  // The generator must not start with all four words zero; splitmix gives distinct outputs here,
  // so even seed 0 works.
  for (auto& s : s_) s = splitmix(x);
}

// xoshiro256**
uint64_t Random::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range makes no draw, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // The limit is a multiple of span. For span 10 it ends in 610, and the top few values are
  // redrawn instead of favouring low remainders.
  uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  // 24 bits over [0, 2^24 - 1] so that both 0 and 1 can come out exactly.
  const double u = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

std::string Random::guid() {
  static const char* hex = "0123456789abcdef";
  std::string out(32, '0');
  const uint64_t a = next();
  const uint64_t b = next();
  for (int i = 0; i < 16; ++i) {
    // Digits come out lowest nibble first: a value ending in 0x1F starts the string with "f1".
    out[i] = hex[(a >> (i * 4)) & 0xF];
    out[16 + i] = hex[(b >> (i * 4)) & 0xF];
  }
  return out;
}

}  // namespace eng
