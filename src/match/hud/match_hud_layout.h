#pragma once
// The look of the match HUD and its dialogs in one place: colours, the drawn sprites, and where
// every element sits on the 1280 x 720 reference canvas (canvas units, y up, positions from the
// parent's anchor). The builders read only this; retune the HUD here. The animated positions
// (score strips, game markers, VS cards) are the rulebook's, in the parents laid out below.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/ui/text.h"

namespace MatchHudLayout {

namespace Colors {
inline constexpr glm::vec4 white{1, 1, 1, 1};
inline constexpr glm::vec4 ink{0.165f, 0.141f, 0.251f, 1};
inline constexpr glm::vec4 inkSoft{0.36f, 0.34f, 0.48f, 1};
inline constexpr glm::vec4 gold{1.0f, 0.82f, 0.29f, 1};
inline constexpr glm::vec4 playerBlue{0.24f, 0.56f, 0.98f, 1};
inline constexpr glm::vec4 computerRed{0.93f, 0.30f, 0.33f, 1};
inline constexpr glm::vec4 boardPlate{0.08f, 0.09f, 0.17f, 0.82f};
inline constexpr glm::vec4 shadeClosed{0, 0, 0, 0};  // a dialog's own background before it fades in
inline constexpr glm::vec4 warning{1.0f, 0.42f, 0.25f, 1};
inline constexpr glm::vec4 outOfLimit{0.86f, 0.16f, 0.2f, 0.94f};
}  // namespace Colors

enum class ButtonColor { Blue, Green, Gold, Red, Grey };

// ---------------------------------------------------------------- sprites (cached per size)
eng::ImagePtr dialogCard(glm::ivec2 size);
eng::ImagePtr ribbon(glm::ivec2 size, glm::vec4 color);
eng::ImagePtr button(ButtonColor color, glm::ivec2 size);
eng::ImagePtr roundButton(ButtonColor color, int size);
eng::ImagePtr plate(glm::ivec2 size, glm::vec4 color, float radius);
eng::ImagePtr disc(int size, glm::vec4 color);
eng::ImagePtr ring(int size, float width, glm::vec4 color);
// A soft round glow: white at the centre, `color` further out, fading to nothing at the rim.
eng::ImagePtr glow(int size, glm::vec4 color);
// Nine-slice borders of the panels above, so one sprite stretches to any size.
glm::vec4 cardBorder(glm::ivec2 size);

struct TextStyle {
  int size = 28;
  glm::vec4 color = Colors::white;
  eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter;
  bool bold = false;
};

// ---------------------------------------------------------------- score board (top centre)
struct ScoreBoardLayout {
  glm::vec2 position{0, -94};  // its top edge from the canvas's top centre, below the pause button
  float scale = 1.2f;          // the whole board, so the rulebook's units stay as they are
  glm::vec2 plateSize{380, 132};
  // Digit windows: the strip's text spacing is the rulebook's scroll (-132.42 to -88).
  float windowX = 62;
  glm::vec2 windowSize{84, 44.42f};
  float windowY = -10;
  float textSpacing = 44.42f;
  float trackOffsetY = 110.21f;  // puts the strip's top text in the window at y -132.42
  TextStyle digits{42, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
  TextStyle colon{38, Colors::gold, eng::ui::TextAnchor::MiddleCenter, true};
  // Side labels over the digits.
  float labelY = 40;
  glm::vec2 labelSize{120, 26};
  TextStyle label{18, {1, 1, 1, 0.8f}, eng::ui::TextAnchor::MiddleCenter, true};
  // Game-marker tracks beside the digits; the computer's stops sit lower in the rulebook, so
  // its track is raised to line up with the player's.
  float trackX = 152;
  glm::vec2 trackSize{10, 100};
  float computerTrackY = 26.1f;
  float pipSize = 18;
  std::array<float, 2> pipY{-2.6f, 48.9f};  // games 1 and 2 on the player's track
  float markerSize = 30;
};
inline const ScoreBoardLayout scoreBoard{};

// ---------------------------------------------------------------- pause button (top centre)
// Between the two roles' bars, over the score board; the corners hold the roles' skill icons.
struct PauseButtonLayout {
  glm::vec2 anchor{0.5f, 1};
  glm::vec2 centre{0, -46};  // from the anchor
  float size = 74;
  float iconSize = 40;
};
inline const PauseButtonLayout pauseButton{};

// ---------------------------------------------------------------- countdown
struct CountdownLayout {
  glm::vec2 position{0, -175};  // below the VS banner, which a new match shows at the same time
  glm::vec2 plateSize{400, 130};
  TextStyle label{84, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
  glm::vec4 blocker{0, 0, 0, 0};  // invisible: it only takes the touches
};
inline const CountdownLayout countdown{};

// ---------------------------------------------------------------- game banner
struct RoundBannerLayout {
  glm::vec2 position{0, 50};  // clear of the score board
  glm::vec2 size{520, 120};
  TextStyle label{64, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
  std::array<glm::vec4, 3> colors{{{0.24f, 0.56f, 0.98f, 1}, {0.55f, 0.36f, 0.95f, 1}, {0.96f, 0.62f, 0.12f, 1}}};
};
inline const RoundBannerLayout roundBanner{};

// ---------------------------------------------------------------- out-of-limit notice
struct OutOfLimitLayout {
  glm::vec2 position{0, 40};
  glm::vec2 size{500, 96};
  TextStyle label{54, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
};
inline const OutOfLimitLayout outOfLimit{};

// ---------------------------------------------------------------- hit flash
struct HitFlashLayout {
  float innerSize = 130;
  float outerSize = 160;
  float ringWidth = 9;  // sprite pixels of the outer ring
  glm::vec4 innerColor{1.0f, 0.86f, 0.35f, 1};  // a warm glow around a white core
  glm::vec4 ringColor{1.0f, 0.95f, 0.75f, 1};
};
inline const HitFlashLayout hitFlash{};

// ---------------------------------------------------------------- stamina warnings
struct MessageLayout {
  glm::vec2 position{-300, -20};  // the area's centre from the canvas centre (over the player's side)
  glm::vec2 areaSize{420, 160};
  glm::vec2 lineSize{400, 48};
  TextStyle line{34, Colors::warning, eng::ui::TextAnchor::MiddleCenter, true};
};
inline const MessageLayout message{};

// ---------------------------------------------------------------- VS banner (match scene)
struct VsBannerLayout {
  glm::vec2 backSize{1280, 300};
  float vsSize = 150;
  glm::vec2 cardSize{430, 250};
  // The cards sit in two halves of the banner; their x is the rulebook's slide.
  float enemyHalfX = 300;
  float playerHalfX = -300;
  glm::vec2 portraitSize{110, 110};
  glm::vec2 portraitPos{-140, 30};
  TextStyle name{34, Colors::ink, eng::ui::TextAnchor::MiddleLeft, true};
  TextStyle stat{26, Colors::inkSoft, eng::ui::TextAnchor::MiddleLeft, true};
  TextStyle trophy{28, Colors::ink, eng::ui::TextAnchor::MiddleLeft, true};
};
inline const VsBannerLayout vsBanner{};

// ---------------------------------------------------------------- dialogs
struct DialogLayout {
  float ribbonHeight = 76;
  float ribbonOverlap = 30;
  TextStyle ribbonTitle{40, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
  TextStyle buttonText{34, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
};
inline const DialogLayout dialog{};

struct PauseLayout {
  glm::vec2 panelSize{520, 390};
  float ribbonWidth = 300;
  glm::vec2 hintPos{0, 62};
  glm::vec2 hintSize{440, 60};
  TextStyle hint{28, Colors::inkSoft};
  glm::vec2 continuePos{0, -28};
  glm::vec2 exitPos{0, -122};
  glm::vec2 buttonSize{300, 76};
  float backAlpha = 0.5f;  // the rulebook's
};
inline const PauseLayout pause{};

struct ContinueLayout {
  glm::vec2 panelSize{580, 370};
  float ribbonWidth = 330;
  glm::vec2 iconPos{0, 72};
  float iconSize = 84;
  glm::vec2 questionPos{0, -8};
  glm::vec2 questionSize{520, 80};
  TextStyle question{34, Colors::ink};
  glm::vec2 playPos{-124, -114};
  glm::vec2 cancelPos{124, -114};
  glm::vec2 buttonSize{216, 80};
};
inline const ContinueLayout continueOffer{};

struct OutcomeLayout {
  glm::vec2 panelSize{620, 470};
  glm::vec2 titlePos{0, 196};  // the title banner across the card's top edge
  glm::vec2 titleSize{420, 96};
  TextStyle titleText{48, Colors::white, eng::ui::TextAnchor::MiddleCenter, true};
  glm::vec2 scorePos{0, 92};
  glm::vec2 scoreSize{360, 90};
  float scoreDigitX = 80;
  TextStyle scoreDigits{72, Colors::ink, eng::ui::TextAnchor::MiddleCenter, true};
  TextStyle scoreColon{60, Colors::inkSoft, eng::ui::TextAnchor::MiddleCenter, true};
  TextStyle sideLabel{20, Colors::inkSoft, eng::ui::TextAnchor::MiddleCenter, true};
  // Reward rows: gold, XP, trophies.
  std::array<float, 3> rowX{-180, 0, 180};
  float rowY = -34;
  glm::vec2 rowSize{164, 70};
  float rowIconSize = 50;
  TextStyle rowValue{34, Colors::ink, eng::ui::TextAnchor::MiddleLeft, true};
  glm::vec2 okPos{-134, -160};
  glm::vec2 nextPos{134, -160};
  glm::vec2 buttonSize{240, 84};
  std::array<float, 2> ribbonX{-360, 360};  // the two ribbons beside the card
  glm::vec2 ribbonSize{120, 300};
};
inline const OutcomeLayout outcome{};

}  // namespace MatchHudLayout
