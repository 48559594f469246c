#pragma once
// Building blocks of the synthesised sounds: a few oscillators with envelopes, filtered noise, and
// a float buffer that mixes rendered pieces at sample offsets (wrapping around for loops).
// All pieces are rendered at one rate (kRate); everything is deterministic and safe to run on
// several threads at once.
#include <cstdint>
#include <vector>

namespace eng::synth {

constexpr int kRate = 22050;  // samples per second, mono

enum class Wave { Sine, Triangle, Saw, Square };

// Attack, decay to the sustain level, hold for the note's length, release (all seconds).
// With sustain 0 the decay is exponential (a struck or plucked sound) and `decay` is its time
// constant; otherwise it is linear to the sustain level.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 0.0f;
  float release = 0.05f;
};

struct Tone {
  float freq = 440;      // Hz at the start
  float freqEnd = 0;     // Hz at the end of `seconds` (exponential glide); 0 keeps `freq`
  float seconds = 0.2f;  // held length; the release follows
  float amp = 1;
  Wave wave = Wave::Sine;
  int harmonics = 1;  // Saw and Square: how many partials (band-limited, additive)
  Envelope env;
  float detune = 0;   // cents of a second, detuned voice of the same wave (0 = none)
  float fmRatio = 0;  // > 0: frequency-modulated by a sine at freq * fmRatio
  float fmIndex = 0;  // modulation depth in radians at the start (at most 3), decaying with fmDecay (seconds)
  float fmDecay = 0.3f;
  float vibratoHz = 0;
  float vibratoCents = 0;
};

struct Noise {
  float seconds = 0.1f;
  float amp = 1;
  Envelope env;
  float lowpassHz = 0;     // 0 = none
  float highpassHz = 0;    // 0 = none
  float lowpassEndHz = 0;  // > 0: the low-pass cut-off glides to this (sweeps)
  uint32_t seed = 1;
};

float midiToHz(float midi);

std::vector<float> render(const Tone& t);
std::vector<float> render(const Noise& n);

// A float mix buffer of a fixed length.
class Buffer {
 public:
  explicit Buffer(float seconds) : data_(framesFor(seconds), 0.0f) {}
  static std::size_t framesFor(float seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5f); }
  // Adds `piece` times `gain` starting `atSeconds` in. Past the end it is cut, or, with `wrap`,
  // continued from the start (so a looping track's tails run into its beginning).
  void add(const std::vector<float>& piece, float atSeconds, float gain = 1.0f, bool wrap = false);
  std::vector<float>& data() { return data_; }
  const std::vector<float>& data() const { return data_; }

 private:
  std::vector<float> data_;
};

}  // namespace eng::synth
