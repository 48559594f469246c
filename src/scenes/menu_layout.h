#pragma once
// Where every element of the loading scene and the menu scene sits on the 1280 x 720 reference
// canvas (canvas units, y up, origin at the parent's anchor), with the text style of each; the
// colours and the pictures are the UI kit's (art/ui_kit.h). The scene builders read only this;
// retune a screen here.
#include <glm/glm.hpp>

#include "art/ui_kit.h"
#include "engine/ui/text.h"

namespace MenuLayout {

using UiKit::TextStyle;
namespace Palette = UiKit::Palette;

// ---------------------------------------------------------------- the loading scene
struct LoadingLayout {
  glm::vec2 emblemPos{0, 80};
  float emblemSize = 250;
  glm::vec2 titlePos{0, -92};
  glm::vec2 titleSize{900, 96};
  TextStyle title{.size = 72, .bold = true};
  glm::vec2 barPos{0, -208};
  glm::vec2 barSize{560, 26};
  glm::vec2 captionPos{0, -252};
  glm::vec2 captionSize{560, 36};
  TextStyle caption{.size = 24, .color = Palette::whiteSoft};
};
inline const LoadingLayout loading{};

// ---------------------------------------------------------------- the menu's top bar
// The bar spans the top edge; the counters and the settings button sit at its right end, each
// placed by its centre from the bar's top-right corner so they follow that corner on any ratio.
// The gold-fly's coins.
struct GoldFlyLayout {
  int coins = 6;
  float coinSize = 44;
};
inline const GoldFlyLayout goldFly{};

struct TopBarLayout {
  float height = 96;
  float stripHeight = 132;  // the shading reaches a little below the bar
  float iconSize = 64;
  float plateHeight = 50;
  // Gold: the coin's centre, the plate from the coin's centre to the right.
  glm::vec2 goldCentre{-582, -48};
  float goldPlateWidth = 236;
  float plusSize = 44;
  // Trophies.
  glm::vec2 cupCentre{-298, -48};
  float cupPlateWidth = 176;
  // The value's text: left edge past the icon, right edge before the plus button.
  float valueLeft = 40;
  float valueRightGold = 52;
  float valueRightCup = 16;
  TextStyle value{.size = 32};
  // Settings.
  glm::vec2 settingCentre{-62, -48};
  float settingSize = 68;
  float settingIconSize = 42;
  // The gold counter's pop on every refresh.
  glm::vec3 goldPunch{0.18f, 0.18f, 0.0f};
  float goldPunchSeconds = 0.35f;
  // The player's badge at the bar's left end: an avatar disc and a plate with the name, placed
  // from the bar's top-left corner. Long names shrink down to nameMinSize.
  glm::vec2 avatarCentre{58, -48};
  float avatarSize = 68;
  float avatarIconSize = 44;
  float namePlateWidth = 340;
  float nameLeft = 44;
  float nameRight = 18;
  TextStyle name{.size = 28, .alignment = eng::ui::TextAnchor::MiddleLeft, .bold = true};
  int nameMinSize = 16;
};
inline const TopBarLayout topBar{};

// ---------------------------------------------------------------- the start screen's area
// The start screen ("MainMenu/StartMenu") is built by its own feature; these are the places kept
// free for it: its match buttons stand in the lower right, clear of the role on the podium in
// the middle and of the top bar.
struct StartScreenLayout {
  glm::vec2 battleCentre{-200, 250};  // from the screen's bottom-right corner
  glm::vec2 practiceCentre{-200, 120};
  glm::vec2 buttonSize{300, 100};
};
inline const StartScreenLayout startScreen{};

// ---------------------------------------------------------------- dialogs
// Shared by the settings dialog, the quit dialog and the name entry.
struct DialogLayout {
  float ribbonHeight = 76;
  float ribbonTextInset = 26;  // the title keeps clear of the ribbon's rounded ends
  float ribbonOverlap = 30;    // how far the ribbon rises above the card
  TextStyle ribbonTitle{.size = 38, .bold = true};
  int ribbonTitleMinSize = 22;  // long titles shrink down to this
  float closeSize = 64;
  glm::vec2 closeInset{14, 14};  // the close button's centre from the card's top-right corner
  float closeIconSize = 34;
};
inline const DialogLayout dialog{};

struct SettingLayout {
  glm::vec2 panelSize{600, 540};
  glm::vec2 narrowPanelSize{640, 570};  // screens of 1.3 to 1.39 width / height
  float ribbonWidth = 330;
  // Rows: the icon disc, the label and the switch, by their centres in the card.
  float musicRowY = 128;
  float soundRowY = 28;
  float smoothRowY = -72;
  float iconX = -206;
  float iconDiscSize = 72;
  float iconSize = 48;
  glm::vec2 labelPos{-18, 0};  // relative to the row's centre line
  glm::vec2 labelSize{250, 60};
  TextStyle label{.size = 34, .color = Palette::ink, .alignment = eng::ui::TextAnchor::MiddleLeft};
  float switchX = 176;
  glm::vec2 switchSize{148, 60};
  float knobSize = 52;
  float knobInset = 4;
  TextStyle switchText{.size = 24, .bold = true};
  glm::vec2 exitPos{0, -190};
  glm::vec2 exitSize{300, 80};
  TextStyle exitText{.size = 34, .bold = true};
};
inline const SettingLayout setting{};

struct QuitLayout {
  glm::vec2 panelSize{580, 330};
  glm::vec2 questionPos{0, 52};
  glm::vec2 questionSize{500, 130};
  TextStyle question{.size = 36, .color = Palette::ink};
  glm::vec2 confirmPos{-124, -92};
  glm::vec2 cancelPos{124, -92};
  glm::vec2 buttonSize{216, 80};
  TextStyle buttonText{.size = 34, .bold = true};
};
inline const QuitLayout quit{};

struct CreateRoleLayout {
  glm::vec2 panelSize{640, 440};
  float ribbonWidth = 440;
  glm::vec2 avatarPos{0, 98};
  float avatarSize = 120;
  float avatarIconSize = 84;
  glm::vec2 fieldPos{0, -18};
  glm::vec2 fieldSize{470, 72};
  float fieldPadding = 20;
  TextStyle fieldText{.size = 32, .color = Palette::ink};
  glm::vec2 messagePos{0, -78};
  glm::vec2 messageSize{560, 34};
  TextStyle message{.size = 22, .color = Palette::refusal};
  glm::vec2 confirmPos{0, -150};
  glm::vec2 confirmSize{270, 84};
  TextStyle confirmText{.size = 36, .bold = true};
};
inline const CreateRoleLayout createRole{};

// ---------------------------------------------------------------- start-up notices
// What start-up could not use in the data folder, said on the screen it opens: below the name
// entry's card, or in the start screen's lower left, clear of its Battle and Practice buttons.
struct NoticeLayout {
  glm::vec2 nameEntryPos{0, -288};
  glm::vec2 nameEntrySize{1040, 116};
  glm::vec2 startScreenPos{36, 28};  // from the lower left corner
  glm::vec2 startScreenSize{860, 124};
  float padding = 14;
  TextStyle text{.size = 22, .color = Palette::white};
  int minTextSize = 14;  // long paths shrink the text down to this
};
inline const NoticeLayout notice{};

// ---------------------------------------------------------------- the menu's 3D stage
// What the menu camera sees behind the canvas: a court floor and the podium the player's role
// stands on (metres, the camera looking along +z at the podium).
struct MenuStageLayout {
  glm::vec3 cameraPosition{0.0f, 1.55f, -6.2f};
  glm::vec3 rivalPosition{0.0f, -60.0f, 0.0f};  // the VS preview's opponent, out of sight
  glm::vec3 cameraTarget{0.0f, 0.95f, 0.0f};
  float fieldOfView = 40;  // narrow screens (1.4 or less) get 30
  glm::vec4 sky = Palette::menuSky;
  float floorWidth = 60.0f;  // the floor runs from behind the camera to the wall
  glm::vec4 floorColor{0.16f, 0.45f, 0.33f, 1.0f};
  glm::vec4 lineColor{0.93f, 0.95f, 0.98f, 1.0f};
  float lineWidth = 0.06f;
  // Court lines across the floor (z of each) and the two side lines (x of each), from z = -2 to 8.
  float lineZ[3] = {-1.2f, 2.2f, 6.4f};
  float sideX[2] = {-3.05f, 3.05f};
  float podiumRadius = 1.05f;
  float podiumHeight = 0.22f;
  glm::vec4 podiumColor{0.96f, 0.78f, 0.30f, 1.0f};
  float podiumRimRadius = 1.18f;
  glm::vec4 podiumRimColor{0.17f, 0.14f, 0.25f, 1.0f};
  // The floor runs under the match arena's stands, which stand behind the podium.
  float wallZ = 16.0f;
  // Where the match arena's court centre lands, turned to face the camera: its stands then rise
  // from about 9.5 m behind the podium.
  glm::vec3 arenaOffset{1.93f, 0.0f, 4.2f};
  glm::vec2 wallSize{60.0f, 14.0f};
  glm::vec4 wallTop{0.10f, 0.09f, 0.22f, 1.0f};
  glm::vec4 wallBottom{0.25f, 0.33f, 0.70f, 1.0f};
  float boardHeight = 0.9f;
  glm::vec4 boardColor{0.29f, 0.39f, 0.78f, 1.0f};
  glm::vec4 boardEdgeColor{1.0f, 0.82f, 0.29f, 1.0f};
  glm::vec3 lightFrom{-2.0f, 5.0f, -4.0f};  // the light shines from here toward the podium
  glm::vec3 ambient{0.42f, 0.44f, 0.52f};
};
inline const MenuStageLayout menuStage{};

}  // namespace MenuLayout
