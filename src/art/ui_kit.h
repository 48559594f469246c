#pragma once
// The game's one UI kit: the palette, the text style, the button colours and the pictures every
// screen is built from (dialog cards, title ribbons, push and round buttons, plates, discs, bars,
// switches), drawn by the engine's sprites and cached by their parameters. The menu, the match
// HUD and the screens to come take their look from here; where things sit stays in each screen's
// layout (scenes/menu_layout.h, match/hud/match_hud_layout.h).
//
// Buttons, cards and ribbons come in two finishes, as the screens have always shown them:
//   Glossy  the menu's top bar and its dialogs (settings, quit, name entry): two hand-picked
//           tones per colour, a full gloss, a 3 px rim, crisp shadows;
//   Satin   the start screen, the match HUD and its dialogs: one tone per colour shaded lighter
//           at the top and darker at the bottom, a light gloss, a 4 px rim, softer shadows.
// A new screen takes the finish of the screens it opens from.
#include <glm/glm.hpp>

#include "engine/art/canvas.h"
#include "engine/art/sprites.h"
#include "engine/render/image.h"
#include "engine/ui/text.h"

namespace UiKit {

using eng::art::rgb;

// ---------------------------------------------------------------- palette
namespace Palette {
inline constexpr glm::vec4 white{1, 1, 1, 1};
inline constexpr glm::vec4 whiteSoft{1, 1, 1, 0.78f};           // captions on dark backdrops
inline constexpr glm::vec4 ink = rgb(0x2A2440);                 // text on light cards, every outline
inline constexpr glm::vec4 inkSoft{0.36f, 0.34f, 0.48f, 1};     // secondary text on light cards
inline constexpr glm::vec4 placeholder = rgb(0x2A2440, 0.45f);  // an empty field's hint
inline constexpr glm::vec4 gold{1.0f, 0.82f, 0.29f, 1};
inline constexpr glm::vec4 playerBlue{0.24f, 0.56f, 0.98f, 1};   // the player's side in the match
inline constexpr glm::vec4 computerRed{0.93f, 0.30f, 0.33f, 1};  // the opponent's side
// Two warnings: a red for what was refused or failed (a name, a save), an orange for the match's
// calls to the player (stamina running low).
inline constexpr glm::vec4 refusal{0.86f, 0.22f, 0.27f, 1};
inline constexpr glm::vec4 caution{1.0f, 0.42f, 0.25f, 1};
inline constexpr glm::vec4 outOfLimit{0.86f, 0.16f, 0.2f, 0.94f};   // the "out" notice's ribbon
inline constexpr glm::vec4 boardPlate{0.08f, 0.09f, 0.17f, 0.82f};  // the score board
// Clear: a dialog's own background before it fades in, and the invisible blockers that only take
// the touches.
inline constexpr glm::vec4 clear{0, 0, 0, 0};
inline constexpr glm::vec4 createRoleShade{0.08f, 0.07f, 0.16f, 0.55f};
inline constexpr glm::vec4 menuSky{0.20f, 0.27f, 0.55f, 1};  // the menu camera clears to this
// The night blue of the menu's backdrops and plates.
inline constexpr glm::vec4 night = rgb(0x1E1B3C);
}  // namespace Palette

// ---------------------------------------------------------------- text
struct TextStyle {
  int size = 28;
  glm::vec4 color = Palette::white;
  eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter;
  bool bold = false;  // titles and buttons, in both languages
};
void applyStyle(eng::ui::Text& text, const TextStyle& style);

// ---------------------------------------------------------------- buttons, cards, ribbons
enum class Finish { Glossy, Satin };
enum class ButtonColor { Blue, Green, Gold, Red, Grey };

struct Gradient {
  glm::vec4 top, bottom;
};
Gradient buttonGradient(ButtonColor color, Finish finish);
// `color` lightened toward white by `lighten` at the top and darkened by `darken` at the bottom.
Gradient shaded(glm::vec4 color, float lighten, float darken);

// Each picture is drawn from a sprite style (one line in ui_kit.cpp); the styles are here too, for
// drawing a batch of them at once (eng::art::drawAll) or for a variant of one.
eng::art::PanelStyle buttonStyle(ButtonColor color, glm::ivec2 size, Finish finish);
eng::art::CircleStyle roundButtonStyle(ButtonColor color, int size, Finish finish);
eng::art::PanelStyle cardStyle(glm::ivec2 size, Finish finish);
eng::art::PanelStyle glossyRibbonStyle(glm::ivec2 size);
eng::art::PanelStyle satinRibbonStyle(glm::ivec2 size, glm::vec4 color);

// A push button (corners in proportion to its height) and a round one, with room for a caption
// or an icon.
inline eng::ImagePtr button(ButtonColor color, glm::ivec2 size, Finish finish) {
  return eng::art::panel(buttonStyle(color, size, finish));
}
inline eng::ImagePtr roundButton(ButtonColor color, int size, Finish finish) {
  return eng::art::circle(roundButtonStyle(color, size, finish));
}
// A dialog's light card with the dark outline and a drop shadow; the border lets one small card
// stretch by nine-slice to any size.
inline eng::ImagePtr card(glm::ivec2 size, Finish finish) { return eng::art::panel(cardStyle(size, finish)); }
inline glm::vec4 cardBorder(glm::ivec2 size, Finish finish) {
  return eng::art::panelSliceBorder(cardStyle(size, finish));
}
// The band that carries a title across a card's top edge, or stands alone as a banner: in the
// glossy blue, or in `color` shaded 15 % either way in the satin finish.
inline eng::ImagePtr glossyRibbon(glm::ivec2 size) { return eng::art::panel(glossyRibbonStyle(size)); }
inline eng::ImagePtr satinRibbon(glm::ivec2 size, glm::vec4 color) {
  return eng::art::panel(satinRibbonStyle(size, color));
}

// ---------------------------------------------------------------- the menu's plates and controls
// A full-screen backdrop: a vertical gradient, deep at the bottom. A narrow sprite `height`
// pixels tall that the Image stretches: a linear gradient stays one when stretched.
eng::art::PanelStyle backdropStyle(int height);
// The translucent strip behind the top bar, fading out downwards (narrow, stretched likewise).
eng::art::PanelStyle topStripStyle(int height);
// The dark rounded plate behind a counter or a name.
eng::art::PanelStyle counterPlateStyle(glm::ivec2 size);
// A text field's light inset.
eng::art::PanelStyle fieldPlateStyle(glm::ivec2 size);
// The dark plate of a start-up notice, rimmed in the refusal colour.
eng::art::PanelStyle noticePlateStyle(glm::ivec2 size);
// The on and off tracks of a switch, and its knob.
eng::art::PanelStyle switchTrackStyle(bool on, glm::ivec2 size);
eng::art::CircleStyle switchKnobStyle(int size);
// A loading bar's empty track and its full fill (the Image's fill amount shows the part).
eng::art::BarStyle progressTrackStyle(glm::ivec2 size);
eng::art::BarStyle progressFillStyle(glm::ivec2 size);
// A soft disc behind an icon.
eng::art::CircleStyle iconDiscStyle(int size);

inline eng::ImagePtr backdrop(int height) { return eng::art::panel(backdropStyle(height)); }
inline eng::ImagePtr topStrip(int height) { return eng::art::panel(topStripStyle(height)); }
inline eng::ImagePtr counterPlate(glm::ivec2 size) { return eng::art::panel(counterPlateStyle(size)); }
inline eng::ImagePtr fieldPlate(glm::ivec2 size) { return eng::art::panel(fieldPlateStyle(size)); }
inline eng::ImagePtr noticePlate(glm::ivec2 size) { return eng::art::panel(noticePlateStyle(size)); }
inline eng::ImagePtr switchTrack(bool on, glm::ivec2 size) { return eng::art::panel(switchTrackStyle(on, size)); }
inline eng::ImagePtr switchKnob(int size) { return eng::art::circle(switchKnobStyle(size)); }
inline eng::ImagePtr progressTrack(glm::ivec2 size) { return eng::art::bar(progressTrackStyle(size)); }
inline eng::ImagePtr progressFill(glm::ivec2 size) { return eng::art::bar(progressFillStyle(size)); }
inline eng::ImagePtr iconDisc(int size) { return eng::art::circle(iconDiscStyle(size)); }

// ---------------------------------------------------------------- flat shapes
// One colour, no outline or shadow: the HUD's plates, markers and rings.
inline eng::ImagePtr plate(glm::ivec2 size, glm::vec4 color, float radius) {
  return eng::art::panel({.width = size.x, .height = size.y, .radius = radius, .fill = color});
}
inline eng::ImagePtr disc(int size, glm::vec4 color) { return eng::art::circle({.size = size, .fill = color}); }
inline eng::ImagePtr ring(int size, float width, glm::vec4 color) {
  return eng::art::circle({.size = size, .fill = color, .ringWidth = width});
}
// A soft round glow: white at the centre, `color` further out, fading to nothing at the rim.
eng::ImagePtr glow(int size, glm::vec4 color);

}  // namespace UiKit
