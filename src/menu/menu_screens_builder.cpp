/*
 * Builds the menu's sub-screens, bottom bar, dialogs and task banner as widget trees, with sizes
 * and places taken from the layout structs. Each builder creates named objects, adds the
 * controlling component and hands it pointers, pictures and item templates; components such as
 * GoodUI find further widgets by name, so the names matter as much as the pointers. Most
 * components are added while their object is inactive, so that they wake with their fields set.
 * AskMenuScreensSprites repeats the art calls of the builders and has to change along with them.
 */
#include "menu/menu_screens_builder.h"

#include <string>
#include <string_view>

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/orv_kit.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/font_library.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "menu/attribute_menu_ui.h"
#include "menu/bottom_ui.h"
#include "menu/confirm_app_rate_ui.h"
#include "menu/confirm_buy_ui.h"
#include "menu/good_ui.h"
#include "menu/shop_menu_ui.h"
#include "menu/task_complete_ui.h"
#include "menu/task_menu_ui.h"
#include "menu/task_ui.h"

namespace ui = eng::ui;
namespace Kit = UiKit;
using Kit::ButtonColor;
using eng::GameObject;
using GameArt::Icon;

namespace {

// One finish for the cards and buttons here, so that the builders and AskMenuScreensSprites ask
// for the same pictures.
constexpr Kit::Finish kFinish = Kit::Finish::Glossy;
namespace Palette = Kit::Palette;

// The sub-screens' night-blue plates, the shop item's state plates, the banner's green.
constexpr glm::vec4 kScreenPlate = UiKit::rgb(0x1E1B3C, 0.86f);
constexpr float kScreenPlateRadius = 22;
constexpr glm::vec4 kOwnedPlate = UiKit::rgb(0x3D7BE0);
constexpr glm::vec4 kEquippedPlate = UiKit::rgb(0x2FA25A);
constexpr glm::vec4 kBannerColor = UiKit::rgb(0x2FA25A);
// Used by ribbonTitle and by the glossyRibbon calls in AskMenuScreensSprites, which must agree on
// the size.
constexpr float kRibbonHeight = 76;

// ---------------------------------------------------------------- layout
// Canvas units on the 1280 x 720 reference, y up, from the parent's anchor (the centre unless
// said otherwise). The sub-screens fill the band between the top bar (96) and the bottom bar.
struct BottomBarLayout {
  float height = 104;
  // The three tabs from the bar's bottom-left corner, by their centres; each tab is its
  // unselected button with the selected twin drawn over it while its screen is current.
  glm::vec2 tabSize{176, 84};
  // With tabs 176 wide, the first centre at 112 leaves a margin of 112 - 88 = 24, and the step of
  // 190 leaves 14 between neighbours. The centres are 112, 302 and 492.
  float firstTabX = 112;
  float tabStep = 190;
  // Half the bar's height of 104, so an 84-unit tab has 10 units above and below it.
  float tabY = 52;
  float iconSize = 46;
  float iconX = -52;
  glm::vec2 labelSize{112, 60};
  float labelX = 24;
  Kit::TextStyle label{.size = 30, .bold = true};
  // The badge overhangs the tab's corner a little: its right edge is at 78 + 15 = 93, while the
  // tab's half-width is 88.
  float badgeSize = 30;
  glm::vec2 badgePos{78, 32};  // from the tab's centre
};
const BottomBarLayout bottomBar{};

// Where a sub-screen rests: the band's centre is 4 units below the canvas centre.
struct ScreenLayout {
  glm::vec2 size{1180, 500};
  // Far enough to be out of sight on the reference canvas: at x = -1334 the right edge of a
  // 1180-wide screen lies at -1334 + 590 = -744, and the canvas ends at -640. A wider screen size
  // needs a larger value.
  float offX = 1334;  // parked here after its first exit, on the left (negative)
};
const ScreenLayout screen{};

struct AttributeLayout {
  glm::vec2 backSize{1040, 470};
  // Three cards side by side (stamina, skill, speed).
  glm::vec2 cardSize{320, 400};
  // Cards 320 wide with a step of 346 leave gaps of 26. The outer edges are at 346 + 160 = 506,
  // inside the plate's half-width of 520.
  float cardStep = 346;
  // Shifts the cards down to make room for the title and the XP at y = 200: they span -228 to 172
  // on a plate that reaches from -235 to 235.
  float cardY = -28;
  // In a card: the value plate (with the icon), the description, the bar, the train button.
  glm::vec2 valuePos{0, 120};
  glm::vec2 valueSize{280, 80};
  float iconSize = 64;
  float iconX = -96;
  glm::vec2 valueTextPos{38, 0};
  glm::vec2 valueTextSize{180, 64};
  Kit::TextStyle value{.size = 36, .color = Palette::ink, .bold = true};
  glm::vec2 desPos{0, 34};
  glm::vec2 desSize{280, 80};
  Kit::TextStyle des{.size = 22, .color = Palette::inkSoft};
  glm::vec2 barPos{0, -40};
  glm::vec2 barSize{270, 34};
  Kit::TextStyle percent{.size = 24, .bold = true};
  glm::vec2 trainPos{0, -128};
  glm::vec2 trainSize{230, 84};
  float xpIconSize = 40;
  float xpIconX = -54;
  glm::vec2 priceSize{130, 60};
  float priceX = 24;
  Kit::TextStyle price{.size = 34, .bold = true};
  // The player's XP, above the cards at the right.
  glm::vec2 xpIconPos{153.5f + 240, 200};
  // The left-aligned value box starts at 487.5 - 75 = 412.5, right where the 40-unit icon centred
  // at 393.5 ends. Move both positions by the same amount to keep them together.
  glm::vec2 xpValuePos{247.5f + 240, 200};
  glm::vec2 xpValueSize{150, 52};
  Kit::TextStyle xp{.size = 34, .color = Palette::gold, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  glm::vec2 titlePos{-300, 200};
  glm::vec2 titleSize{400, 56};
  Kit::TextStyle title{.size = 36, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
};
const AttributeLayout attribute{};

struct ShopLayout {
  // The list on the left, the description on the right; the role stands between them.
  glm::vec2 backSize{600, 470};
  // The list plate spans x = -630 to -30 and the description card 255 to 585, which leaves 285
  // units between them for the role. Widening either one eats into that gap.
  glm::vec2 backPos{-330, 0};
  glm::vec2 tabSize{136, 60};
  float tabY = 198;
  // The four centres are -216, -72, 72 and 216, symmetric about the plate; the outer edges at 284
  // stay inside its half-width of 300.
  float firstTabX = -216;
  float tabStep = 144;
  Kit::TextStyle tab{.size = 28, .bold = true};
  glm::vec2 listSize{580, 380};
  glm::vec2 listPos{0, -36};
  glm::vec2 cellSize{136, 172};
  glm::vec2 cellSpacing{6, 10};
  glm::vec2 desSize{330, 330};
  glm::vec2 desPos{420, -60};
  glm::vec2 desNamePos{0, 120};
  glm::vec2 desNameSize{300, 56};
  Kit::TextStyle desName{.size = 30, .color = Palette::ink, .bold = true};
  glm::vec2 desTextPos{0, -30};
  glm::vec2 desTextSize{290, 230};
  Kit::TextStyle desText{.size = 28, .color = Palette::inkSoft, .alignment = ui::TextAnchor::UpperCenter};
};
const ShopLayout shop{};

struct GoodItemLayout {
  // Equal to ShopLayout::cellSize, and the three state backgrounds are drawn at this size, so the
  // two values should change together.
  glm::vec2 size{136, 172};
  float iconSize = 92;
  glm::vec2 iconPos{0, 22};
  glm::vec2 namePos{0, -44};
  glm::vec2 nameSize{130, 30};
  Kit::TextStyle name{.size = 17, .color = Palette::ink, .bold = true};
  glm::vec2 pricePos{16, -66};
  glm::vec2 priceSize{76, 30};
  float coinSize = 26;
  // The coin spans -51 to -25 and the price box starts at 16 - 38 = -22, so the two stand side by
  // side as one row.
  float coinX = -38;
  Kit::TextStyle price{.size = 24, .color = Palette::ink, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  // The same height as the price: the Owned and Equipped plates use the strip where the price
  // stands while the good is not bought.
  glm::vec2 statePos{0, -66};
  glm::vec2 stateSize{130, 28};
  Kit::TextStyle state{.size = 20, .bold = true};
  float tickSize = 34;
  glm::vec2 tickPos{50, 66};
};
const GoodItemLayout goodItem{};

struct BuyLayout {
  glm::vec2 panelSize{560, 420};
  glm::vec2 panelPos{-330, -10};
  float ribbonWidth = 300;
  float iconSize = 128;
  glm::vec2 iconPos{-150, 60};
  glm::vec2 namePos{70, 96};
  glm::vec2 nameSize{300, 50};
  Kit::TextStyle name{.size = 32, .color = Palette::ink, .bold = true};
  glm::vec2 pricePos{70, 36};
  glm::vec2 priceSize{200, 50};
  float coinSize = 40;
  float coinX = -40;
  Kit::TextStyle price{.size = 36, .color = Palette::ink, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  // The two 230-wide buttons sit at -130 and 130, which leaves 30 units between them and 35 to
  // each side of the 560-wide card.
  glm::vec2 confirmPos{-130, -72};
  glm::vec2 videoPos{130, -72};
  glm::vec2 buttonSize{230, 84};
  glm::vec2 cancelPos{0, -166};
  glm::vec2 cancelSize{200, 64};
  Kit::TextStyle buttonText{.size = 34, .bold = true};
  Kit::TextStyle videoText{.size = 28, .bold = true};
  float videoIconSize = 40;
  float videoCoinSize = 30;
};
const BuyLayout buy{};

struct TaskLayout {
  glm::vec2 backSize{1180, 470};
  glm::vec2 listSize{1140, 420};
  glm::vec2 listPos{0, -16};
  // Four columns take 4 * 270 + 3 * 14 = 1122 units of the 1180-wide plate, so there is room for
  // the grid's padding. The cell is 8 units larger than the card picture in both directions.
  glm::vec2 cellSize{270, 408};
  glm::vec2 cellSpacing{14, 14};
  glm::vec2 cardSize{262, 400};
  float iconSize = 92;
  glm::vec2 iconPos{0, 120};
  glm::vec2 namePos{0, 50};
  glm::vec2 nameSize{240, 44};
  Kit::TextStyle name{.size = 28, .color = Palette::ink, .bold = true};
  glm::vec2 desPos{0, -4};
  glm::vec2 desSize{236, 64};
  Kit::TextStyle des{.size = 21, .color = Palette::inkSoft};
  glm::vec2 barPos{0, -58};
  glm::vec2 barSize{220, 30};
  Kit::TextStyle progress{.size = 22, .bold = true};
  glm::vec2 rewardPos{0, -104};
  glm::vec2 rewardSize{230, 40};
  float rewardIconSize = 32;
  Kit::TextStyle reward{.size = 26, .color = Palette::ink, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  glm::vec2 claimPos{0, -158};
  glm::vec2 claimSize{200, 66};
  Kit::TextStyle claim{.size = 30, .bold = true};
  glm::vec2 emptySize{800, 60};
  Kit::TextStyle empty{.size = 30, .color = Palette::whiteSoft};
};
const TaskLayout task{};

struct BannerLayout {
  glm::vec2 size{560, 120};
  // More than the banner's height of 120, so no part of it shows while it waits.
  glm::vec2 hidden{0, 220};  // above the top edge
  float iconSize = 72;
  glm::vec2 iconPos{-210, 0};
  glm::vec2 headingPos{40, 24};
  glm::vec2 headingSize{420, 44};
  Kit::TextStyle heading{.size = 32, .color = Palette::gold, .bold = true};
  glm::vec2 namePos{40, -24};
  glm::vec2 nameSize{420, 44};
  Kit::TextStyle name{.size = 30, .bold = true};
};
const BannerLayout banner{};

struct RateLayout {
  glm::vec2 panelSize{560, 400};
  float ribbonWidth = 320;
  glm::vec2 emblemPos{0, 70};
  float emblemSize = 120;
  glm::vec2 starsPos{0, -14};
  glm::vec2 starsSize{260, 48};
  glm::vec2 textPos{0, -64};
  glm::vec2 textSize{500, 56};
  Kit::TextStyle text{.size = 26, .color = Palette::ink};
  // Buttons 216 wide at -124 and 124 leave 32 units between them and 48 to each side of the card.
  glm::vec2 confirmPos{-124, -142};
  glm::vec2 cancelPos{124, -142};
  glm::vec2 buttonSize{216, 76};
  Kit::TextStyle buttonText{.size = 32, .bold = true};
};
const RateLayout rate{};

// ---------------------------------------------------------------- helpers

glm::ivec2 px(glm::vec2 size) { return glm::ivec2(glm::round(size)); }

// Creates a text that shrinks to fit its box, from the style's size down to half of it but not
// below 12: size 34 may shrink to 17, while size 17 stops at 12 instead of 8. It takes no presses,
// so a label on a button does not catch the press meant for the button.
ui::Text& label(GameObject& parent, const char* name, const ui::RectSpec& where, const Kit::TextStyle& style,
                std::string_view text = {}, bool english = false) {
  ui::Text& t = ui::createText(parent, name, where, std::string(text));
  Kit::applyStyle(t, style);
  t.raycastTarget = false;
  t.bestFit = true;
  t.maxSize = style.size;
  t.minSize = std::max(12, style.size / 2);
  // Comes after applyStyle so that the English font and weight replace the style's. Callers also
  // pass true for plain numbers, whatever the language.
  if (english) {
    t.font = ui::FontLibrary::kEnglishFont;
    t.fontStyle = ui::FontStyle::Bold;
  }
  return t;
}

// Creates an image that takes no presses, for pictures laid over or inside something that may be
// pressed. Callers pass a null sprite when the picture is only known later, such as a good's or a
// task's icon.
GameObject& deco(GameObject& parent, const char* name, const ui::RectSpec& where, eng::ImagePtr sprite,
                 glm::vec4 color = glm::vec4(1)) {
  GameObject& o = ui::createImage(parent, name, where, color, std::move(sprite));
  o.getComponent<ui::Image>()->raycastTarget = false;
  return o;
}

// The size serves both as the square's side in canvas units and, cut to an integer, as the size
// asked of GameArt. AskMenuScreensSprites cuts it in the same way.
GameObject& icon(GameObject& parent, const char* name, Icon which, float size, glm::vec2 pos = {}) {
  return deco(parent, name, ui::RectSpec::centered(glm::vec2(size), pos), GameArt::icon(which, static_cast<int>(size)));
}

// Needs a rect with a fixed size, because the picture is drawn at that size. In a stretched spec
// the size is only a difference from the parent's, as with the price text in buildBuyDialog, and
// cannot be used here. The same holds for card().
ui::Button& pushButton(GameObject& parent, const char* name, const ui::RectSpec& where, ButtonColor color) {
  return ui::createButton(parent, name, where, {}, glm::vec4(1.0f), Kit::button(color, px(where.size), kFinish));
}

// A bar: the track, and the fill as a child Image shown by its fill amount (left to right).
ui::Image& bar(GameObject& parent, const char* backName, const char* fillName, glm::vec2 pos, glm::vec2 size) {
  // Track and fill are drawn at the same size and the fill stretches over the track, so their
  // edges coincide. The fill is returned for its fill amount, which starts at 0; the track has to
  // be looked up by name.
  GameObject& back = deco(parent, backName, ui::RectSpec::centered(size, pos), Kit::progressTrack(px(size)));
  GameObject& fill = deco(back, fillName, ui::RectSpec::stretch(), Kit::progressFill(px(size)));
  ui::Image& img = *fill.getComponent<ui::Image>();
  img.type = ui::Image::Type::Filled;
  img.fillMethod = ui::Image::FillMethod::Horizontal;
  img.fillAmount = 0;
  return img;
}

// A light card (a screen's backing or a dialog's body).
GameObject& card(GameObject& parent, const char* name, const ui::RectSpec& where) {
  return ui::createImage(parent, name, where, glm::vec4(1.0f), Kit::card(px(where.size), kFinish));
}

// The night-blue plate behind a sub-screen, so the stage behind it does not fight its text.
GameObject& screenBack(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 pos = {}) {
  return ui::createImage(parent, name, ui::RectSpec::centered(size, pos), glm::vec4(1.0f),
                         Kit::plate(px(size), kScreenPlate, kScreenPlateRadius));
}

// A sub-screen's root: transparent, parked off to the left until it first slides in.
GameObject& subScreen(GameObject& mainMenu, const char* name) {
  GameObject& o = ui::createRect(mainMenu, name, ui::RectSpec::centered(screen.size));
  // Only x matters for parking. The height set here is the one the screen keeps, which is why
  // buildShopMenu changes y afterwards.
  o.transform().localPosition = glm::vec3(-screen.offX, 0, 0);
  return o;
}

// A dialog's full-screen background (fades in, takes every press) and its card, scaled to 0
// until the dialog opens.
GameObject& dialogCard(GameObject& back, const char* name, glm::vec2 size) {
  GameObject& c = card(back, name, ui::RectSpec::centered(size));
  c.transform().localScale = glm::vec3(0.0f);
  return c;
}

ui::Text& ribbonTitle(GameObject& c, glm::vec2 cardSize, float width, std::string_view text, bool english) {
  const glm::vec2 size{width, kRibbonHeight};
  // Lets the ribbon stand 30 units above the card's top edge. On the 420-high buying card the
  // centre is 210 - 38 + 30 = 202, so the ribbon spans 164 to 240 while the card ends at 210.
  const glm::vec2 centre{0, cardSize.y * 0.5f - kRibbonHeight * 0.5f + 30};
  deco(c, "Ribbon", ui::RectSpec::centered(size, centre), Kit::glossyRibbon(px(size)));
  // 52 units narrower than the ribbon, so a long title shrinks before it reaches the ribbon's
  // ends.
  ui::Text& t = label(c, "Title", ui::RectSpec::centered({width - 52, 76}, centre),
                      Kit::TextStyle{.size = 38, .bold = true}, text, english);
  return t;
}

std::string pick(bool english, std::string_view en, std::string_view cn) { return std::string(english ? en : cn); }

// ---------------------------------------------------------------- the bottom bar

void buildBottomBar(GameObject& mainMenu, bool english) {
  const auto& B = bottomBar;
  GameObject& bar = ui::createRect(mainMenu, "Bottom", ui::RectSpec::bottomBar(B.height));
  GameObject& back = ui::createRect(bar, "BottombarBack", ui::RectSpec::stretch());
  BottomUI& bottom = bar.addComponent<BottomUI>();
  struct Tab {
    const char* unselected;
    const char* selected;
    Icon icon;
    int label;  // in Texts: Attribute 0, Task 1, Store 2 (+3 for the selected twin)
  };
  // Listed from left to right as shown, which is the reverse of the order in Texts; that is why
  // each entry carries its own index instead of using the loop's.
  const Tab tabs[] = {{"ShopButtonUnSelect", "ShopButtonSelect", Icon::Shop, 2},
                      {"TaskButtonUnSelect", "TaskButtonSelect", Icon::Tasks, 1},
                      {"AttributeButtonUnSelect", "AttributeButtonSelect", Icon::Dumbbell, 0}};
  for (int i = 0; i < 3; ++i) {
    const Tab& t = tabs[i];
    const glm::vec2 centre{B.firstTabX + static_cast<float>(i) * B.tabStep, B.tabY};
    // The unselected button is made first and the selected twin second, in the same place, so the
    // twin draws over it.
    for (bool selected : {false, true}) {
      // The offset is that of the tab's lower left corner, so half the size is taken off the
      // centre: the first tab starts at 112 - 88 = 24 and 52 - 42 = 10.
      const ui::RectSpec where = ui::RectSpec::at({0, 0}, B.tabSize, centre - B.tabSize * 0.5f);
      // The selected twin is a plain picture that takes no presses; only the unselected one is a
      // button.
      GameObject& o = selected ? deco(back, t.selected, where, Kit::button(ButtonColor::Gold, px(B.tabSize), kFinish))
                               : pushButton(back, t.unselected, where, ButtonColor::Blue).gameObject();
      icon(o, "Icon", t.icon, B.iconSize, {B.iconX, 0});
      ui::Text& text = label(o, "Text", ui::RectSpec::centered(B.labelSize, {B.labelX, 0}), B.label);
      text.wrap = false;
      // The shop's label goes to slot 2 and that of its selected twin to 2 + 3 = 5, so the six
      // texts fill the array without overlap.
      bottom.Texts[static_cast<std::size_t>(t.label + (selected ? 3 : 0))] = &text;
      if (selected) o.setActive(false);
    }
  }
  // The badge rides on the Task tab; placed after the tabs so it draws over the selected twin too.
  GameObject* taskTab = back.find("TaskButtonUnSelect");
  // The tab is found by the name given in the table above and used without a null test, so
  // renaming it there means renaming it in this lookup too.
  GameObject& badge = deco(*taskTab, "new", ui::RectSpec::centered(glm::vec2(B.badgeSize), B.badgePos),
                           Kit::disc(static_cast<int>(B.badgeSize), Palette::refusal));
  deco(badge, "Ring", ui::RectSpec::stretch(), Kit::ring(static_cast<int>(B.badgeSize), 3, Palette::white));
  badge.setActive(false);
  (void)english;
}

// ---------------------------------------------------------------- attribute training

void buildAttributeMenu(GameObject& mainMenu, bool english) {
  const auto& A = attribute;
  GameObject& root = subScreen(mainMenu, "AttributeMenu");
  GameObject& back = screenBack(root, "AttributeBack", A.backSize);
  label(back, "Title", ui::RectSpec::centered(A.titleSize, A.titlePos), A.title,
        pick(english, "Training", "属性训练"), english);
  icon(back, "XPicon", Icon::Star, A.xpIconSize, A.xpIconPos);
  GameObject& xp = ui::createRect(back, "XpValue", ui::RectSpec::centered(A.xpValueSize, A.xpValuePos));
  label(xp, "Text", ui::RectSpec::stretch(), A.xp, "0", true);

  struct Row {
    const char* name;
    const char* valueBack;
    const char* value;
    const char* barBack;
    const char* barFill;
    Icon icon;
  };
  // The order stamina, skill, speed fixes both the cards' places and the index into AttIntText, so
  // reordering the rows changes which text the menu writes to.
  const Row rows[] = {
      {"Endurance", "EnduranceBack", "EnduranceValue", "EnduranceProgressBarBack", "EnduranceProgressBar", Icon::Heart},
      {"Technic", "TechnicBack", "TechnicValue", "TechnicProgressBarBack", "TechnicProgressBar", Icon::Racket},
      {"Agility", "AgilityBack", "AgilityValue", "AgilityProgressBarBack", "AgilityProgressBar", Icon::SkillSpeed}};
  root.setActive(false);  // the screen wakes on its first Show, with its fields in
  AttributeMenuUI& menu = root.addComponent<AttributeMenuUI>();
  // Each pass also appends four panels to adapttrans, so the panels of card i start at index 4 *
  // i: those of the skill card are 4 to 7.
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    // The offset i - 1 centres the three cards on the plate, at x = -346, 0 and 346.
    GameObject& c = card(back, r.name,
                         ui::RectSpec::centered(A.cardSize, {static_cast<float>(i - 1) * A.cardStep, A.cardY}));
    GameObject& valueBack =
        deco(c, r.valueBack, ui::RectSpec::centered(A.valueSize, A.valuePos), Kit::fieldPlate(px(A.valueSize)));
    icon(valueBack, "Icon", r.icon, A.iconSize, {A.iconX, 0});
    label(valueBack, r.value, ui::RectSpec::centered(A.valueTextSize, A.valueTextPos), A.value);
    ui::Text& des = label(c, "Des", ui::RectSpec::centered(A.desSize, A.desPos), A.des);
    menu.AttIntText[static_cast<std::size_t>(i)] = &des;
    bar(c, r.barBack, r.barFill, A.barPos, A.barSize);
    // bar() returns the fill, so the track is fetched by name. The percentage becomes its child
    // after the fill, and so draws over it.
    GameObject* barBack = c.find(r.barBack);
    label(*barBack, "Text", ui::RectSpec::stretch(), A.percent, "", true);
    ui::Button& train = pushButton(c, "CostXP", ui::RectSpec::centered(A.trainSize, A.trainPos), ButtonColor::Green);
    icon(train.gameObject(), "Icon", Icon::Star, A.xpIconSize, {A.xpIconX, 0});
    label(train.gameObject(), "Text", ui::RectSpec::centered(A.priceSize, {A.priceX, 0}), A.price, "", true);
    // The panels the wide-screen layout moves: value, description, bar, button.
    for (GameObject* p : {&valueBack, &des.gameObject(), barBack, &train.gameObject()}) menu.adapttrans.push_back(p);
  }
  menu.trans = &root;
}

// ---------------------------------------------------------------- the shop

// The list item: the good's picture, name and price, and what it is to the player.
GoodUI& buildGoodItem(GameObject& parent, bool english, const std::array<eng::ImagePtr, 3>& states) {
  const auto& G = goodItem;
  // Starts with background 0, the one for a good that is not bought, until the item is given its
  // good.
  ui::Button& b = ui::createButton(parent, "GoodUI", ui::RectSpec::centered(G.size), {}, glm::vec4(1), states[0]);
  GameObject& o = b.gameObject();
  // No picture yet, since it depends on the good. Keeping the aspect lets pictures of different
  // shapes fit the 92-unit square undistorted.
  deco(o, "Icon", ui::RectSpec::centered(glm::vec2(G.iconSize), G.iconPos), nullptr).getComponent<ui::Image>()
      ->preserveAspect = true;
  // Without wrapping, a long name shrinks on its single line instead of running down into the
  // price row.
  label(o, "Name", ui::RectSpec::centered(G.nameSize, G.namePos), G.name).wrap = false;
  GameObject& gold = icon(o, "Gold", Icon::Coin, G.coinSize, {G.coinX, G.pricePos.y});
  (void)gold;
  label(o, "GoldValue", ui::RectSpec::centered(G.priceSize, G.pricePos), G.price, "", true);
  GameObject& owned = deco(o, "Owned", ui::RectSpec::centered(G.stateSize, G.statePos),
                           Kit::plate(px(G.stateSize), kOwnedPlate, 12));
  label(owned, "Text", ui::RectSpec::stretch(), G.state, pick(english, "Owned", "已拥有"), english);
  GameObject& equipped = deco(o, "Equipped", ui::RectSpec::centered(G.stateSize, G.statePos),
                              Kit::plate(px(G.stateSize), kEquippedPlate, 12));
  label(equipped, "Text", ui::RectSpec::stretch(), G.state, pick(english, "Equipped", "已装备"), english);
  // tickPos is measured from the item's centre, but the icon's parent is the plate at {0, -66}.
  // Subtracting the plate's place gives {50, 132}, which puts the tick in the item's upper right
  // corner.
  icon(equipped, "Tick", Icon::Check, G.tickSize, G.tickPos - G.statePos);
  // Added last, because GoodUI finds its widgets by name and they have to exist by then.
  GoodUI& item = o.addComponent<GoodUI>();
  // All items share the same three pictures; only the pointers are copied.
  item.GoodState = states;
  return item;
}

void buildShopMenu(GameObject& mainMenu, bool english) {
  const auto& S = shop;
  GameObject& root = subScreen(mainMenu, "ShopMenu");
  root.transform().localPosition.y = 45;  // the shop rests 45 units up
  GameObject& back = screenBack(root, "ShopBack", S.backSize, S.backPos);
  // Tabs in the order the list shows them: role models, clothes, rackets, skills.
  const eng::ImagePtr tabOn = Kit::button(ButtonColor::Gold, px(S.tabSize), kFinish);
  const eng::ImagePtr tabOff = Kit::button(ButtonColor::Grey, px(S.tabSize), kFinish);
  // Switched off before the component is added, as in buildAttributeMenu, so that it does not wake
  // before the tab texts, pictures and template below are set.
  root.setActive(false);
  ShopMenuUI& menu = root.addComponent<ShopMenuUI>();
  const char* tabs[] = {"RolelBtn", "ClothBtn", "RacketBtn", "SkillBtn"};
  // TabTexts has skill before racket while the tabs show racket before skill: tab 2, "RacketBtn",
  // writes slot 3 and tab 3, "SkillBtn", writes slot 2.
  const std::size_t textSlot[] = {0, 1, 3, 2};  // TabTexts: role, cloth, skill, racket
  for (int i = 0; i < 4; ++i) {
    const ui::RectSpec where =
        ui::RectSpec::centered(S.tabSize, {S.firstTabX + static_cast<float>(i) * S.tabStep, S.tabY});
    ui::Button& b = ui::createButton(back, tabs[i], where, {}, glm::vec4(1), tabOff);
    menu.TabTexts[textSlot[i]] = &label(b.gameObject(), "Text", ui::RectSpec::stretch(6), S.tab);
  }
  ui::ScrollRect& scroll = ui::createScrollView(back, "Scorll", ui::RectSpec::centered(S.listSize, S.listPos));
  // Relies on createScrollView making a child of this name; the list items belong under it, not
  // under the view itself.
  GameObject& content = *scroll.gameObject().find("Content");
  auto& grid = content.addComponent<ui::GridLayoutGroup>();
  grid.cellSize = S.cellSize;
  grid.spacing = S.cellSpacing;
  grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  // Four columns take 4 * 136 + 3 * 6 = 562 units of the 580-wide list; a fifth would not fit.
  grid.constraintCount = 4;
  grid.childAlignment = ui::TextAnchor::UpperCenter;
  grid.padding = {0, 0, 6, 6};
  // The content has to grow with its rows for the list to scroll: three rows already need 3 * 172
  // + 2 * 10 = 536 units, and the list shows 380.
  grid.fitContentHeight = true;

  GameObject& des = card(root, "GoodDesBack", ui::RectSpec::centered(S.desSize, S.desPos));
  label(des, "GoodName", ui::RectSpec::centered(S.desNameSize, S.desNamePos), S.desName);
  GameObject& desText = ui::createRect(des, "GoodDesText", ui::RectSpec::centered(S.desTextSize, S.desTextPos));
  label(desText, "Text", ui::RectSpec::stretch(), S.desText);

  // Entry 0 is the selected tab's picture and entry 1 the others'. All four tabs are created with
  // the second one, so none looks selected until the menu chooses.
  menu.backsprites = {tabOn, tabOff};
  // In the order GoodUI::GoodState expects: not bought grey, bought a light card, equipped gold.
  const std::array<eng::ImagePtr, 3> states = {
      Kit::button(ButtonColor::Grey, px(goodItem.size), kFinish),
      Kit::card(px(goodItem.size), kFinish),
      Kit::button(ButtonColor::Gold, px(goodItem.size), kFinish),
  };
  // Captures by value, because the menu keeps this function and calls it after buildShopMenu has
  // returned; a reference to `states` would dangle by then.
  menu.goodTemplate = [english, states](GameObject& parent) -> GoodUI& {
    return buildGoodItem(parent, english, states);
  };
  menu.Adapttrans = {&back, &des, &desText};
  menu.trans = &root;
}

void buildBuyDialog(GameObject& mainMenu, bool english) {
  const auto& B = buy;
  // The full-screen back and the card inside it share one name, so seen from the main menu the
  // card is "ConfirmBuy/ConfirmBuy". The dialog component sits on the back.
  GameObject& back = ui::createImage(mainMenu, "ConfirmBuy", ui::RectSpec::stretch(), Palette::clear);
  // Beside the role, not over it: the role wears the good on offer while the dialog is up.
  GameObject& c = dialogCard(back, "ConfirmBuy", B.panelSize);
  // dialogCard centres the card, so it is moved to its place only now.
  ui::rectOf(c)->setAnchoredPosition(B.panelPos);
  ribbonTitle(c, B.panelSize, B.ribbonWidth, pick(english, "BUY", "购买"), english);
  // The disc is 24 units larger than the icon, which leaves a rim of 12 all round.
  // AskMenuScreensSprites repeats the same sum.
  GameObject& iconDisc = deco(c, "IconDisc", ui::RectSpec::centered(glm::vec2(B.iconSize + 24), B.iconPos),
                              Kit::iconDisc(static_cast<int>(B.iconSize + 24)));
  GameObject& goodIcon = deco(iconDisc, "Icon", ui::RectSpec::centered(glm::vec2(B.iconSize)), nullptr);
  goodIcon.getComponent<ui::Image>()->preserveAspect = true;
  ui::Text& name = label(c, "Name", ui::RectSpec::centered(B.nameSize, B.namePos), B.name);
  GameObject& price = ui::createRect(c, "Price", ui::RectSpec::centered(B.priceSize, B.pricePos));
  // Puts the coin at the left end of the price box: -100 + 20 = -80, so it spans -100 to -60.
  icon(price, "Gold", Icon::Coin, B.coinSize, {-B.priceSize.x * 0.5f + B.coinSize * 0.5f, 0});
  ui::RectSpec priceSpec = ui::RectSpec::stretch();
  // In a stretched rect the size is relative to the parent: 200 - 50 = 150 units wide. Shifted
  // right by 25 it spans -50 to 100, which leaves 10 units between the coin and the number.
  priceSpec.size = {-(B.coinSize + 10), 0};
  priceSpec.position = {(B.coinSize + 10) * 0.5f, 0};
  ui::Text& priceText = label(price, "GoldValue", priceSpec, B.price, "", true);
  ui::Button& confirm = pushButton(c, "Confirm", ui::RectSpec::centered(B.buttonSize, B.confirmPos), ButtonColor::Green);
  ui::Text& buyText = label(confirm.gameObject(), "Text", ui::RectSpec::stretch(8), B.buttonText);
  ui::Button& video = pushButton(c, "PlayVideoBuy", ui::RectSpec::centered(B.buttonSize, B.videoPos), ButtonColor::Gold);
  // The button carries two rows: the video icon with its caption above the middle, and the coin
  // with the amount of gold below it.
  icon(video.gameObject(), "Icon", Icon::Video, B.videoIconSize, {-74, 14});
  ui::Text& videoCaption = label(video.gameObject(), "Caption", ui::RectSpec::centered({140, 36}, {24, 16}),
                                 B.videoText, pick(english, "Free", "免费"), english);
  icon(video.gameObject(), "Gold", Icon::Coin, B.videoCoinSize, {-40, -20});
  ui::Text& videoGold = label(video.gameObject(), "Text", ui::RectSpec::centered({120, 36}, {30, -20}), B.videoText,
                              "", true);
  ui::Button& cancel = pushButton(c, "Cancel", ui::RectSpec::centered(B.cancelSize, B.cancelPos), ButtonColor::Red);
  ui::Text& cancelText = label(cancel.gameObject(), "Text", ui::RectSpec::stretch(6), B.buttonText);

  back.setActive(false);  // the dialog wakes once its fields are in
  ConfirmBuyUI& dialog = back.addComponent<ConfirmBuyUI>();
  dialog.GoldValue = &priceText;
  dialog.PlayVideoGoldValue = &videoGold;
  dialog.GoodIcon = goodIcon.getComponent<ui::Image>();
  dialog.GoodName = &name;
  // The order is confirm, video, cancel. The first and the last are created without text, so the
  // dialog has to write them.
  dialog.buttontexts = {&buyText, &videoCaption, &cancelText};
  dialog.ButtonImage = confirm.gameObject().getComponent<ui::Image>();
  // Entry 0 is the picture the confirm button already has. The grey one has the same size, so
  // swapping them does not distort the button.
  dialog.ButtonSprite = {Kit::button(ButtonColor::Green, px(B.buttonSize), kFinish),
                         Kit::button(ButtonColor::Grey, px(B.buttonSize), kFinish)};
}

// ---------------------------------------------------------------- tasks

TaskUI& buildTaskCard(GameObject& parent, bool english, const std::array<eng::ImagePtr, 2>& claim) {
  const auto& T = task;
  GameObject& o = card(parent, "TaskUI", ui::RectSpec::centered(T.cardSize));
  GameObject& disc = deco(o, "IconDisc", ui::RectSpec::centered(glm::vec2(T.iconSize + 16), T.iconPos),
                          Kit::iconDisc(static_cast<int>(T.iconSize + 16)));
  (void)disc;
  // A sibling of the disc rather than its child, unlike in the buying dialog. It shares the disc's
  // centre and draws over it because it is made later.
  deco(o, "TaskIcon", ui::RectSpec::centered(glm::vec2(T.iconSize), T.iconPos), nullptr);
  GameObject& nameBack = ui::createRect(o, "TaskName", ui::RectSpec::centered(T.nameSize, T.namePos));
  label(nameBack, "Text", ui::RectSpec::stretch(), T.name);
  label(o, "DesText", ui::RectSpec::centered(T.desSize, T.desPos), T.des);
  GameObject& barBack =
      deco(o, "TaskBarBack", ui::RectSpec::centered(T.barSize, T.barPos), Kit::progressTrack(px(T.barSize)));
  // The count is a child of this fill and not of the track, unlike on the attribute cards, so its
  // path from the card is "TaskBarBack/TaskBar/Text".
  GameObject& fill = deco(barBack, "TaskBar", ui::RectSpec::stretch(), Kit::progressFill(px(T.barSize)));
  ui::Image& fillImage = *fill.getComponent<ui::Image>();
  fillImage.type = ui::Image::Type::Filled;
  fillImage.fillMethod = ui::Image::FillMethod::Horizontal;
  // The count stays readable over the empty and the full part alike: it spans the whole track.
  label(fill, "Text", ui::RectSpec::stretch(), T.progress, "", true);
  GameObject& reward = ui::createRect(o, "RewardBack", ui::RectSpec::centered(T.rewardSize, T.rewardPos));
  icon(reward, "Gold", Icon::Coin, T.rewardIconSize, {-92, 0});
  label(reward, "Text", ui::RectSpec::centered({80, 40}, {-30, 0}), T.reward, "", true);
  icon(reward, "Xp", Icon::Star, T.rewardIconSize, {32, 0});
  label(reward, "XpText", ui::RectSpec::centered({70, 40}, {88, 0}), T.reward, "", true);
  // Starts with the grey picture; the card switches to the green one through the fields set below.
  ui::Button& button = ui::createButton(o, "TaskButton", ui::RectSpec::centered(T.claimSize, T.claimPos), {},
                                        glm::vec4(1), claim[0]);
  label(button.gameObject(), "Text", ui::RectSpec::stretch(6), T.claim, pick(english, "Claim", "领取"), english);
  // Off while the component is added and its pictures are set, so that it wakes no earlier than
  // the setActive(true) below.
  o.setActive(false);
  TaskUI& cardUi = o.addComponent<TaskUI>();
  // Both languages share one picture, because the caption is a separate text on the button.
  cardUi.unableimage_en = cardUi.unableimage_cn = claim[0];
  cardUi.activeimage_en = cardUi.activeimage_cn = claim[1];
  o.setActive(true);
  return cardUi;
}

void buildTaskMenu(GameObject& mainMenu, bool english) {
  const auto& T = task;
  GameObject& root = subScreen(mainMenu, "TaskMenu");
  // The panel's plate is the list's viewport, so the grid is "TaskMenuBack/Content".
  ui::ScrollRect& scroll = ui::createScrollView(root, "TaskMenuBack", ui::RectSpec::centered(T.backSize));
  // The view's own object carries the plate, so no separate backing is made with screenBack as on
  // the other two screens.
  GameObject& back = scroll.gameObject();
  ui::Image& plate = *back.getComponent<ui::Image>();
  plate.sprite = Kit::plate(px(T.backSize), kScreenPlate, kScreenPlateRadius);
  // The colour tints the sprite, so white shows the plate in its own colours.
  plate.color = glm::vec4(1);
  GameObject& content = *back.find("Content");
  auto& grid = content.addComponent<ui::GridLayoutGroup>();
  grid.cellSize = T.cellSize;
  grid.spacing = T.cellSpacing;
  grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.childAlignment = ui::TextAnchor::UpperCenter;
  grid.padding = {16, 16, 20, 20};
  grid.fitContentHeight = true;
  // Entry 0 is grey and entry 1 green; buildTaskCard takes them as the unable and the active
  // picture in that order.
  const std::array<eng::ImagePtr, 2> claim = {Kit::button(ButtonColor::Grey, px(T.claimSize), kFinish),
                                              Kit::button(ButtonColor::Green, px(T.claimSize), kFinish)};
  root.setActive(false);
  TaskMenuUI& menu = root.addComponent<TaskMenuUI>();
  // As in the shop, the captures are copies, since the menu makes cards long after this function
  // has ended.
  menu.taskTemplate = [english, claim](GameObject& parent) -> TaskUI& { return buildTaskCard(parent, english, claim); };
  menu.trans = &root;
}

// ---------------------------------------------------------------- the rating dialog

void buildRateDialog(GameObject& mainMenu, bool english) {
  const auto& R = rate;
  // Back and card share a name here as well, so the card's path is
  // "ConfirmAppRate/ConfirmAppRate".
  GameObject& back = ui::createImage(mainMenu, "ConfirmAppRate", ui::RectSpec::stretch(), Palette::clear);
  GameObject& c = dialogCard(back, "ConfirmAppRate", R.panelSize);
  ribbonTitle(c, R.panelSize, R.ribbonWidth, pick(english, "RATE US", "给我们评分"), english);
  GameObject& emblem = deco(c, "Emblem", ui::RectSpec::centered(glm::vec2(R.emblemSize), R.emblemPos), nullptr);
  GameObject& stars = deco(c, "Stars", ui::RectSpec::centered(R.starsSize, R.starsPos), nullptr);
  // The box is 260 x 48, so without this a star picture would be stretched wide.
  stars.getComponent<ui::Image>()->preserveAspect = true;
  label(c, "Text", ui::RectSpec::centered(R.textSize, R.textPos), R.text,
        pick(english, "Enjoying the game? Rate it and get 2000 gold!", "喜欢这款游戏吗？去评分即可获得2000金币！"));
  ui::Button& yes = pushButton(c, "Confirm", ui::RectSpec::centered(R.buttonSize, R.confirmPos), ButtonColor::Green);
  label(yes.gameObject(), "Text", ui::RectSpec::stretch(6), R.buttonText, pick(english, "Rate", "去评分"), english);
  ui::Button& no = pushButton(c, "Cancel", ui::RectSpec::centered(R.buttonSize, R.cancelPos), ButtonColor::Blue);
  label(no.gameObject(), "Text", ui::RectSpec::stretch(6), R.buttonText, pick(english, "Later", "以后再说"), english);
  back.setActive(false);
  ConfirmAppRateUI& dialog = back.addComponent<ConfirmAppRateUI>();
  // Entry 0 is the emblem and entry 1 the stars. Both are created without a picture, so they
  // depend on the sprites set next.
  dialog.images = {emblem.getComponent<ui::Image>(), stars.getComponent<ui::Image>()};
  // 0 and 2 Chinese, 1 and 3 English: the emblem's two variants, and a star in two colours.
  const int sw = static_cast<int>(R.starsSize.x);
  dialog.sprites = {GameArt::logo(GameArt::LogoVariant::Chinese, static_cast<int>(R.emblemSize)),
                    GameArt::logo(GameArt::LogoVariant::English, static_cast<int>(R.emblemSize)),
                    GameArt::monoIcon(Icon::Star, sw / 5, Palette::refusal),
                    GameArt::monoIcon(Icon::Star, sw / 5, Palette::gold)};
}

}  // namespace

void BuildMenuScreens(eng::Engine& engine, GameObject& mainMenu) {
  (void)engine;
  // The language is read once per build and copied into the shop and task templates, so list items
  // made later use the same one.
  const bool english = OrvKit::IFEnglish();
  buildAttributeMenu(mainMenu, english);
  buildShopMenu(mainMenu, english);
  buildTaskMenu(mainMenu, english);
  // Built after the three screens, so that the bar draws over them as they slide.
  buildBottomBar(mainMenu, english);
}

void BuildMenuDialogs(eng::Engine& engine, GameObject& mainMenu) {
  (void)engine;
  const bool english = OrvKit::IFEnglish();
  // The dialogs become children of the same object as the screens, so calling this after
  // BuildMenuScreens puts them on top of the screens and the bar.
  buildBuyDialog(mainMenu, english);
  buildRateDialog(mainMenu, english);
}

void BuildTaskCompleteBanner(GameObject& canvas, float topInset) {
  const auto& B = banner;
  const bool english = OrvKit::IFEnglish();
  // The banner hangs from the top of an area that starts `topInset` below the screen's top edge,
  // so it can keep clear of a bar there; hidden, it waits above the screen.
  ui::RectSpec areaSpec = ui::RectSpec::stretch();
  // Cuts the inset off the top only: with an inset of 96 the area is 96 shorter and its centre
  // moves down by 48, so the bottom edge stays where it was.
  areaSpec.size = {0, -topInset};
  areaSpec.position = {0, -topInset * 0.5f};
  GameObject& area = ui::createRect(canvas, "TaskCompleteArea", areaSpec);
  // The hidden place is measured from the area's top edge, which lies below the screen's, so the
  // inset is added back: with 96 the offset is 316 from the area and still 220 from the screen.
  ui::RectSpec where = ui::RectSpec::at({0.5f, 1.0f}, B.size, B.hidden + glm::vec2(0, topInset));
  GameObject& o = ui::createImage(area, "TaskComplete", where, glm::vec4(1),
                                  Kit::satinRibbon(px(B.size), kBannerColor));
  // The banner can pass over a running screen without catching its presses.
  o.getComponent<ui::Image>()->raycastTarget = false;
  icon(o, "Icon", Icon::Check, B.iconSize, B.iconPos);
  ui::Text& heading = label(o, "Heading", ui::RectSpec::centered(B.headingSize, B.headingPos), B.heading,
                            english ? "Task Completed" : "任务完成", english);
  ui::Text& name = label(o, "Name", ui::RectSpec::centered(B.nameSize, B.namePos), B.name);
  // Off and on again around the component for the same reason as in buildTaskCard. The banner then
  // stays active and is out of sight by its position alone.
  o.setActive(false);
  TaskCompleteUI& bannerUi = o.addComponent<TaskCompleteUI>();
  bannerUi.texts = {&heading, &name};
  o.setActive(true);
}

// Calls the art functions for the pictures the builders above use, and drops the results. Each
// call has to repeat its builder's arguments exactly, including size, colour, finish and literal
// radii, or it asks for a different picture from the one shown. A picture added or resized above
// needs the same change here.
void AskMenuScreensSprites() {
  auto ic = [](Icon i, float size) { GameArt::icon(i, static_cast<int>(size)); };
  const auto& B = bottomBar;
  Kit::button(ButtonColor::Blue, px(B.tabSize), kFinish);
  Kit::button(ButtonColor::Gold, px(B.tabSize), kFinish);
  for (Icon i : {Icon::Shop, Icon::Tasks, Icon::Dumbbell}) ic(i, B.iconSize);
  Kit::disc(static_cast<int>(B.badgeSize), Palette::refusal);
  // The thickness of 3 repeats the literal in buildBottomBar.
  Kit::ring(static_cast<int>(B.badgeSize), 3, Palette::white);
  const auto& A = attribute;
  Kit::plate(px(A.backSize), kScreenPlate, kScreenPlateRadius);
  ic(Icon::Star, A.xpIconSize);
  Kit::card(px(A.cardSize), kFinish);
  Kit::fieldPlate(px(A.valueSize));
  for (Icon i : {Icon::Heart, Icon::Racket, Icon::SkillSpeed}) ic(i, A.iconSize);
  Kit::progressTrack(px(A.barSize));
  Kit::progressFill(px(A.barSize));
  Kit::button(ButtonColor::Green, px(A.trainSize), kFinish);
  const auto& S = shop;
  const auto& G = goodItem;
  Kit::plate(px(S.backSize), kScreenPlate, kScreenPlateRadius);
  Kit::button(ButtonColor::Gold, px(S.tabSize), kFinish);
  Kit::button(ButtonColor::Grey, px(S.tabSize), kFinish);
  Kit::card(px(S.desSize), kFinish);
  // The grey and gold buttons are item states 0 and 2; state 1 is the card asked for next.
  for (ButtonColor c : {ButtonColor::Grey, ButtonColor::Gold}) Kit::button(c, px(G.size), kFinish);
  Kit::card(px(G.size), kFinish);
  ic(Icon::Coin, G.coinSize);
  // The radius of 12 repeats the literal in buildGoodItem, here and for the equipped plate.
  Kit::plate(px(G.stateSize), kOwnedPlate, 12);
  Kit::plate(px(G.stateSize), kEquippedPlate, 12);
  ic(Icon::Check, G.tickSize);
  const auto& Y = buy;
  Kit::card(px(Y.panelSize), kFinish);
  Kit::glossyRibbon(px({Y.ribbonWidth, kRibbonHeight}));
  Kit::iconDisc(static_cast<int>(Y.iconSize + 24));
  ic(Icon::Coin, Y.coinSize);
  for (ButtonColor c : {ButtonColor::Green, ButtonColor::Gold, ButtonColor::Grey})
    Kit::button(c, px(Y.buttonSize), kFinish);
  ic(Icon::Video, Y.videoIconSize);
  ic(Icon::Coin, Y.videoCoinSize);
  Kit::button(ButtonColor::Red, px(Y.cancelSize), kFinish);
  const auto& T = task;
  Kit::plate(px(T.backSize), kScreenPlate, kScreenPlateRadius);
  for (ButtonColor c : {ButtonColor::Grey, ButtonColor::Green}) Kit::button(c, px(T.claimSize), kFinish);
  Kit::card(px(T.cardSize), kFinish);
  // The task cards' rim is 16 and not 24 as in the buying dialog, so this disc is 92 + 16 = 108
  // and the other 128 + 24 = 152.
  Kit::iconDisc(static_cast<int>(T.iconSize + 16));
  Kit::progressTrack(px(T.barSize));
  Kit::progressFill(px(T.barSize));
  ic(Icon::Coin, T.rewardIconSize);
  ic(Icon::Star, T.rewardIconSize);
  const auto& R = rate;
  Kit::card(px(R.panelSize), kFinish);
  Kit::glossyRibbon(px({R.ribbonWidth, kRibbonHeight}));
  for (ButtonColor c : {ButtonColor::Green, ButtonColor::Blue}) Kit::button(c, px(R.buttonSize), kFinish);
  for (GameArt::LogoVariant v : {GameArt::LogoVariant::Chinese, GameArt::LogoVariant::English})
    GameArt::logo(v, static_cast<int>(R.emblemSize));
  // The same integer sum as in buildRateDialog: 260 cut to an integer, then divided by 5, gives
  // 52.
  for (glm::vec4 c : {Palette::refusal, Palette::gold})
    GameArt::monoIcon(Icon::Star, static_cast<int>(R.starsSize.x) / 5, c);
  const auto& N = banner;
  Kit::satinRibbon(px(N.size), kBannerColor);
  ic(Icon::Check, N.iconSize);
}
