/*
 * Draws the menu's plates, buttons, switches and bars as images and applies text styles. Each
 * sprite function fills a style record with its size and colours and passes it to one of three
 * painters in eng::art: panel, circle or bar. Buttons and the switch track share one colour table,
 * and most outlined shapes share one rim colour, so a change to either shows across the set. The
 * functions keep no state and can be called in any order.
 */
#include "scenes/menu_layout.h"

#include "engine/art/canvas.h"
#include "engine/art/sprites.h"

namespace MenuLayout {
namespace {
using eng::art::rgb;

// Every sprite's shapes carry the same dark rim, so the screens read as one set.
const glm::vec4 kRim = rgb(0x2A2440);

// Callers normally put top in fill and bottom in fill2; switchTrack swaps them.
struct Gradient {
  glm::vec4 top, bottom;
};
Gradient buttonGradient(ButtonColor c) {
  switch (c) {
    case ButtonColor::Blue: return {rgb(0x6EC1FF), rgb(0x2F6FE0)};
    case ButtonColor::Green: return {rgb(0x7BE08E), rgb(0x2FA356)};
    case ButtonColor::Gold: return {rgb(0xFFD04A), rgb(0xF09A1A)};
    case ButtonColor::Red: return {rgb(0xFF8A7A), rgb(0xE0443C)};
    case ButtonColor::Grey: return {rgb(0xC9CFDD), rgb(0x8C93A8)};
  }
  // Reached only by a value outside the cases above: a plain white to light grey, so the function
  // returns a colour on every path.
  return {rgb(0xFFFFFF), rgb(0xCCCCCC)};
}
}  // namespace

// Gradients stretched across the screen need no more than a few pixels across.
constexpr int kGradientWidth = 4;

// Only the height carries detail, as the colour changes from top to bottom. The corners stay
// square because rounding would be smeared when the 4-pixel width is stretched.
eng::ImagePtr backdrop(int height) {
  eng::art::PanelStyle s;
  s.width = kGradientWidth;
  s.height = height;
  s.radius = 0;
  s.fill = rgb(0x4A63C8);
  s.fill2 = rgb(0x1E1B3C);
  return eng::art::panel(s);
}

eng::ImagePtr topStrip(int height) {
  eng::art::PanelStyle s;
  s.width = kGradientWidth;
  s.height = height;
  s.radius = 0;
  // Both ends use the same colour and only the alpha falls, from 0.78 to 0, so the strip fades out
  // without a visible lower edge or a shift in hue.
  s.fill = rgb(0x1E1B3C, 0.78f);
  s.fill2 = rgb(0x1E1B3C, 0.0f);
  return eng::art::panel(s);
}

eng::ImagePtr dialogCard(glm::ivec2 size) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = 30;
  s.fill = rgb(0xFFFFFF);
  s.fill2 = rgb(0xE3E8F2);
  s.outline = kRim;
  s.outlineWidth = 4;
  s.shadow = {{0, 0, 0, 0.35f}, {0, 6}, 6};
  return eng::art::panel(s);
}

eng::ImagePtr ribbon(glm::ivec2 size) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = 24;
  s.fill = rgb(0x6EC1FF);
  s.fill2 = rgb(0x2F6FE0);
  s.outline = kRim;
  s.outlineWidth = 4;
  s.gloss = 0.8f;
  s.shadow = {{0, 0, 0, 0.3f}, {0, 4}, 3};
  return eng::art::panel(s);
}

eng::ImagePtr button(ButtonColor color, glm::ivec2 size) {
  const Gradient g = buttonGradient(color);
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  // The radius follows the height, so buttons of different sizes keep the same corner shape: 80
  // high gives 25.6, 100 high gives 32.
  s.radius = static_cast<float>(size.y) * 0.32f;
  s.fill = g.top;
  s.fill2 = g.bottom;
  s.outline = kRim;
  s.outlineWidth = 3;
  s.gloss = 1;
  s.shadow = {{0, 0, 0, 0.4f}, {0, 4}, 3};
  return eng::art::panel(s);
}

eng::ImagePtr roundButton(ButtonColor color, int size) {
  // Takes its colours from the same table as button, so round and rectangular buttons of one
  // ButtonColor match.
  const Gradient g = buttonGradient(color);
  eng::art::CircleStyle s;
  s.size = size;
  s.fill = g.top;
  s.fill2 = g.bottom;
  s.outline = kRim;
  s.outlineWidth = 3;
  s.shadow = {{0, 0, 0, 0.35f}, {0, 3}, 3};
  return eng::art::circle(s);
}

eng::ImagePtr counterPlate(glm::ivec2 size) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  // Half the height makes each end a full semicircle: a plate 50 high gets a radius of 25.
  s.radius = static_cast<float>(size.y) * 0.5f;
  s.fill = rgb(0x2A2440, 0.88f);
  s.fill2 = rgb(0x1E1B3C, 0.88f);
  s.outline = rgb(0xFFFFFF, 0.22f);
  s.outlineWidth = 2;
  return eng::art::panel(s);
}

eng::ImagePtr noticePlate(glm::ivec2 size) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = 16;
  s.fill = rgb(0x2A2440, 0.92f);
  s.fill2 = rgb(0x1E1B3C, 0.92f);
  // Keeps the warning colour's red, green and blue but replaces its alpha with 0.9.
  s.outline = glm::vec4(glm::vec3(Colors::warning), 0.9f);
  s.outlineWidth = 3;
  return eng::art::panel(s);
}

eng::ImagePtr fieldPlate(glm::ivec2 size) {
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = 18;
  // Darker at the top than at the bottom, the reverse of dialogCard, so the field looks sunk into
  // the card.
  s.fill = rgb(0xEEF2F9);
  s.fill2 = rgb(0xFFFFFF);
  s.outline = kRim;
  s.outlineWidth = 3;
  return eng::art::panel(s);
}

eng::ImagePtr switchTrack(bool on, glm::ivec2 size) {
  const Gradient g = buttonGradient(on ? ButtonColor::Green : ButtonColor::Grey);
  eng::art::PanelStyle s;
  s.width = size.x;
  s.height = size.y;
  s.radius = static_cast<float>(size.y) * 0.5f;
  // The gradient is turned upside down compared with a button, which makes the track look
  // recessed. The track holds no knob; in the settings layout a 52-unit knob in a 60-unit track
  // leaves 4 above and below.
  s.fill = g.bottom;
  s.fill2 = g.top;
  s.outline = kRim;
  s.outlineWidth = 3;
  return eng::art::panel(s);
}

eng::ImagePtr switchKnob(int size) {
  eng::art::CircleStyle s;
  s.size = size;
  s.fill = rgb(0xFFFFFF);
  s.fill2 = rgb(0xDDE3EE);
  s.outline = kRim;
  s.outlineWidth = 3;
  s.shadow = {{0, 0, 0, 0.3f}, {0, 2}, 2};
  return eng::art::circle(s);
}

eng::ImagePtr progressTrack(glm::ivec2 size) {
  eng::art::BarStyle s;
  s.width = size.x;
  s.height = size.y;
  // At fraction 0 the painter has no filled part to draw, so no fill colour is set.
  s.fraction = 0;
  s.track = rgb(0x1E1B3C, 0.85f);
  s.outline = rgb(0xFFFFFF, 0.35f);
  s.outlineWidth = 2;
  return eng::art::bar(s);
}

eng::ImagePtr progressFill(glm::ivec2 size) {
  eng::art::BarStyle s;
  s.width = size.x;
  s.height = size.y;
  // Drawn completely full, so progress has to come from showing only part of the image. The clear
  // track lets the one beneath show through, and the outline matches progressTrack so the two line
  // up at equal sizes.
  s.fraction = 1;
  s.track = rgb(0x000000, 0.0f);
  s.fill = rgb(0xFFD04A);
  s.outline = rgb(0xFFFFFF, 0.35f);
  s.outlineWidth = 2;
  return eng::art::bar(s);
}

eng::ImagePtr iconDisc(int size) {
  eng::art::CircleStyle s;
  s.size = size;
  s.fill = rgb(0xE6ECF7);
  s.fill2 = rgb(0xCBD5E8);
  s.outline = kRim;
  s.outlineWidth = 3;
  return eng::art::circle(s);
}

void applyStyle(eng::ui::Text& text, const TextStyle& style) {
  text.fontSize = style.size;
  text.color = style.color;
  text.alignment = style.alignment;
  // Bold is only ever added: a text that is already bold stays bold under a style without it. The
  // font is left alone, so the English font can be set separately.
  if (style.bold) text.fontStyle = eng::ui::FontStyle::Bold;
}

}  // namespace MenuLayout
