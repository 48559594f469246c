#pragma once
// The game's sound tables, synthesised once for the process and handed to the audio players at
// start-up (the players themselves know no particular sound).
#include <vector>

#include "engine/audio/audio_clip.h"

namespace GameArt {

// The music: 0 the menu's lobby theme, 1 the match's court theme.
const std::vector<eng::AudioClipPtr>& musicTracks();
// The twelve numbered effects: 0 counter tick (coin), 1 button click, 2 pop, 3 point or match
// lost, 4 whoosh, 5 bell, 6 reward box opening, 7 match won (fanfare), 8 point won, 9 and 10
// ordinary strokes, 11 jump or smash stroke.
const std::vector<eng::AudioClipPtr>& soundEffectClips();

}  // namespace GameArt
