#include "engine/audio/synth_music.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/synth.h"

namespace eng::synth {

namespace {

constexpr float kLobbyBpm = 100;
constexpr int kLobbyBars = 12;
constexpr float kCourtBpm = 128;
constexpr int kCourtBars = 16;

enum class Inst { Keys, Pad, Bass, Lead, Kick, Snare, Hat };

// Places notes on a beat grid. Each distinct (instrument, pitch, length) is rendered once: a loop
// repeats the same notes many times, and rendering dominates the cost.
class Sequencer {
 public:
  Sequencer(float bpm, int bars) : beat_(60.0f / bpm), buffer_(bars * 4 * 60.0f / bpm) {}

  void note(Inst inst, int midi, float beat, float lengthBeats, float gain) {
    const int len16 = static_cast<int>(std::lround(lengthBeats * 4));
    auto key = std::make_tuple(inst, midi, len16);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, make(inst, midi, len16 * beat_ / 4)).first;
    buffer_.add(it->second, beat * beat_, gain, true);
  }
  void hit(Inst inst, float beat, float gain) { note(inst, 0, beat, 0.25f, gain); }

  std::vector<float> take() { return std::move(buffer_.data()); }
  static std::size_t frames(float bpm, int bars) { return Buffer::framesFor(bars * 4 * 60.0f / bpm); }

 private:
  static std::vector<float> make(Inst inst, int midi, float seconds) {
    Tone t;
    t.freq = midiToHz(static_cast<float>(midi));
    t.seconds = seconds;
    switch (inst) {
      case Inst::Keys:  // an electric-piano bell
        t.env = {0.003f, 0.45f, 0.0f, 0.12f};
        t.fmRatio = 1.0f;
        t.fmIndex = 1.2f;
        t.fmDecay = 0.25f;
        return render(t);
      case Inst::Pad:
        t.wave = Wave::Triangle;
        t.env = {0.35f, 0.5f, 0.8f, 0.6f};
        t.detune = 7;  // two voices beating slowly: movement without a vibrato's cost
        return render(t);
      case Inst::Bass: {
        t.env = {0.004f, 0.25f, 0.5f, 0.06f};
        std::vector<float> out = render(t);
        Tone h = t;  // a second harmonic so small speakers still carry the line
        h.freq *= 2;
        h.amp = 0.35f;
        h.env = {0.004f, 0.12f, 0.0f, 0.06f};
        const std::vector<float> o2 = render(h);
        for (std::size_t i = 0; i < out.size() && i < o2.size(); ++i) out[i] += o2[i];
        return out;
      }
      case Inst::Lead:
        t.wave = Wave::Square;
        t.harmonics = 5;
        t.env = {0.006f, 0.15f, 0.35f, 0.08f};
        t.vibratoHz = 5.5f;
        t.vibratoCents = 6;
        return render(t);
      case Inst::Kick: {
        Tone k;
        k.freq = 120;
        k.freqEnd = 48;
        k.seconds = 0.09f;
        k.env = {0.001f, 0.12f, 0.0f, 0.1f};
        return render(k);
      }
      case Inst::Snare: {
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
      case Inst::Hat: {
        Noise n;
        n.seconds = 0.02f;
        n.highpassHz = 6000;
        n.env = {0.0005f, 0.018f, 0.0f, 0.02f};
        n.seed = 33;
        return render(n);
      }
    }
    return {};
  }

  float beat_;
  Buffer buffer_;
  std::map<std::tuple<Inst, int, int>, std::vector<float>> cache_;
};

struct Chord {
  int bass;
  int tones[4];  // tones[3] < 0: a triad
};

struct MelodyNote {
  int bar;
  float beat, length;
  int midi;
};

}  // namespace

namespace {
std::vector<float> renderLobby() {
  constexpr int kBars = kLobbyBars;
  const Chord C{36, {60, 64, 67, 71}}, Am{45, {57, 60, 64, 67}}, F{41, {57, 60, 65, 64}}, G{43, {55, 59, 62, 65}},
      Dm{38, {57, 62, 65, 60}}, Em{40, {55, 59, 64, 62}};
  const Chord prog[kBars] = {C, Am, F, G, C, Am, Dm, G, F, Em, Dm, G};
  const MelodyNote melody[] = {
      {4, 0, 1.5f, 76},  {4, 1.5f, 0.5f, 74}, {4, 2, 2, 72},   {5, 0, 1, 72},     {5, 1, 1, 76},      {5, 2, 2, 79},
      {6, 0, 1.5f, 77},  {6, 1.5f, 0.5f, 76}, {6, 2, 2, 74},   {7, 0, 1, 71},     {7, 1, 1, 74},      {7, 2, 2, 79},
      {8, 0, 1.5f, 81},  {8, 1.5f, 0.5f, 79}, {8, 2, 2, 77},   {9, 0, 1, 76},     {9, 1, 1, 79},      {9, 2, 2, 83},
      {10, 0, 1, 81},    {10, 1, 1, 77},      {10, 2, 2, 74},  {11, 0, 1, 74},    {11, 1, 1, 71},     {11, 2, 1, 67},
      {11, 3, 1, 71},
  };
  Sequencer s(kLobbyBpm, kBars);
  const int arp[8] = {0, 1, 2, 1, 3, 2, 1, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = prog[bar];
    const float b0 = bar * 4.0f;
    for (int i = 0; i < 4; ++i) s.note(Inst::Pad, c.tones[i], b0, 4, 0.10f);
    s.note(Inst::Bass, c.bass, b0, 1.5f, 0.35f);
    s.note(Inst::Bass, c.bass + 7, b0 + 2.5f, 1.0f, 0.25f);
    s.note(Inst::Bass, c.bass, b0 + 3.5f, 0.5f, 0.2f);
    for (int e = 0; e < 8; ++e) s.note(Inst::Keys, c.tones[arp[e]] + 12, b0 + 0.5f * e, 0.5f, e % 2 ? 0.09f : 0.13f);
    s.hit(Inst::Kick, b0, 0.45f);
    s.hit(Inst::Kick, b0 + 2.5f, 0.3f);
    s.hit(Inst::Snare, b0 + 1, 0.1f);
    s.hit(Inst::Snare, b0 + 3, 0.12f);
    for (int e = 0; e < 8; ++e) s.hit(Inst::Hat, b0 + 0.5f * e, e % 2 ? 0.12f : 0.06f);
  }
  for (const MelodyNote& m : melody) s.note(Inst::Keys, m.midi, m.bar * 4.0f + m.beat, m.length, 0.3f);
  return s.take();
}

std::vector<float> renderCourt() {
  constexpr int kBars = kCourtBars;
  const Chord Am{45, {57, 60, 64, -1}}, F{41, {57, 60, 65, -1}}, C{48, {55, 60, 64, -1}}, G{43, {55, 59, 62, -1}};
  const Chord prog[4] = {Am, F, C, G};
  // Riff notes per chord (A minor pentatonic around the chord).
  const int riff[4][4] = {{69, 72, 76, 74}, {69, 72, 77, 76}, {67, 72, 76, 74}, {67, 71, 74, 72}};
  const float riffBeat[7] = {0, 0.5f, 1, 2, 2.5f, 3, 3.5f};
  const int riffNote[7] = {0, 1, 2, 1, 2, 3, 2};
  Sequencer s(kCourtBpm, kBars);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = prog[bar % 4];
    const float b0 = bar * 4.0f;
    // Drums: four on the floor, backbeat, off-beat hats; sixteenth hats in the last section.
    for (int q = 0; q < 4; ++q) s.hit(Inst::Kick, b0 + q, 0.55f);
    s.hit(Inst::Snare, b0 + 1, 0.3f);
    s.hit(Inst::Snare, b0 + 3, 0.3f);
    for (int e = 0; e < 8; ++e) s.hit(Inst::Hat, b0 + 0.5f * e, e % 2 ? 0.2f : 0.08f);
    if (bar >= 12)
      for (int e = 0; e < 8; ++e) s.hit(Inst::Hat, b0 + 0.25f + 0.5f * e, 0.06f);
    // Bass: driving eighths with an octave jump.
    for (int e = 0; e < 8; ++e) s.note(Inst::Bass, c.bass + (e == 3 || e == 7 ? 12 : 0), b0 + 0.5f * e, 0.5f, 0.3f);
    // Chord stabs, syncopated.
    for (float at : {0.0f, 1.5f, 2.5f})
      for (int i = 0; i < 3; ++i) s.note(Inst::Keys, c.tones[i] + 12, b0 + at, 0.5f, 0.07f);
    for (int i = 0; i < 3; ++i) s.note(Inst::Pad, c.tones[i], b0, 4, 0.06f);
    if (bar >= 4) {
      const int octave = bar >= 8 && bar < 12 ? 12 : 0;
      for (int k = 0; k < 7; ++k) s.note(Inst::Lead, riff[bar % 4][riffNote[k]] + octave, b0 + riffBeat[k], 0.5f, 0.09f);
    }
  }
  return s.take();
}
}  // namespace

AudioClipPtr lobbyTheme(const std::string& name) {
  return AudioClip::deferred(name, kRate, Sequencer::frames(kLobbyBpm, kLobbyBars), renderLobby, 0.7f);
}

AudioClipPtr courtTheme(const std::string& name) {
  return AudioClip::deferred(name, kRate, Sequencer::frames(kCourtBpm, kCourtBars), renderCourt, 0.7f);
}

}  // namespace eng::synth
