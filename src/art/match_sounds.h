#pragma once
// The match's own sound effects, synthesised from the engine's pieces (engine/audio/synth.h):
// each rendered once per call (callers keep the clips), mono at synth::kRate, peaks below full
// scale.
#include <string>

#include "engine/audio/audio_clip.h"

namespace GameArt {

// A racket meeting a shuttlecock: a soft body "thock" with a string ping; variants differ in pitch.
eng::AudioClipPtr racketHit(const std::string& name, int variant);
eng::AudioClipPtr smash(const std::string& name);  // a harder, brighter hit with an air tail

}  // namespace GameArt
