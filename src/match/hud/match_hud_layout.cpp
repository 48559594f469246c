/*
 * Draws the HUD's pictures in code from a size and a colour. Most functions fill in a panel or
 * circle style and hand it to the engine's art painter, which makes the image. Buttons and ribbons
 * first derive a lighter and a darker shade from one base colour, so a single colour sets the
 * whole look. The glow is the exception: it is computed pixel by pixel here and kept in a cache
 * that its callers share.
 */
#include "match/hud/match_hud_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/art/sprites.h"

namespace MatchHudLayout {

namespace {

// Moves each channel towards white by t and keeps alpha: 0.5 at t = 0.15 becomes 0.575, while
// darker() scales it down to 0.425.
glm::vec4 lighter(glm::vec4 c, float t) { return {glm::mix(glm::vec3(c), glm::vec3(1), t), c.a}; }
glm::vec4 darker(glm::vec4 c, float t) { return {glm::vec3(c) * (1 - t), c.a}; }

glm::vec4 buttonFill(ButtonColor c) {
  switch (c) {
    case ButtonColor::Blue: return Colors::playerBlue;
    case ButtonColor::Green: return {0.22f, 0.74f, 0.42f, 1};
    case ButtonColor::Gold: return {0.98f, 0.70f, 0.18f, 1};
    case ButtonColor::Red: return Colors::computerRed;
    case ButtonColor::Grey: return {0.55f, 0.57f, 0.66f, 1};
  }
  // Reached only by a value outside the enumerators, which then falls back to blue.
  return Colors::playerBlue;
}

// Both dialogCard() and cardBorder() start from this style, so the slice border is worked out from
// the same radius, outline and shadow as the picture it cuts.
eng::art::PanelStyle cardStyle(glm::ivec2 size) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = 28;
  s.fill = {1, 1, 1, 1};
  s.fill2 = {0.90f, 0.92f, 0.97f, 1};
  s.outline = Colors::ink;
  s.outlineWidth = 4;
  s.shadow = {{0, 0, 0, 0.35f}, {0, 6}, 10};
  return s;
}

}  // namespace

eng::ImagePtr dialogCard(glm::ivec2 size) { return eng::art::panel(cardStyle(size)); }
glm::vec4 cardBorder(glm::ivec2 size) { return eng::art::panelSliceBorder(cardStyle(size)); }

eng::ImagePtr ribbon(glm::ivec2 size, glm::vec4 color) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = static_cast<float>(size.y) * 0.3f;
  s.fill = lighter(color, 0.15f);
  s.fill2 = darker(color, 0.15f);
  s.outline = Colors::ink;
  s.outlineWidth = 4;
  s.gloss = 0.35f;
  s.shadow = {{0, 0, 0, 0.3f}, {0, 4}, 5};
  return eng::art::panel(s);
}

eng::ImagePtr button(ButtonColor color, glm::ivec2 size) {
  const glm::vec4 fill = buttonFill(color);
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  // The corner radius follows the height, so buttons of different sizes keep their shape: a height
  // of 76 gives about 24.3.
  s.radius = static_cast<float>(size.y) * 0.32f;
  s.fill = lighter(fill, 0.12f);
  s.fill2 = darker(fill, 0.18f);
  s.outline = Colors::ink;
  s.outlineWidth = 4;
  s.gloss = 0.4f;
  s.shadow = {{0, 0, 0, 0.35f}, {0, 4}, 4};
  return eng::art::panel(s);
}

eng::ImagePtr roundButton(ButtonColor color, int size) {
  const glm::vec4 fill = buttonFill(color);
  eng::art::CircleStyle s;
  s.size = size;
  s.fill = lighter(fill, 0.12f);
  s.fill2 = darker(fill, 0.18f);
  s.outline = Colors::ink;
  s.outlineWidth = 4;
  s.shadow = {{0, 0, 0, 0.35f}, {0, 3}, 3};
  return eng::art::circle(s);
}

eng::ImagePtr plate(glm::ivec2 size, glm::vec4 color, float radius) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = radius;
  s.fill = color;
  return eng::art::panel(s);
}

eng::ImagePtr disc(int size, glm::vec4 color) {
  eng::art::CircleStyle s;
  s.size = size;
  s.fill = color;
  return eng::art::circle(s);
}

eng::ImagePtr ring(int size, float width, glm::vec4 color) {
  eng::art::CircleStyle s;
  s.size = size;
  s.fill = color;
  s.ringWidth = width;
  return eng::art::circle(s);
}

// Equal size and colour return the same image object, so changing its pixels would show wherever
// it is used. Entries are never evicted.
eng::ImagePtr glow(int size, glm::vec4 color) {
  static std::mutex lock;
  static std::map<std::tuple<int, float, float, float, float>, eng::ImagePtr> cache;
  const auto key = std::make_tuple(size, color.r, color.g, color.b, color.a);
  // Held while drawing too, so two threads asking for the same glow cannot both render it.
  std::lock_guard<std::mutex> hold(lock);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto img = std::make_shared<eng::Image>();
  img->width = img->height = size;
  img->rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The half-pixel offset samples pixel centres, keeping the glow symmetric: at size 2 the
      // columns fall at -0.5 and 0.5.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // A white-hot core that runs into the colour and fades out softly at the rim.
      const float fall = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Pure white up to r = 0.08, then blending to the plain colour by r = 0.48.
      const float core = std::clamp(1.2f - r / 0.4f, 0.0f, 1.0f);
      const glm::vec3 rgb = glm::mix(glm::vec3(color), glm::vec3(1), core);
      // Corners have r above 1; the clamp on fall keeps pow() from getting a negative base, which
      // would yield NaN.
      const float a = color.a * std::pow(fall, 0.9f);
      uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      // Nothing clamps here, so colour channels must lie in 0 to 1; 1.2 would round to 306 and
      // wrap to 50.
      p[0] = static_cast<uint8_t>(std::lround(rgb.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(rgb.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(rgb.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return cache[key] = std::move(img);
}

}  // namespace MatchHudLayout
