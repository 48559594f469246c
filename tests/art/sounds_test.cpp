#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/match_sounds.h"
#include "art/themes.h"
#include "engine/audio/synth.h"
#include "engine/audio/synth_effects.h"

namespace {

using eng::AudioClipPtr;

// The game's whole set of effects: the engine's and the match's own.
std::vector<AudioClipPtr> effects() {
  namespace s = eng::synth;
  return {s::click("click"),
          s::coin("coin"),
          s::pop("pop"),
          s::descendingPair("lost"),
          s::whoosh("whoosh"),
          s::bell("bell"),
          s::sparkle("sparkle"),
          s::fanfare("fanfare"),
          s::risingChime("won"),
          GameArt::racketHit("hit0", 0),
          GameArt::racketHit("hit1", 1),
          GameArt::smash("smash")};
}

// Normalised correlation of two clips over their common length (1 = the same waveform).
double similarity(const eng::AudioClip& a, const eng::AudioClip& b) {
  const auto& x = a.samples();
  const auto& y = b.samples();
  const std::size_t n = std::min(x.size(), y.size());
  double xy = 0, xx = 0, yy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    xy += static_cast<double>(x[i]) * y[i];
    xx += static_cast<double>(x[i]) * x[i];
    yy += static_cast<double>(y[i]) * y[i];
  }
  return xx > 0 && yy > 0 ? std::fabs(xy) / std::sqrt(xx * yy) : 0.0;
}

// Share of samples at full scale: a clipped clip has runs of them.
double clippedShare(const eng::AudioClip& c) {
  const auto& s = c.samples();
  std::size_t n = 0;
  for (int16_t v : s) n += (v >= 32767 || v <= -32767) ? 1 : 0;
  return s.empty() ? 1.0 : static_cast<double>(n) / static_cast<double>(s.size());
}

TEST(SynthEffects, AreShortAudibleUnclippedAndDistinct) {
  const auto clips = effects();
  for (const auto& c : clips) {
    SCOPED_TRACE(c->name());
    EXPECT_EQ(c->sampleRate(), eng::synth::kRate);
    EXPECT_GT(c->duration(), 0.03f);
    EXPECT_LT(c->duration(), 2.5f);
    EXPECT_GT(c->peak(), 0.3f) << "loud enough to hear";
    EXPECT_LT(c->peak(), 0.95f) << "headroom left for overlapping effects";
    EXPECT_EQ(clippedShare(*c), 0.0);
    EXPECT_GT(c->rms(), 0.02f);
    // Effects fade out: the last 5 ms are near silence, so no click at the cut.
    const auto& s = c->samples();
    const std::size_t tail = eng::synth::kRate / 200;
    int tailPeak = 0;
    for (std::size_t i = s.size() - tail; i < s.size(); ++i)
      tailPeak = std::max(tailPeak, std::abs(static_cast<int>(s[i])));
    EXPECT_LT(tailPeak, 32767 / 20);
  }
  for (std::size_t i = 0; i < clips.size(); ++i)
    for (std::size_t j = i + 1; j < clips.size(); ++j)
      EXPECT_LT(similarity(*clips[i], *clips[j]), 0.9) << clips[i]->name() << " sounds like " << clips[j]->name();
}

TEST(SynthMusic, TracksLoopSeamlesslyWithinTheirLengthAndDiffer) {
  const AudioClipPtr tracks[] = {GameArt::lobbyTheme("lobby"), GameArt::courtTheme("court")};
  for (const auto& t : tracks) {
    SCOPED_TRACE(t->name());
    EXPECT_GE(t->duration(), 20.0f);
    EXPECT_LE(t->duration(), 40.0f);
    EXPECT_GT(t->peak(), 0.4f);
    EXPECT_LT(t->peak(), 0.95f);
    EXPECT_EQ(clippedShare(*t), 0.0);
    // The seam: the step from the last sample to the first is no bigger than the steps inside the
    // track (notes ringing past the end were wrapped into its start).
    const auto& s = t->samples();
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int p999 = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), p999);
    // Sound right at the start: the wrapped tails and the first beat, not silence.
    double startEnergy = 0;
    for (std::size_t i = 0; i < eng::synth::kRate / 10; ++i) startEnergy += std::abs(static_cast<int>(s[i]));
    EXPECT_GT(startEnergy / (eng::synth::kRate / 10), 100.0);
  }
  EXPECT_NE(tracks[0]->duration(), tracks[1]->duration());
  EXPECT_LT(similarity(*tracks[0], *tracks[1]), 0.5);
}

}  // namespace
