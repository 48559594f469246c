/*
 * Turns notes given in beats into a looping buffer of samples. note() looks up the rendered sound
 * in a cache, calls make() on a miss, and mixes the result in at its time; hit() is the same path
 * with a fixed pitch and length. Since take() moves the samples out, it has to come after the last
 * note.
 */
#include "engine/audio/synth_music.h"

#include <cmath>

namespace eng::synth {

void Sequencer::note(Instrument inst, int midi, float beat, float lengthBeats, float gain) {
  // The key and the rendering use the same rounded length: 0.3 beats becomes 1 sixteenth, and
  // anything under 0.125 becomes 0. Gain and position stay out of the key, so accents reuse one
  // rendering. Tempo can stay out too, because it is fixed at construction.
  const int len16 = static_cast<int>(std::lround(lengthBeats * 4));
  auto key = std::make_tuple(inst, midi, len16);
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, make(inst, midi, len16 * beat_ / 4)).first;
  buffer_.add(it->second, beat * beat_, gain, true);
}

std::vector<float> Sequencer::make(Instrument inst, int midi, float seconds) {
  Tone t;
  t.freq = midiToHz(static_cast<float>(midi));
  t.seconds = seconds;
  switch (inst) {
    case Instrument::Keys:  // an electric-piano bell
      t.env = {0.003f, 0.45f, 0.0f, 0.12f};
      t.fmRatio = 1.0f;
      t.fmIndex = 1.2f;
      t.fmDecay = 0.25f;
      return render(t);
    case Instrument::Pad:
      t.wave = Wave::Triangle;
      t.env = {0.35f, 0.5f, 0.8f, 0.6f};
      t.detune = 7;  // two voices beating slowly: movement without a vibrato's cost
      return render(t);
    case Instrument::Bass: {
      t.env = {0.004f, 0.25f, 0.5f, 0.06f};
      std::vector<float> out = render(t);
      Tone h = t;  // a second harmonic so small speakers still carry the line
      // One octave up, at lower level and with a shorter decay, so it colours the attack more than
      // the held note.
      h.freq *= 2;
      h.amp = 0.35f;
      h.env = {0.004f, 0.12f, 0.0f, 0.06f};
      const std::vector<float> o2 = render(h);
      // The fundamental sets the length; the bound on both sizes keeps the mix inside the shorter
      // buffer.
      for (std::size_t i = 0; i < out.size() && i < o2.size(); ++i) out[i] += o2[i];
      return out;
    }
    case Instrument::Lead:
      t.wave = Wave::Square;
      t.harmonics = 5;
      t.env = {0.006f, 0.15f, 0.35f, 0.08f};
      t.vibratoHz = 5.5f;
      t.vibratoCents = 6;
      return render(t);
    // The drums ignore midi and seconds; hit() passes constants for both, so each drum takes one
    // cache entry.
    case Instrument::Kick: {
      Tone k;
      k.freq = 120;
      k.freqEnd = 48;
      k.seconds = 0.09f;
      k.env = {0.001f, 0.12f, 0.0f, 0.1f};
      return render(k);
    }
    case Instrument::Snare: {
      Noise n;
      n.seconds = 0.05f;
      n.lowpassHz = 4000;
      n.highpassHz = 700;
      n.env = {0.001f, 0.07f, 0.0f, 0.1f};
      n.seed = 21;
      std::vector<float> out = render(n);
      Tone body;
      body.freq = 200;
      body.freqEnd = 160;
      body.seconds = 0.04f;
      body.amp = 0.5f;
      body.env = {0.001f, 0.04f, 0.0f, 0.03f};
      const std::vector<float> b = render(body);
      for (std::size_t i = 0; i < out.size() && i < b.size(); ++i) out[i] += b[i];
      return out;
    }
    case Instrument::Hat: {
      Noise n;
      n.seconds = 0.02f;
      n.highpassHz = 6000;
      n.env = {0.0005f, 0.018f, 0.0f, 0.02f};
      n.seed = 33;
      return render(n);
    }
  }
  // Reached only by a value outside the enumerators; it yields no samples.
  return {};
}

}  // namespace eng::synth
