/*
 * Builds the music and effect tables on first use and returns the same two vectors from then on.
 */
#include "art/game_sounds.h"

#include "art/match_sounds.h"
#include "art/themes.h"
#include "engine/audio/synth_effects.h"

namespace GameArt {

const std::vector<eng::AudioClipPtr>& musicTracks() {
  static const std::vector<eng::AudioClipPtr> tracks = {lobbyTheme("bgm0_menu"), courtTheme("bgm1_match")};
  return tracks;
}

const std::vector<eng::AudioClipPtr>& soundEffectClips() {
  namespace s = eng::synth;
  // A clip's place in the list is its number, which its name repeats: sfx9_hit stands at index 9,
  // so inserting one in the middle renumbers the rest.
  static const std::vector<eng::AudioClipPtr> clips = {
      s::coin("sfx0_coin"),         s::click("sfx1_click"),   s::pop("sfx2_pop"),        s::descendingPair("sfx3_lost"),
      s::whoosh("sfx4_whoosh"),     s::bell("sfx5_bell"),     s::sparkle("sfx6_box"),    s::fanfare("sfx7_fanfare"),
      s::risingChime("sfx8_point"), racketHit("sfx9_hit", 0), racketHit("sfx10_hit", 1), smash("sfx11_smash"),
  };
  return clips;
}

}  // namespace GameArt
