/*
 * Builds each effect as a deferred clip: the functions return at once, and effect() runs the
 * lambda when the samples are first needed. A lambda sets up Tone and Noise values, render() turns
 * each into samples, and b.add() mixes them in at a start time in seconds. effect() then scales
 * the result to the peak it was given, so the amplitudes inside one lambda set a balance between
 * layers, not the final loudness. Starts plus lengths have to fit within the clip length passed to
 * effect().
 */
#include "engine/audio/synth_effects.h"

#include "engine/audio/synth.h"

namespace eng::synth {

namespace {
// Shared by bell(), sparkle() and risingChime(). The modulation gets half the decay of the note,
// so the metallic strike fades before the pitch does: a decay of 0.35 gives fmDecay 0.175.
Tone bellTone(float midi, float seconds, float amp, float decay) {
  Tone t;
  t.freq = midiToHz(midi);
  t.seconds = seconds;
  t.amp = amp;
  t.env = {0.002f, decay, 0.0f, 0.08f};
  t.fmRatio = 3.5f;  // inharmonic partials: a struck bell rather than an organ
  t.fmIndex = 1.6f;
  t.fmDecay = decay * 0.5f;
  return t;
}
}  // namespace

// All three layers start at 0 and fuse into one tick: a high falling tone, a 700 Hz body at half
// its default-free amplitude setting, and 6 ms of noise above 3 kHz for the contact.
AudioClipPtr click(const std::string& name) {
  return effect(name, 0.07f, 0.55f, [=](Buffer& b) {
    Tone tick;
    tick.freq = 1900;
    tick.freqEnd = 1500;
    tick.seconds = 0.05f;
    tick.env = {0.0005f, 0.012f, 0.0f, 0.01f};
    b.add(render(tick), 0);
    Tone body;
    body.freq = 700;
    body.seconds = 0.05f;
    body.amp = 0.5f;
    body.env = {0.001f, 0.018f, 0.0f, 0.01f};
    b.add(render(body), 0);
    Noise n;
    n.seconds = 0.006f;
    n.amp = 0.35f;
    n.highpassHz = 3000;
    n.env = {0.0005f, 0.003f, 0.0f, 0.002f};
    b.add(render(n), 0);
  });
}

AudioClipPtr coin(const std::string& name) {
  return effect(name, 0.42f, 0.5f, [=](Buffer& b) {
    Tone a;
    a.wave = Wave::Square;
    a.harmonics = 5;
    a.freq = midiToHz(83);  // B5
    a.seconds = 0.07f;
    a.amp = 0.6f;
    a.env = {0.002f, 0.1f, 0.8f, 0.01f};
    b.add(render(a), 0);
    // The copy keeps the square wave, harmonics and amplitude, so both notes sound like one
    // instrument. It starts at 0.07 s, just as the first note's length runs out, and 0.07 + 0.3 =
    // 0.37 s fits in the 0.42 s clip.
    Tone e = a;
    e.freq = midiToHz(88);  // E6
    e.seconds = 0.3f;
    e.env = {0.002f, 0.12f, 0.0f, 0.04f};
    b.add(render(e), 0.07f);
  });
}

AudioClipPtr pop(const std::string& name) {
  return effect(name, 0.12f, 0.6f, [=](Buffer& b) {
    Tone t;
    t.freq = 380;
    // The pitch rises by a factor of 2.5, over an octave, within 60 ms; that fast upward glide
    // makes the pop.
    t.freqEnd = 950;
    t.seconds = 0.06f;
    t.env = {0.002f, 0.03f, 0.0f, 0.03f};
    b.add(render(t), 0);
  });
}

AudioClipPtr descendingPair(const std::string& name) {
  return effect(name, 0.8f, 0.6f, [=](Buffer& b) {
    Tone t;
    t.wave = Wave::Triangle;
    t.seconds = 0.2f;
    t.env = {0.01f, 0.15f, 0.5f, 0.08f};
    t.vibratoHz = 5.5f;
    t.vibratoCents = 12;
    t.freq = midiToHz(69);  // A4
    b.add(render(t), 0);
    // The same Tone is reused, so freqEnd must be set after the first render or the A would glide
    // too. The sag is 0.4 of a semitone, and the note starts 0.02 s after the first one's 0.2 s.
    t.freq = midiToHz(65);  // F4, sagging a little as it fades: let down, not harsh
    t.freqEnd = midiToHz(64.6f);
    t.seconds = 0.42f;
    t.env = {0.01f, 0.3f, 0.4f, 0.15f};
    b.add(render(t), 0.22f);
  });
}

AudioClipPtr whoosh(const std::string& name) {
  return effect(name, 0.4f, 0.55f, [=](Buffer& b) {
    Noise n;
    n.seconds = 0.3f;
    n.env = {0.12f, 0.2f, 0.6f, 0.08f};
    n.lowpassHz = 500;
    // The low-pass opens from 500 to 3500 Hz while the noise sounds, which gives the sense of
    // movement; the high-pass keeps rumble out.
    n.lowpassEndHz = 3500;
    n.highpassHz = 200;
    n.seed = 7;
    b.add(render(n), 0);
  });
}

AudioClipPtr bell(const std::string& name) {
  return effect(name, 0.9f, 0.55f, [=](Buffer& b) {
    b.add(render(bellTone(81, 0.8f, 1.0f, 0.35f)), 0);  // A5
  });
}

AudioClipPtr sparkle(const std::string& name) {
  return effect(name, 1.2f, 0.65f, [=](Buffer& b) {
    const float notes[] = {72, 76, 79, 84, 88};  // C E G C E, rising
    // Notes start 55 ms apart and overlap. Decay grows from 0.25 to 0.45, so the top note rings
    // longest; it starts at 0.22 s and its 0.6 s end at 0.82 s, inside the 1.2 s clip.
    for (int i = 0; i < 5; ++i) b.add(render(bellTone(notes[i], 0.6f, 0.8f, 0.25f + 0.05f * i)), 0.055f * i);
    Noise shimmer;
    shimmer.seconds = 0.7f;
    shimmer.amp = 0.12f;
    shimmer.highpassHz = 6000;
    shimmer.env = {0.05f, 0.25f, 0.0f, 0.2f};
    shimmer.seed = 11;
    b.add(render(shimmer), 0.1f);
  });
}

AudioClipPtr fanfare(const std::string& name) {
  return effect(name, 1.9f, 0.8f, [=](Buffer& b) {
    auto brass = [](float midi, float seconds, float amp) {
      Tone t;
      t.wave = Wave::Saw;
      t.harmonics = 7;
      t.freq = midiToHz(midi);
      t.seconds = seconds;
      t.amp = amp;
      t.env = {0.03f, 0.12f, 0.7f, 0.12f};
      t.detune = 6;
      t.vibratoHz = 5;
      t.vibratoCents = 8;
      return render(t);
    };
    // Pickup triplet G C E, a held G, then the C major chord.
    b.add(brass(67, 0.1f, 0.7f), 0.0f);
    b.add(brass(72, 0.1f, 0.7f), 0.12f);
    b.add(brass(76, 0.1f, 0.7f), 0.24f);
    b.add(brass(79, 0.3f, 0.8f), 0.36f);
    // Five voices sound together, so each gets 0.4 against 0.7 to 0.8 for the single notes. The
    // chord runs from 0.72 to 1.67 s, and the drum below lands on the same beat.
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f, 76.0f}) b.add(brass(m, 0.95f, 0.4f), 0.72f);
    Tone timp;
    timp.freq = 98;
    timp.freqEnd = 80;
    timp.seconds = 0.3f;
    timp.env = {0.003f, 0.25f, 0.0f, 0.1f};
    b.add(render(timp), 0.72f, 0.6f);
  });
}

AudioClipPtr risingChime(const std::string& name) {
  return effect(name, 0.9f, 0.65f, [=](Buffer& b) {
    const float notes[] = {72, 76, 79};  // C5 E5 G5
    // Starts are 0, 0.08 and 0.16 s, with decays 0.22, 0.30 and 0.38, so the last note lingers.
    for (int i = 0; i < 3; ++i) b.add(render(bellTone(notes[i], 0.5f, 1.0f, 0.22f + 0.08f * i)), 0.08f * i);
  });
}

}  // namespace eng::synth
