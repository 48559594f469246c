#pragma once
// Short synthesised effects, each rendered once per call (callers keep the clips). Mono at
// synth::kRate, peaks below full scale.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace eng::synth {

AudioClipPtr click(const std::string& name);           // a soft UI tick
AudioClipPtr coin(const std::string& name);            // two bright notes, a counter paying out
AudioClipPtr pop(const std::string& name);             // a bubble pop
AudioClipPtr descendingPair(const std::string& name);  // two falling notes: a point or match lost
AudioClipPtr whoosh(const std::string& name);          // air sweeping past
AudioClipPtr bell(const std::string& name);            // a single soft bell
AudioClipPtr sparkle(const std::string& name);         // a box opening: a quick rising arpeggio with shimmer
AudioClipPtr fanfare(const std::string& name);         // a short brass flourish ending on a major chord
AudioClipPtr risingChime(const std::string& name);     // three rising bell notes: a point won

// A deferred clip of `seconds`, drawn by `draw` (void(Buffer&)) into a buffer of that length when
// first needed, normalised to `peak`: how every effect here is made, and how a game makes its own.
template <typename Draw>
AudioClipPtr effect(const std::string& name, float seconds, float peak, Draw draw) {
  return AudioClip::deferred(
      name, kRate, Buffer::framesFor(seconds),
      [seconds, draw] {
        Buffer b(seconds);
        draw(b);
        return std::move(b.data());
      },
      peak);
}

}  // namespace eng::synth
