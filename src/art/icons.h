#pragma once
// The game's pictograms and its emblem, drawn by the engine's sprites (eng::art::icon, logo):
// the pictures of the menus, the HUD and the shop, each by a name in Icon.
#include <glm/glm.hpp>

#include "engine/art/pictogram.h"
#include "engine/art/sprites.h"
#include "engine/render/image.h"

namespace GameArt {

enum class Icon {
  Coin,
  Trophy,
  Gear,
  MusicNote,
  SpeakerOn,
  SpeakerOff,
  Plus,
  Close,
  Pause,
  Play,
  BackArrow,
  Check,
  Lock,
  Star,
  Lightning,
  Shield,
  Shuttlecock,
  Racket,
  Chest,
  Calendar,
  Shirt,
  Person,
  Stopwatch,
  Dumbbell,
  ArrowLeft,
  ArrowRight,
  Tasks,
  Shop,
  Video,
  Heart,
  SkillSpeed,
  SkillWeightBall,
  SkillDecoys,
  SkillDrop,
  SkillStaminaSaving,
  SkillSlowing,
  Count
};
inline constexpr int kIconCount = static_cast<int>(Icon::Count);
const char* iconName(Icon icon);
const eng::art::Pictogram& pictogram(Icon icon);

// The sprite style of an icon, to set its one-colour and shadow options before drawing it.
inline eng::art::IconStyle iconStyle(Icon i, int size = 96) { return {.picture = &pictogram(i), .size = size}; }
inline eng::ImagePtr icon(Icon i, int size = 96) { return eng::art::icon(iconStyle(i, size)); }
// In one colour (the tint), details cut out.
inline eng::ImagePtr monoIcon(Icon i, int size, glm::vec4 tint = glm::vec4(1), bool shadow = true) {
  return eng::art::icon({.picture = &pictogram(i), .size = size, .mono = true, .tint = tint, .shadow = shadow});
}

// The emblem: crossed rackets and a shuttlecock in a round badge, leaving the title to the UI; a
// blue badge with three stars for English, a red one with five for Chinese.
enum class LogoVariant { English, Chinese };
const eng::art::Pictogram& emblem(LogoVariant variant);
inline eng::ImagePtr logo(LogoVariant v, int size = 256) {
  return eng::art::logo({.emblem = &emblem(v), .size = size});
}

}  // namespace GameArt
