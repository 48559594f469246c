/*
 * Turns sizes, colours and finishes into style records for the engine's panels, circles and bars.
 * Most functions only fill in a record and leave the drawing to whoever uses it; button colours
 * pass through one gradient chooser, so buttons, the glossy ribbon and switch tracks stay in step.
 * The exceptions are the text styling, which writes to the given text, and the glow, which paints
 * its own pixels and keeps the pictures in a locked cache.
 */
#include "art/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/art/sprites.h"

namespace UiKit {

namespace {
using eng::art::BarStyle;
using eng::art::CircleStyle;
using eng::art::PanelStyle;

// Moves the colour towards white by t, from 0 (unchanged) to 1 (white), and keeps its alpha.
glm::vec4 lighter(glm::vec4 c, float t) { return {glm::mix(glm::vec3(c), glm::vec3(1), t), c.a}; }
glm::vec4 darker(glm::vec4 c, float t) { return {glm::vec3(c) * (1 - t), c.a}; }

// The satin finish's one tone per colour.
glm::vec4 satinTone(ButtonColor c) {
  switch (c) {
    case ButtonColor::Blue:
      return Palette::playerBlue;
    case ButtonColor::Green:
      return {0.22f, 0.74f, 0.42f, 1};
    case ButtonColor::Gold:
      return {0.98f, 0.70f, 0.18f, 1};
    case ButtonColor::Red:
      return Palette::computerRed;
    case ButtonColor::Grey:
      return {0.55f, 0.57f, 0.66f, 1};
  }
  // Reached only by a value outside the enumerators.
  return Palette::playerBlue;
}

// Gradients stretched across the screen need no more than a few pixels across.
constexpr int kGradientWidth = 4;
}  // namespace

void applyStyle(eng::ui::Text& text, const TextStyle& style) {
  text.fontSize = style.size;
  text.color = style.color;
  text.alignment = style.alignment;
  // Only bold is ever set here; with a plain style the text keeps the font style it already has.
  if (style.bold) text.fontStyle = eng::ui::FontStyle::Bold;
}

// ---------------------------------------------------------------- buttons, cards, ribbons

Gradient shaded(glm::vec4 color, float lighten, float darken) {
  return {lighter(color, lighten), darker(color, darken)};
}

Gradient buttonGradient(ButtonColor color, Finish finish) {
  // Satin derives both ends from one tone. Grey's red part of 0.55 becomes 0.604 at the top (12%
  // of the way to white) and 0.451 at the bottom (18% darker). Glossy uses the hand-picked pairs
  // below.
  if (finish == Finish::Satin) return shaded(satinTone(color), 0.12f, 0.18f);
  switch (color) {
    case ButtonColor::Blue:
      return {rgb(0x6EC1FF), rgb(0x2F6FE0)};
    case ButtonColor::Green:
      return {rgb(0x7BE08E), rgb(0x2FA356)};
    case ButtonColor::Gold:
      return {rgb(0xFFD04A), rgb(0xF09A1A)};
    case ButtonColor::Red:
      return {rgb(0xFF8A7A), rgb(0xE0443C)};
    case ButtonColor::Grey:
      return {rgb(0xC9CFDD), rgb(0x8C93A8)};
  }
  return {rgb(0xFFFFFF), rgb(0xCCCCCC)};
}

// The corner radius scales with the height, so buttons of different sizes keep the same look: 100
// pixels high gives a radius of 32. The finish changes the gradient, outline, gloss and shadow,
// but not the shape.
PanelStyle buttonStyle(ButtonColor color, glm::ivec2 size, Finish finish) {
  const Gradient g = buttonGradient(color, finish);
  const bool glossy = finish == Finish::Glossy;
  return {.width = size.x,
          .height = size.y,
          .radius = static_cast<float>(size.y) * 0.32f,
          .fill = g.top,
          .fill2 = g.bottom,
          .outline = Palette::ink,
          .outlineWidth = glossy ? 3.0f : 4.0f,
          .gloss = glossy ? 1.0f : 0.4f,
          .shadow = {{0, 0, 0, glossy ? 0.4f : 0.35f}, {0, 4}, glossy ? 3.0f : 4.0f}};
}

CircleStyle roundButtonStyle(ButtonColor color, int size, Finish finish) {
  const Gradient g = buttonGradient(color, finish);
  const bool glossy = finish == Finish::Glossy;
  return {.size = size,
          .fill = g.top,
          .fill2 = g.bottom,
          .outline = Palette::ink,
          .outlineWidth = glossy ? 3.0f : 4.0f,
          .shadow = {{0, 0, 0, 0.35f}, {0, 3}, 3}};
}

// The size changes only the width and height; the corner radius is fixed per finish, so large and
// small cards have equal corners.
PanelStyle cardStyle(glm::ivec2 size, Finish finish) {
  if (finish == Finish::Glossy)
    return {.width = size.x,
            .height = size.y,
            .radius = 30,
            .fill = rgb(0xFFFFFF),
            .fill2 = rgb(0xE3E8F2),
            .outline = Palette::ink,
            .outlineWidth = 4,
            .shadow = {{0, 0, 0, 0.35f}, {0, 6}, 6}};
  return {.width = size.x,
          .height = size.y,
          .radius = 28,
          .fill = Palette::white,
          .fill2 = {0.90f, 0.92f, 0.97f, 1},
          .outline = Palette::ink,
          .outlineWidth = 4,
          .shadow = {{0, 0, 0, 0.35f}, {0, 6}, 10}};
}

PanelStyle glossyRibbonStyle(glm::ivec2 size) {
  const Gradient g = buttonGradient(ButtonColor::Blue, Finish::Glossy);
  return {.width = size.x,
          .height = size.y,
          .radius = 24,
          .fill = g.top,
          .fill2 = g.bottom,
          .outline = Palette::ink,
          .outlineWidth = 4,
          .gloss = 0.8f,
          .shadow = {{0, 0, 0, 0.3f}, {0, 4}, 3}};
}

// Takes a free colour instead of a ButtonColor and shades it 15% each way. The colour's alpha
// carries over to both ends, so a translucent colour gives a translucent ribbon.
PanelStyle satinRibbonStyle(glm::ivec2 size, glm::vec4 color) {
  const Gradient g = shaded(color, 0.15f, 0.15f);
  return {.width = size.x,
          .height = size.y,
          .radius = static_cast<float>(size.y) * 0.3f,
          .fill = g.top,
          .fill2 = g.bottom,
          .outline = Palette::ink,
          .outlineWidth = 4,
          .gloss = 0.35f,
          .shadow = {{0, 0, 0, 0.3f}, {0, 4}, 5}};
}

// ---------------------------------------------------------------- the menu's plates and controls

PanelStyle backdropStyle(int height) {
  // The gradient runs from top to bottom only, so the narrow picture can be stretched sideways
  // without visible change. The zero radius matters here, as rounded corners would be stretched
  // too.
  return {.width = kGradientWidth, .height = height, .radius = 0, .fill = rgb(0x4A63C8), .fill2 = Palette::night};
}

PanelStyle topStripStyle(int height) {
  // Both ends have the same colour and only the alpha falls, so the strip fades out without
  // shifting its tint.
  return {.width = kGradientWidth,
          .height = height,
          .radius = 0,
          .fill = eng::art::withAlpha(Palette::night, 0.78f),
          .fill2 = eng::art::withAlpha(Palette::night, 0.0f)};
}

PanelStyle counterPlateStyle(glm::ivec2 size) {
  // A radius of half the height makes the ends full semicircles: 24 for a plate 48 high.
  return {.width = size.x,
          .height = size.y,
          .radius = static_cast<float>(size.y) * 0.5f,
          .fill = eng::art::withAlpha(Palette::ink, 0.88f),
          .fill2 = eng::art::withAlpha(Palette::night, 0.88f),
          .outline = rgb(0xFFFFFF, 0.22f),
          .outlineWidth = 2};
}

PanelStyle fieldPlateStyle(glm::ivec2 size) {
  return {.width = size.x,
          .height = size.y,
          .radius = 18,
          .fill = rgb(0xEEF2F9),
          .fill2 = rgb(0xFFFFFF),
          .outline = Palette::ink,
          .outlineWidth = 3};
}

PanelStyle noticePlateStyle(glm::ivec2 size) {
  return {.width = size.x,
          .height = size.y,
          .radius = 16,
          .fill = eng::art::withAlpha(Palette::ink, 0.92f),
          .fill2 = eng::art::withAlpha(Palette::night, 0.92f),
          .outline = eng::art::withAlpha(Palette::refusal, 0.9f),
          .outlineWidth = 3};
}

PanelStyle switchTrackStyle(bool on, glm::ivec2 size) {
  // The glossy green or grey turned upside down: a track reads as sunk in, a button as raised.
  const Gradient g = buttonGradient(on ? ButtonColor::Green : ButtonColor::Grey, Finish::Glossy);
  // The bottom colour goes into the top fill and the reverse; swapping them back would make the
  // track look like a button.
  return {.width = size.x,
          .height = size.y,
          .radius = static_cast<float>(size.y) * 0.5f,
          .fill = g.bottom,
          .fill2 = g.top,
          .outline = Palette::ink,
          .outlineWidth = 3};
}

CircleStyle switchKnobStyle(int size) {
  return {.size = size,
          .fill = rgb(0xFFFFFF),
          .fill2 = rgb(0xDDE3EE),
          .outline = Palette::ink,
          .outlineWidth = 3,
          .shadow = {{0, 0, 0, 0.3f}, {0, 2}, 2}};
}

// The empty half of a progress bar: the fraction is 0, so only track and outline are drawn. Size
// and outline match the fill style's for the same size, so the two pictures line up when laid over
// each other.
BarStyle progressTrackStyle(glm::ivec2 size) {
  return {.width = size.x,
          .height = size.y,
          .fraction = 0,
          .track = eng::art::withAlpha(Palette::night, 0.85f),
          .outline = rgb(0xFFFFFF, 0.35f),
          .outlineWidth = 2};
}

// The full bar on a transparent track, so whatever lies underneath shows through. The fraction is
// fixed at 1; the current progress is not part of the picture.
BarStyle progressFillStyle(glm::ivec2 size) {
  return {.width = size.x,
          .height = size.y,
          .fraction = 1,
          .track = rgb(0x000000, 0.0f),
          .fill = rgb(0xFFD04A),
          .outline = rgb(0xFFFFFF, 0.35f),
          .outlineWidth = 2};
}

CircleStyle iconDiscStyle(int size) {
  return {.size = size, .fill = rgb(0xE6ECF7), .fill2 = rgb(0xCBD5E8), .outline = Palette::ink, .outlineWidth = 3};
}

// ---------------------------------------------------------------- flat shapes

eng::ImagePtr glow(int size, glm::vec4 color) {
  // Guards the cache and stays held while a new glow is painted, so two threads asking for the
  // same one cannot paint it twice; other callers wait meanwhile.
  static std::mutex lock;
  // Entries are never removed, and callers with an equal key share one picture rather than getting
  // copies.
  static std::map<std::tuple<int, float, float, float, float>, eng::ImagePtr> cache;
  // The colour is compared exactly, so a colour or alpha animated through many values would add a
  // picture for each one.
  const auto key = std::make_tuple(size, color.r, color.g, color.b, color.a);
  std::lock_guard<std::mutex> hold(lock);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto img = std::make_shared<eng::Image>();
  img->width = img->height = size;
  // Four bytes per pixel; widening before the multiplication keeps large sizes from overflowing
  // int.
  img->rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measures from the pixel's centre, scaled so the picture's edge lies at 1. With size 64,
      // the first and last columns land at -0.984 and 0.984, which keeps the glow symmetrical.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      // Reaches 1 at the middle of each side and more in the corners, where the clamp below makes
      // the glow fully transparent.
      const float r = std::sqrt(dx * dx + dy * dy);
      // A white-hot core that runs into the colour and fades out softly at the rim.
      const float fall = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Pure white out to r = 0.08, half white at 0.28, and the plain colour from 0.48 outwards.
      const float core = std::clamp(1.2f - r / 0.4f, 0.0f, 1.0f);
      const glm::vec3 rgb = glm::mix(glm::vec3(color), glm::vec3(1), core);
      // The clamp on fall matters here, since a negative base with a fractional power gives NaN.
      // Halfway out, 0.5 becomes about 0.536, or 137 of 255 for an opaque colour.
      const float a = color.a * std::pow(fall, 0.9f);
      uint8_t* p =
          &img->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      // Rounds to the nearest byte. Colour parts should lie in 0 to 1, as nothing here clamps
      // them. The colour is not multiplied by alpha, so even the transparent corners keep the
      // tint.
      p[0] = static_cast<uint8_t>(std::lround(rgb.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(rgb.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(rgb.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  // Stores the picture and returns the same pointer, still under the lock.
  return cache[key] = std::move(img);
}

}  // namespace UiKit
