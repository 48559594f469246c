#pragma once
// Where every element of the match HUD and its dialogs sits on the 1280 x 720 reference canvas
// (canvas units, y up, positions from the parent's anchor), with the text style of each; the
// colours and the pictures are the UI kit's (art/ui_kit.h, satin finish). The builders read only
// this; retune the HUD here. The animated positions (score strips, game markers, VS cards) are
// the rulebook's, in the parents laid out below.
#include <array>

#include <glm/glm.hpp>

#include "art/ui_kit.h"
#include "engine/ui/text.h"

namespace MatchHudLayout {

using UiKit::TextStyle;
namespace Palette = UiKit::Palette;

// ---------------------------------------------------------------- score bar (top edge)
// A slim bar along the top edge, out of the space the shuttlecock flies through: the pause
// button in its middle, each side's points beside it, then that side's game track and its name.
//   [YOU  o  [0]  (II)  [0]  o  CPU]
struct ScoreBoardLayout {
  glm::vec2 position{0, -4};  // its top edge from the canvas's top centre
  float scale = 1.0f;         // the whole bar, so the rulebook's units stay as they are
  glm::vec2 plateSize{500, 68};
  // Digit windows: the strip's text spacing is the rulebook's scroll (-132.42 to -88).
  float windowX = 82;
  glm::vec2 windowSize{84, 44.42f};
  float windowY = 0;
  float textSpacing = 44.42f;
  TextStyle digits{.size = 40, .bold = true};
  // Side names at the bar's ends.
  float labelX = 207;
  glm::vec2 labelSize{76, 30};
  TextStyle label{.size = 20, .color = {1, 1, 1, 0.92f}, .bold = true};
  // Game tracks between the digits and the names. The rulebook's marker stops span 100 units
  // up the track; the track is drawn squashed to fit the slim bar (trackSquash) and the marker
  // and the stops are stretched back, so they stay round.
  float trackX = 150;
  glm::vec2 trackSize{16, 100};
  float trackSquash = 0.46f;
  float computerTrackY = 26.1f;
  float pipSize = 20;
  std::array<float, 2> pipY{-2.6f, 48.9f};  // games 1 and 2 on the player's track
  float markerSize = 22;
  glm::vec4 pipOpen{1, 1, 1, 0.35f};
  glm::vec4 pipWon = Palette::gold;
};
inline const ScoreBoardLayout scoreBoard{};

// ---------------------------------------------------------------- pause button (top centre)
// In the middle of the score bar, between the two sides' points.
struct PauseButtonLayout {
  glm::vec2 anchor{0.5f, 1};
  glm::vec2 centre{0, -38};  // from the anchor
  float size = 60;
  float iconSize = 32;
};
inline const PauseButtonLayout pauseButton{};

// ---------------------------------------------------------------- countdown
struct CountdownLayout {
  glm::vec2 position{0, -175};  // below the VS banner, which a new match shows at the same time
  glm::vec2 plateSize{400, 130};
  TextStyle label{.size = 84, .bold = true};
  glm::vec4 blocker = Palette::clear;  // invisible: it only takes the touches
};
inline const CountdownLayout countdown{};

// ---------------------------------------------------------------- game banner
struct RoundBannerLayout {
  glm::vec2 position{0, 50};  // clear of the score board
  glm::vec2 size{520, 120};
  TextStyle label{.size = 64, .bold = true};
  std::array<glm::vec4, 3> colors{{{0.24f, 0.56f, 0.98f, 1}, {0.55f, 0.36f, 0.95f, 1}, {0.96f, 0.62f, 0.12f, 1}}};
};
inline const RoundBannerLayout roundBanner{};

// ---------------------------------------------------------------- call-outs (MatchCallouts)
// From the canvas centre. The point call and the skill banner sit in the upper middle, where
// nothing flies between points; the game summary under the score bar, above the round banner
// that a new game shows at the same moment; the serve prompt over the player's half.
struct CalloutLayout {
  glm::vec2 pointPos{0, 150};
  glm::vec2 pointSize{560, 130};  // the plate; the call fills its upper part
  glm::vec2 callPos{0, 18};
  glm::vec2 callSize{540, 80};
  TextStyle pointText{.size = 64, .bold = true};
  glm::vec2 subPos{0, -40};
  glm::vec2 subSize{420, 40};
  TextStyle subText{.size = 30, .color = Palette::gold, .bold = true};

  glm::vec2 summaryPos{0, 192};
  glm::vec2 summarySize{440, 140};
  glm::vec2 titlePos{0, 44};
  TextStyle title{.size = 30, .color = Palette::gold, .bold = true};
  float scoreX = 70;
  glm::vec2 digitSize{110, 56};
  TextStyle scoreDigits{.size = 50, .bold = true};
  glm::vec2 resultPos{0, -46};
  TextStyle result{.size = 28, .bold = true};

  glm::vec2 servePos{-300, 120};
  glm::vec2 serveSize{470, 58};
  TextStyle serveText{.size = 26, .bold = true};

  glm::vec2 skillPos{0, 196};
  glm::vec2 skillSize{500, 66};
  TextStyle skillText{.size = 34, .bold = true};
};
inline const CalloutLayout callout{};

// ---------------------------------------------------------------- out-of-limit notice
struct OutOfLimitLayout {
  glm::vec2 position{0, 40};
  glm::vec2 size{500, 96};
  TextStyle label{.size = 54, .bold = true};
};
inline const OutOfLimitLayout outOfLimit{};

// ---------------------------------------------------------------- hit flash
struct HitFlashLayout {
  // Small enough that the role behind the racket stays in view (index 1, the weight smash,
  // still grows to 2.4 times the ring).
  float innerSize = 64;
  float outerSize = 80;
  float ringWidth = 9;                          // sprite pixels of the outer ring
  glm::vec4 innerColor{1.0f, 0.86f, 0.35f, 1};  // a warm glow around a white core
  glm::vec4 ringColor{1.0f, 0.95f, 0.75f, 1};
};
inline const HitFlashLayout hitFlash{};

// ---------------------------------------------------------------- stamina warnings
struct MessageLayout {
  glm::vec2 position{-300, -20};  // the area's centre from the canvas centre (over the player's side)
  glm::vec2 areaSize{420, 160};
  glm::vec2 lineSize{400, 48};
  TextStyle line{.size = 34, .color = Palette::caution, .bold = true};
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
  float portraitInset = 22;  // the portrait's square picture, its corners inside the round frame
  glm::vec4 playerPortraitBack{0.74f, 0.84f, 0.98f, 1.0f};
  glm::vec4 enemyPortraitBack{0.98f, 0.80f, 0.78f, 1.0f};
  TextStyle name{.size = 34, .color = Palette::ink, .alignment = eng::ui::TextAnchor::MiddleLeft, .bold = true};
  TextStyle stat{.size = 26, .color = Palette::inkSoft, .alignment = eng::ui::TextAnchor::MiddleLeft, .bold = true};
  TextStyle trophy{.size = 28, .color = Palette::ink, .alignment = eng::ui::TextAnchor::MiddleLeft, .bold = true};
};
inline const VsBannerLayout vsBanner{};

// ---------------------------------------------------------------- dialogs
struct DialogLayout {
  float ribbonHeight = 76;
  float ribbonOverlap = 30;
  TextStyle ribbonTitle{.size = 40, .bold = true};
  TextStyle buttonText{.size = 34, .bold = true};
};
inline const DialogLayout dialog{};

struct PauseLayout {
  glm::vec2 panelSize{520, 390};
  float ribbonWidth = 300;
  glm::vec2 hintPos{0, 62};
  glm::vec2 hintSize{440, 60};
  TextStyle hint{.size = 28, .color = Palette::inkSoft};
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
  TextStyle question{.size = 34, .color = Palette::ink};
  glm::vec2 playPos{-124, -114};
  glm::vec2 cancelPos{124, -114};
  glm::vec2 buttonSize{216, 80};
};
inline const ContinueLayout continueOffer{};

struct OutcomeLayout {
  glm::vec2 panelSize{620, 470};
  glm::vec2 titlePos{0, 196};  // the title banner across the card's top edge
  glm::vec2 titleSize{420, 96};
  TextStyle titleText{.size = 48, .bold = true};
  glm::vec2 scorePos{0, 92};
  glm::vec2 scoreSize{360, 90};
  float scoreDigitX = 80;
  TextStyle scoreDigits{.size = 72, .color = Palette::ink, .bold = true};
  TextStyle scoreColon{.size = 60, .color = Palette::inkSoft, .bold = true};
  TextStyle sideLabel{.size = 20, .color = Palette::inkSoft, .bold = true};
  // Reward rows: gold, XP, trophies.
  std::array<float, 3> rowX{-180, 0, 180};
  float rowY = -34;
  glm::vec2 rowSize{164, 70};
  float rowIconSize = 50;
  TextStyle rowValue{.size = 34, .color = Palette::ink, .alignment = eng::ui::TextAnchor::MiddleLeft, .bold = true};
  glm::vec2 okPos{-134, -160};
  glm::vec2 nextPos{134, -160};
  glm::vec2 buttonSize{240, 84};
  std::array<float, 2> ribbonX{-360, 360};  // the two ribbons beside the card
  glm::vec2 ribbonSize{120, 300};
};
inline const OutcomeLayout outcome{};

}  // namespace MatchHudLayout
