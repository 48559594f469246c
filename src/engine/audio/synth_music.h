#pragma once
// The two looping music tracks, synthesised from simple instruments (bell keys, pad, plucked bass,
// lead, soft drums). Each track is a whole number of bars whose tails wrap into its start, so it
// loops without a seam. Mono at synth::kRate.
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng::synth {

// Relaxed and warm: 100 beats a minute in C major, 12 bars (28.8 s).
AudioClipPtr lobbyTheme(const std::string& name);
// Driving: 128 beats a minute in A minor, 16 bars (30 s).
AudioClipPtr courtTheme(const std::string& name);

}  // namespace eng::synth
