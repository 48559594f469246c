#pragma once
// The game's two looping music tracks, played by the engine's synthesised instruments (see
// engine/audio/synth_music.h). Each loops without a seam. Mono at synth::kRate.
#include <string>

#include "engine/audio/audio_clip.h"

namespace GameArt {

// The menus: relaxed and warm, 100 beats a minute in C major, 12 bars (28.8 s).
eng::AudioClipPtr lobbyTheme(const std::string& name);
// The match: driving, 128 beats a minute in A minor, 16 bars (30 s).
eng::AudioClipPtr courtTheme(const std::string& name);

}  // namespace GameArt
