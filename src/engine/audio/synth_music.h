#pragma once
// Building blocks of synthesised music: a few instruments (bell keys, pad, plucked bass, lead,
// soft drums) and a sequencer that places their notes on a beat grid. A track is a whole number
// of bars whose tails wrap into its start, so it loops without a seam. Mono at synth::kRate.
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/synth.h"

namespace eng::synth {

enum class Instrument { Keys, Pad, Bass, Lead, Kick, Snare, Hat };

// Places notes on a beat grid. Each distinct (instrument, pitch, length) is rendered once: a loop
// repeats the same notes many times, and rendering dominates the cost.
class Sequencer {
 public:
  Sequencer(float bpm, int bars) : beat_(60.0f / bpm), buffer_(bars * 4 * 60.0f / bpm) {}

  // `beat` and `lengthBeats` in beats from the start (lengths rounded to sixteenths); notes
  // ringing past the end wrap into the start.
  void note(Instrument inst, int midi, float beat, float lengthBeats, float gain);
  // A drum hit.
  void hit(Instrument inst, float beat, float gain) { note(inst, 0, beat, 0.25f, gain); }

  std::vector<float> take() { return std::move(buffer_.data()); }
  static std::size_t frames(float bpm, int bars) { return Buffer::framesFor(bars * 4 * 60.0f / bpm); }

 private:
  static std::vector<float> make(Instrument inst, int midi, float seconds);

  float beat_;
  Buffer buffer_;
  std::map<std::tuple<Instrument, int, int>, std::vector<float>> cache_;
};

}  // namespace eng::synth
