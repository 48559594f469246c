/*
 * Writes two tunes as tables of chords and notes and plays them into a sequencer, bar by bar.
 * Positions are in beats from the start of the tune, with four beats to a bar, so a bar begins at
 * beat bar * 4. The public functions pass a render function and a length in frames to a deferred
 * clip. Tempo and bar count are shared constants because the sequencer and that length must agree.
 */
#include "art/themes.h"

#include <vector>

#include "engine/audio/synth_music.h"

namespace GameArt {

namespace {
using eng::synth::Sequencer;
using Inst = eng::synth::Instrument;

constexpr float kLobbyBpm = 100;
constexpr int kLobbyBars = 12;
constexpr float kCourtBpm = 128;
constexpr int kCourtBars = 16;

// Pitches are MIDI note numbers, where 12 is an octave. In the four-note chords the last tone is
// the seventh, whatever its height: F holds 64 (E) after 65.
struct Chord {
  int bass;
  int tones[4];  // tones[3] < 0: a triad
};

struct MelodyNote {
  int bar;
  float beat, length;
  int midi;
};

std::vector<float> renderLobby() {
  constexpr int kBars = kLobbyBars;
  const Chord C{36, {60, 64, 67, 71}}, Am{45, {57, 60, 64, 67}}, F{41, {57, 60, 65, 64}}, G{43, {55, 59, 62, 65}},
      Dm{38, {57, 62, 65, 60}}, Em{40, {55, 59, 64, 62}};
  // Ends on G, which leads back to the opening C when the track loops.
  const Chord prog[kBars] = {C, Am, F, G, C, Am, Dm, G, F, Em, Dm, G};
  // The tune enters at bar 4, after four bars of accompaniment; its last note ends at beat 48,
  // exactly the end of bar 11.
  const MelodyNote melody[] = {
      {4, 0, 1.5f, 76}, {4, 1.5f, 0.5f, 74}, {4, 2, 2, 72},       {5, 0, 1, 72},       {5, 1, 1, 76},
      {5, 2, 2, 79},    {6, 0, 1.5f, 77},    {6, 1.5f, 0.5f, 76}, {6, 2, 2, 74},       {7, 0, 1, 71},
      {7, 1, 1, 74},    {7, 2, 2, 79},       {8, 0, 1.5f, 81},    {8, 1.5f, 0.5f, 79}, {8, 2, 2, 77},
      {9, 0, 1, 76},    {9, 1, 1, 79},       {9, 2, 2, 83},       {10, 0, 1, 81},      {10, 1, 1, 77},
      {10, 2, 2, 74},   {11, 0, 1, 74},      {11, 1, 1, 71},      {11, 2, 1, 67},      {11, 3, 1, 71},
  };
  Sequencer s(kLobbyBpm, kBars);
  // Indexes into the chord's tones, one per eighth note. Over C, an octave up, this plays 72, 76,
  // 79, 76, 83, 79, 76, 79.
  const int arp[8] = {0, 1, 2, 1, 3, 2, 1, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = prog[bar];
    const float b0 = bar * 4.0f;
    // All four tones are read without a check for a triad, so each lobby chord needs a real fourth
    // tone.
    for (int i = 0; i < 4; ++i) s.note(Inst::Pad, c.tones[i], b0, 4, 0.10f);
    s.note(Inst::Bass, c.bass, b0, 1.5f, 0.35f);
    // Seven semitones up is the fifth: 43 over the C bass of 36.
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
  // Four bars that repeat four times; the riff rows below must keep this chord order, as both are
  // indexed by bar % 4.
  const Chord prog[4] = {Am, F, C, G};
  // Riff notes per chord (A minor pentatonic around the chord).
  const int riff[4][4] = {{69, 72, 76, 74}, {69, 72, 77, 76}, {67, 72, 76, 74}, {67, 71, 74, 72}};
  // Start beats of the seven riff notes, paired with riffNote by index. Nothing starts at beat
  // 1.5, which leaves a gap in the run of eighths.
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
    // These hits fall halfway between the eighths, from 0.25 to 3.75 beats into the bar.
    if (bar >= 12)
      for (int e = 0; e < 8; ++e) s.hit(Inst::Hat, b0 + 0.25f + 0.5f * e, 0.06f);
    // Bass: driving eighths with an octave jump.
    for (int e = 0; e < 8; ++e) s.note(Inst::Bass, c.bass + (e == 3 || e == 7 ? 12 : 0), b0 + 0.5f * e, 0.5f, 0.3f);
    // Chord stabs, syncopated.
    for (float at : {0.0f, 1.5f, 2.5f})
      for (int i = 0; i < 3; ++i) s.note(Inst::Keys, c.tones[i] + 12, b0 + at, 0.5f, 0.07f);
    for (int i = 0; i < 3; ++i) s.note(Inst::Pad, c.tones[i], b0, 4, 0.06f);
    if (bar >= 4) {
      // The lead rests for bars 0 to 3, plays as written in 4 to 7, an octave up in 8 to 11, and
      // as written again in 12 to 15.
      const int octave = bar >= 8 && bar < 12 ? 12 : 0;
      for (int k = 0; k < 7; ++k)
        s.note(Inst::Lead, riff[bar % 4][riffNote[k]] + octave, b0 + riffBeat[k], 0.5f, 0.09f);
    }
  }
  return s.take();
}
}  // namespace

eng::AudioClipPtr lobbyTheme(const std::string& name) {
  return eng::AudioClip::deferred(name, eng::synth::kRate, Sequencer::frames(kLobbyBpm, kLobbyBars), renderLobby, 0.7f);
}

eng::AudioClipPtr courtTheme(const std::string& name) {
  return eng::AudioClip::deferred(name, eng::synth::kRate, Sequencer::frames(kCourtBpm, kCourtBars), renderCourt, 0.7f);
}

}  // namespace GameArt
