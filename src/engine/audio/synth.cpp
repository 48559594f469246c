/*
 * Synthesises audio pieces as plain float samples at kRate and mixes them into a buffer. A tone
 * walks a 32-bit phase through a cached one-cycle wave table, while noise comes from a seeded
 * integer generator run through simple filters. Both renderers multiply each sample by a
 * per-sample envelope and return the held part plus the release. The caller places the pieces with
 * Buffer::add, which sums without clipping. The table cache is the only state shared between
 * calls, and a mutex guards it.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace eng::synth {

namespace {
// Must stay a power of two and change together with kFracBits: the top 12 bits of a phase pick one
// of 4096 entries, the low 20 blend towards the next.
constexpr int kTable = 4096;
constexpr int kFracBits = 20;           // 32 - log2(kTable)
constexpr double kTurn = 4294967296.0;  // one turn in phase units
constexpr double kTwoPi = 6.283185307179586;

// Steps an envelope one sample at a time (exp and pow per sample would cost more than the sound).
class EnvelopeStepper {
 public:
  // Times become per-sample steps here. An attack of 0 gives a step of 1, so the first sample is
  // already at full level. A decay of 0.2 s spans 4410 samples, after which the exponential form
  // has fallen to about 0.37.
  EnvelopeStepper(const Envelope& e, float held) : e_(e), heldSamples_(static_cast<long>(held * kRate)) {
    attackStep_ = e.attack > 0 ? 1.0f / (e.attack * kRate) : 1.0f;
    decayMul_ = std::exp(-1.0f / (std::max(e.decay, 1e-4f) * kRate));
    decayStep_ = e.decay > 0 ? (1.0f - e.sustain) / (e.decay * kRate) : 1.0f;
    // At least one sample, so the division in next() never has a zero divisor.
    releaseSamples_ = std::max(1L, static_cast<long>(e.release * kRate));
  }
  // Advances the envelope by one sample, so call it exactly once per output sample.
  float next() {
    float out;
    if (n_ < heldSamples_) {
      // pastAttack_ is what keeps a decayed level, which is below 1 again, from restarting the
      // attack.
      if (level_ < 1.0f && !pastAttack_) {
        level_ += attackStep_;
        if (level_ >= 1.0f) {
          level_ = 1.0f;
          pastAttack_ = true;
        }
      } else if (e_.sustain <= 0) {
        level_ *= decayMul_;
      } else if (level_ > e_.sustain) {
        level_ = std::max(e_.sustain, level_ - decayStep_);
      }
      out = level_;
      // Remembered on each held sample so that the release fades from the level actually reached,
      // even if the note ends during its attack or decay.
      releaseFrom_ = level_;
    } else {
      const long r = n_ - heldSamples_;
      out = r >= releaseSamples_ ? 0.0f
                                 : releaseFrom_ * (1.0f - static_cast<float>(r) / static_cast<float>(releaseSamples_));
    }
    ++n_;
    return out;
  }

 private:
  Envelope e_;
  long heldSamples_;
  long releaseSamples_;
  float attackStep_, decayMul_, decayStep_;
  float level_ = 0, releaseFrom_ = 0;
  bool pastAttack_ = false;
  long n_ = 0;
};

// One cycle of a wave, band-limited to `harmonics` partials, as a lookup table. Built once per
// shape: a table lookup per sample is what keeps start-up synthesis in milliseconds.
struct WaveTable {
  // The extra entry repeats the start of the cycle, so at() can read v[i + 1] when i is 4095.
  std::array<float, kTable + 1> v{};
  // Phase as a 32-bit fraction of a turn: it wraps by overflowing, so the accumulator's loop
  // dependency is one integer add.
  float at(uint32_t phase) const {
    const uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
    return v[i] + (v[i + 1] - v[i]) * frac;
  }
};

// The returned reference outlives the lock: entries are never erased or altered once inserted, and
// the map holds pointers to them.
const WaveTable& waveTable(Wave w, int harmonics) {
  static std::mutex mutex;  // clips may render on the audio worker and the main thread at once
  static std::map<std::pair<int, int>, std::unique_ptr<WaveTable>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  // Sine and triangle ignore the harmonic count, so they share one table each whatever the caller
  // passes.
  const int h = (w == Wave::Sine || w == Wave::Triangle) ? 1 : std::max(1, harmonics);
  auto key = std::make_pair(static_cast<int>(w), h);
  auto it = tables.find(key);
  if (it != tables.end()) return *it->second;
  auto t = std::make_unique<WaveTable>();
  for (int i = 0; i <= kTable; ++i) {
    const double ph = static_cast<double>(i) / kTable;
    double s = 0;
    switch (w) {
      case Wave::Sine:
        s = std::sin(kTwoPi * ph);
        break;
      case Wave::Triangle:
        s = 4.0 * std::fabs(ph - std::floor(ph + 0.75) + 0.25) - 1.0;  // starts at 0 rising, like a sine
        break;
      case Wave::Saw:
        for (int k = 1; k <= h; ++k) s += std::sin(kTwoPi * ph * k) / k;
        s *= 0.6;
        break;
      case Wave::Square:
        // Odd partials only: h = 5 sums partials 1, 3 and 5.
        for (int k = 1; k <= h; k += 2) s += std::sin(kTwoPi * ph * k) / k;
        s *= 0.8;
        break;
    }
    t->v[i] = static_cast<float>(s);
  }
  return *tables.emplace(key, std::move(t)).first->second;
}

// Phase units to advance per sample: 440 Hz gives about 85.7 million, or 0.02 of a turn. Going
// through int64_t lets a negative frequency wrap into a backward step.
inline uint32_t phaseStep(float hz) {
  return static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(hz) * (kTurn / kRate)));
}
}  // namespace

float midiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::vector<float> render(const Tone& tone) {
  const float total = tone.seconds + tone.env.release;
  const std::size_t n = static_cast<std::size_t>(total * kRate);
  std::vector<float> out(n);
  const WaveTable& wave = waveTable(tone.wave, tone.harmonics);
  const WaveTable& sin = waveTable(Wave::Sine, 1);
  const float f1 = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
  const std::size_t glideSamples = static_cast<std::size_t>(tone.seconds * kRate);
  // Per-sample ratio, so the pitch moves evenly in octaves: 440 to 880 Hz over 4410 samples
  // multiplies by about 1.000157 each time. Needs a non-zero freq.
  const float glideMul =
      glideSamples > 0 ? static_cast<float>(std::pow(f1 / tone.freq, 1.0 / static_cast<double>(glideSamples))) : 1.0f;
  const float detuneRatio = static_cast<float>(std::pow(2.0, tone.detune / 1200.0));
  const float fmMul = std::exp(-1.0f / (std::max(tone.fmDecay, 1e-4f) * kRate));
  const float vibDepth = tone.vibratoCents / 1200.0f * 0.6931472f;  // 2^x ~ 1 + x ln 2 for small x
  const uint32_t vibStep = phaseStep(tone.vibratoHz);
  const bool glide = glideMul != 1.0f, vibrato = vibDepth > 0, fm = tone.fmRatio > 0, detune = tone.detune != 0;
  EnvelopeStepper env(tone.env, tone.seconds);
  // The detuned voice starts a quarter turn ahead of the main one.
  uint32_t phase = 0, phase2 = 1u << 30, fmPhase = 0, vibPhase = 0;
  float f = tone.freq;
  float index = std::min(tone.fmIndex, 3.0f) *
                static_cast<float>(kTurn / kTwoPi);  // stays inside int32  // radians of deviation, in phase units
  uint32_t step = phaseStep(f);
  for (std::size_t i = 0; i < n; ++i) {
    // The glide ends with the held part; the release keeps the last pitch.
    if (glide && i < glideSamples) {
      f *= glideMul;
      step = phaseStep(f);
    }
    // This sample's step, with vibrato applied. The modulator and detuned voice derive theirs from
    // it, so they follow glide and vibrato too.
    uint32_t st = step;
    if (vibrato) {
      vibPhase += vibStep;
      st = static_cast<uint32_t>(static_cast<float>(step) * (1.0f + vibDepth * sin.at(vibPhase)));
    }
    uint32_t p = phase;
    if (fm) {
      fmPhase += static_cast<uint32_t>(static_cast<float>(st) * tone.fmRatio);
      // Offsets only the lookup, not the running phase, so the modulation does not accumulate as
      // pitch drift. The signed cast lets a negative swing wrap to an earlier phase.
      p += static_cast<uint32_t>(static_cast<int32_t>(index * sin.at(fmPhase)));
      index *= fmMul;
    }
    float s = wave.at(p);
    if (detune) {
      s = 0.5f * (s + wave.at(phase2));
      phase2 += static_cast<uint32_t>(static_cast<float>(st) * detuneRatio);
    }
    phase += st;
    out[i] = s * tone.amp * env.next();
  }
  return out;
}

std::vector<float> render(const Noise& nz) {
  const float total = nz.seconds + nz.env.release;
  const std::size_t n = static_cast<std::size_t>(total * kRate);
  std::vector<float> out(n);
  // A zero state would stay zero under the shifts and xors below, so seed 0 gives the same noise
  // as seed 1.
  uint32_t x = nz.seed ? nz.seed : 1;
  float lp = 0, hpLow = 0, lp2 = 0;
  // One-pole smoothing factor for a cut-off: 1000 Hz gives about 0.25, so the filter closes a
  // quarter of the gap to its input each sample.
  const auto coef = [](float hz) { return hz > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * hz / kRate) : 1.0f; };
  const float aHp = coef(nz.highpassHz);
  const float aLp = coef(nz.lowpassHz);
  EnvelopeStepper env(nz.env, nz.seconds);
  // Unlike a tone's glide, the sweep is spread over the whole piece, release included.
  const float sweepMul =
      (nz.lowpassEndHz > 0 && n > 0) ? std::pow(nz.lowpassEndHz / nz.lowpassHz, 1.0f / static_cast<float>(n)) : 1.0f;
  float hz = nz.lowpassHz;
  for (std::size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    float s = static_cast<float>(x) / 2147483648.0f - 1.0f;
    if (nz.highpassHz > 0) {
      // hpLow follows the slow part of the signal; subtracting it leaves the highs.
      hpLow += aHp * (s - hpLow);
      s -= hpLow;
    }
    if (nz.lowpassHz > 0) {
      // Without a sweep the precomputed factor is reused, saving an exp per sample.
      const float a = sweepMul == 1.0f ? aLp : coef(hz);
      hz *= sweepMul;
      lp += a * (s - lp);
      lp2 += a * (lp - lp2);  // two poles: a gentler, less hissy noise
      s = lp2;
    }
    out[i] = s * nz.amp * env.next();
  }
  return out;
}

void Buffer::add(const std::vector<float>& piece, float atSeconds, float gain, bool wrap) {
  // Also keeps the modulo below from dividing by zero.
  if (data_.empty()) return;
  const std::size_t len = data_.size();
  std::size_t at = static_cast<std::size_t>(std::max(0.0f, atSeconds) * kRate + 0.5f) % len;
  std::size_t i = 0;
  // Copies in runs up to the buffer's end. With 1000 samples, a start at 900 and a piece of 250,
  // 100 go to the end and, when wrapping, 150 continue from 0. A wrapped piece longer than the
  // buffer laps it and adds onto itself.
  while (i < piece.size()) {
    const std::size_t room = len - at;
    const std::size_t take = std::min(room, piece.size() - i);
    float* dst = data_.data() + at;
    const float* src = piece.data() + i;
    for (std::size_t k = 0; k < take; ++k) dst[k] += src[k] * gain;
    i += take;
    if (!wrap) break;
    at = 0;
  }
}

}  // namespace eng::synth
