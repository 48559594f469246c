/*
 * Builds two hit sounds by layering short synthesised pieces. Each function hands the engine's
 * effect helper a callback that renders noise bursts and tones one by one and adds them to a
 * shared buffer at a start time and level. The layers overlap within the first hundredths of a
 * second, so the ear takes them as one hit.
 */
#include "art/match_sounds.h"

#include "engine/audio/synth.h"
#include "engine/audio/synth_effects.h"

namespace GameArt {

namespace {
using eng::synth::Buffer;
using eng::synth::Noise;
using eng::synth::render;
using eng::synth::Tone;
}  // namespace

eng::AudioClipPtr racketHit(const std::string& name, int variant) {
  const float body = variant == 0 ? 190.0f : 215.0f;
  const float ping = variant == 0 ? 1320.0f : 1180.0f;
  return eng::synth::effect(name, 0.22f, 0.75f, [=](Buffer& b) {
    Noise tap;  // the cork meeting the strings
    tap.seconds = 0.01f;
    tap.lowpassHz = 2500;
    tap.env = {0.0005f, 0.006f, 0.0f, 0.004f};
    // The seed follows the variant, so the noise differs as well as the pitch: variant 0 gets 3,
    // variant 1 gets 4.
    tap.seed = 3u + static_cast<uint32_t>(variant);
    b.add(render(tap), 0, 0.9f);
    Tone thock;
    thock.freq = body;
    // The pitch falls to 65% as it sounds, from 190 to 123.5 Hz for variant 0.
    thock.freqEnd = body * 0.65f;
    thock.seconds = 0.05f;
    thock.env = {0.001f, 0.03f, 0.0f, 0.02f};
    b.add(render(thock), 0, 0.9f);
    Tone str;
    str.freq = ping;
    str.seconds = 0.15f;
    str.env = {0.001f, 0.05f, 0.0f, 0.03f};
    // A ratio just off 2 leaves the overtones slightly out of tune with the note.
    str.fmRatio = 2.01f;
    str.fmIndex = 0.8f;
    str.fmDecay = 0.03f;
    b.add(render(str), 0.002f, 0.3f);
  });
}

eng::AudioClipPtr smash(const std::string& name) {
  return eng::synth::effect(name, 0.38f, 0.9f, [=](Buffer& b) {
    Noise crack;
    crack.seconds = 0.012f;
    crack.highpassHz = 900;
    crack.env = {0.0003f, 0.006f, 0.0f, 0.004f};
    crack.seed = 5;
    b.add(render(crack), 0, 1.0f);
    Tone punch;
    punch.freq = 240;
    punch.freqEnd = 110;
    punch.seconds = 0.07f;
    punch.env = {0.0008f, 0.05f, 0.0f, 0.03f};
    b.add(render(punch), 0, 1.0f);
    Tone str;
    str.freq = 1620;
    str.seconds = 0.2f;
    str.env = {0.0008f, 0.07f, 0.0f, 0.04f};
    str.fmRatio = 2.02f;
    str.fmIndex = 1.4f;
    str.fmDecay = 0.04f;
    b.add(render(str), 0.001f, 0.4f);
    Noise air;  // the shuttlecock tearing away
    air.seconds = 0.22f;
    air.amp = 0.35f;
    air.lowpassHz = 4000;
    // The lowpass closes from 4000 to 900 Hz, so the hiss dulls as it goes.
    air.lowpassEndHz = 900;
    air.highpassHz = 400;
    air.env = {0.01f, 0.1f, 0.0f, 0.08f};
    air.seed = 9;
    b.add(render(air), 0.01f);
  });
}

}  // namespace GameArt
