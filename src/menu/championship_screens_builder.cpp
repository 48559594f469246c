// Builds the tournament screen and the difficulty dialog under the main menu: where each element
// sits (canvas units on the 1280 x 720 reference, from the parent's centre unless anchored) and
// the pictures they wear. The screens' components look their parts up by these names.
#include <string>

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/orv_kit.h"
#include "engine/art/sprites.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "menu/champion_group_ui.h"
#include "menu/champion_ship_result_ui.h"
#include "menu/game_difficulty_select_ui.h"
#include "menu/group_ui.h"
#include "menu/knockout_match_ui.h"

namespace ui = eng::ui;
namespace Kit = UiKit;
using eng::GameObject;
using Kit::ButtonColor;
// The tournament opens from the start screen, so it wears the start screen's satin finish.
constexpr Kit::Finish kFinish = Kit::Finish::Satin;

namespace {

// Sizes and places of the tournament screen. BuildGroupTable, SlotPlaces, BracketLines and
// BuildSlot compute from them, and AskChampionshipScreenSprites asks for pictures at these same
// sizes, so a change here reaches all of them.
struct TournamentLayout {
  glm::vec2 titlePos{0, 306};
  glm::vec2 titleSize{520, 64};
  Kit::TextStyle title{.size = 38, .bold = true};
  // Group tables: a 4 x 2 grid.
  glm::vec2 tableSize{298, 240};
  // Columns are 316 apart and a table is 298 wide, which leaves 18 between neighbours.
  float tableX[4]{-474, -158, 158, 474};
  // Rows are 256 apart and a table is 240 high, which leaves 16.
  float tableY[2]{144, -112};
  // Header, rows and gaps have to fit the table's height: 44 + 4 x 44 + 3 x 4 = 232 of 240.
  float headerHeight = 44;
  float rowHeight = 44;
  float rowGap = 4;
  Kit::TextStyle tableTitle{.size = 26, .color = Kit::Palette::gold, .bold = true};
  Kit::TextStyle rowName{.size = 22, .alignment = ui::TextAnchor::MiddleLeft};
  Kit::TextStyle rowNumber{.size = 22, .bold = true};
  Kit::TextStyle columnHead{.size = 16, .color = Kit::Palette::whiteSoft};
  // The bracket: columns from the outside in, rows of the round of sixteen 62 apart.
  glm::vec2 slotSize{164, 50};
  // Centres for the left half; SlotPlaces negates them for the right. Columns are 176 apart and a
  // slot is 164 wide, so 12 remain for the connectors.
  float columnX[3]{-556, -380, -204};
  // Eight slots 62 apart span 434, so starting at 217 puts the last at -217 and the column is
  // centred on its parent.
  float sixteenTop = 217;
  float sixteenStep = 62;
  // The finalists sit at 48 and -48. With slots 50 high this leaves 46 clear between them.
  float finalY = 48;
  Kit::TextStyle slotName{.size = 20, .alignment = ui::TextAnchor::MiddleLeft};
  Kit::TextStyle slotScore{.size = 24, .color = Kit::Palette::gold, .bold = true};
  Kit::TextStyle slotCup{.size = 14, .color = Kit::Palette::whiteSoft, .alignment = ui::TextAnchor::MiddleLeft};
  Kit::TextStyle finalText{.size = 26, .color = Kit::Palette::gold, .bold = true};
  glm::vec4 lineColor{1, 1, 1, 0.35f};
  // The buttons along the bottom edge (pivot at their bottom).
  glm::vec2 buttonSize{250, 84};
  float buttonY = 16;
  float cancelX = -470;
  float continueX = 470;
  Kit::TextStyle button{.size = 32, .bold = true};
  // The result dialog.
  glm::vec2 resultSize{560, 330};
  Kit::TextStyle result{.size = 52, .color = Kit::Palette::ink, .bold = true};
  glm::vec2 okSize{220, 80};
};
inline const TournamentLayout tournament{};

// Sizes and places of the difficulty dialog, read by BuildGameDifficultySelectUI and again by
// AskChampionshipScreenSprites.
struct DifficultyLayout {
  glm::vec2 cardSize{620, 440};
  glm::vec2 ribbonSize{380, 70};
  // Labels are right-aligned in a box 230 wide and so end at -35; values are left-aligned in a box
  // 220 wide around 110 and start at 0. The 35 between is the gutter.
  float labelX = -150;
  float valueX = 110;
  float rankY = 118;
  float cupY = 62;
  float levelY = -52;
  glm::vec2 levelPlateSize{220, 64};
  // The level plate reaches 110 to each side and a 64 wide stepper centred at 170 begins at 138,
  // so 28 stay free between them.
  float stepperX = 170;
  float stepperSize = 64;
  glm::vec2 startSize{260, 86};
  float startY = -150;
  Kit::TextStyle label{.size = 26, .color = Kit::Palette::inkSoft, .alignment = ui::TextAnchor::MiddleRight};
  Kit::TextStyle value{.size = 30, .color = Kit::Palette::ink, .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
  Kit::TextStyle level{.size = 32, .bold = true};
  Kit::TextStyle ribbon{.size = 32, .bold = true};
  Kit::TextStyle start{.size = 34, .bold = true};
};
inline const DifficultyLayout difficulty{};

glm::ivec2 px(glm::vec2 s) { return glm::ivec2(glm::round(s)); }

// Makes a one-line text that gives up its clicks, so a label lying on a button does not take the
// press meant for it.
ui::Text& Label(GameObject& parent, std::string name, const ui::RectSpec& where, const Kit::TextStyle& style,
                std::string text = {}) {
  ui::Text& t = ui::createText(parent, std::move(name), where, std::move(text));
  Kit::applyStyle(t, style);
  t.raycastTarget = false;
  t.wrap = false;
  // A long name or translation shrinks to fit its box, down to size 10, and never grows past the
  // style's own size. With wrapping off, this is how long text is made to fit.
  t.bestFit = true;
  t.maxSize = style.size;
  t.minSize = 10;
  return t;
}

// Makes a picture that takes no clicks. It returns the object so that callers can hang children on
// it; a null sprite with a colour, as Line passes, gives a plain bar.
GameObject& Deco(GameObject& parent, std::string name, const ui::RectSpec& where, eng::ImagePtr sprite,
                 glm::vec4 color = glm::vec4(1)) {
  GameObject& o = ui::createImage(parent, std::move(name), where, color, std::move(sprite));
  o.getComponent<ui::Image>()->raycastTarget = false;
  return o;
}

// A second fill of -1 is the default for callers that name a single colour; SlotBacks writes it
// out only to reach the outline arguments behind it.
eng::ImagePtr Plate(glm::vec2 size, glm::vec4 fill, glm::vec4 fill2 = glm::vec4(-1), bool horizontal = false,
                    glm::vec4 outline = glm::vec4(0), float outlineWidth = 0, float radius = 10) {
  return eng::art::panel({.width = px(size).x,
                          .height = px(size).y,
                          .radius = radius,
                          .fill = fill,
                          .fill2 = fill2,
                          .horizontal = horizontal,
                          .outline = outline,
                          .outlineWidth = outlineWidth});
}

// The player's highlight: a gold frame of four bars around the parent, `inset` outside it.
GameObject& Frame(GameObject& parent, float inset, float width) {
  // The negative margin makes the frame larger than its parent. In BuildSlot an inset of 2 with
  // bars 3 wide covers 2 units outside the slot and 1 inside.
  GameObject& frame = ui::createRect(parent, "border", ui::RectSpec::stretch(-inset));
  const glm::vec4 gold = Kit::Palette::gold;
  // Along its length a bar has size 0 because the anchors already span the whole edge; only the
  // thickness is given. The pivot is the middle of the anchors, (0.5, 1) for the top bar, so the
  // thickness grows inward from the frame's edge.
  auto bar = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    ui::RectSpec r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = (anchorMin + anchorMax) * 0.5f;
    r.size = size;
    GameObject& o = ui::createImage(frame, name, r, gold);
    o.getComponent<ui::Image>()->raycastTarget = false;
  };
  bar("Top", {0, 1}, {1, 1}, {0, width});
  bar("Bottom", {0, 0}, {1, 0}, {0, width});
  bar("Left", {0, 0}, {0, 1}, {width, 0});
  bar("Right", {1, 0}, {1, 1}, {width, 0});
  return frame;
}

// The label child must keep the name "Text": BuildChampionGroupUI finds the Continue caption by
// it, and ChampionShipResultUI::Awake looks up the OK caption by the same name.
ui::Button& PushButton(GameObject& parent, std::string name, const ui::RectSpec& where, ButtonColor color,
                       const Kit::TextStyle& style) {
  ui::Button& b =
      ui::createButton(parent, std::move(name), where, {}, glm::vec4(1), Kit::button(color, px(where.size), kFinish));
  Label(b.gameObject(), "Text", ui::RectSpec::stretch(8), style);
  return b;
}

// Anchor and pivot are both at the bottom middle, so y is the gap under the element and x its
// distance from the middle of the parent.
ui::RectSpec Bottom(glm::vec2 size, float x, float y) {
  ui::RectSpec s;
  s.anchorMin = s.anchorMax = {0.5f, 0.0f};
  s.pivot = {0.5f, 0.0f};
  s.size = size;
  s.position = {x, y};
  return s;
}

// ---------------------------------------------------------------- group tables
eng::ImagePtr TablePlate() {
  // The picture depends on the layout alone, so each table, and AskChampionshipScreenSprites, asks
  // for the same one.
  const TournamentLayout& L = tournament;
  return Plate(L.tableSize, {0.10f, 0.11f, 0.24f, 0.86f}, {0.06f, 0.07f, 0.16f, 0.9f}, false, {1, 1, 1, 0.18f}, 2, 14);
}

// Row backgrounds: 0 not going through, 1 going through.
std::array<eng::ImagePtr, 2> RowBacks() {
  const TournamentLayout& L = tournament;
  // The width of 298 - 12 = 286 repeats rowSize in BuildGroupTable; change both together or the
  // picture is stretched over the row.
  return {Plate({L.tableSize.x - 12, L.rowHeight}, {1, 1, 1, 0.07f}),
          Plate({L.tableSize.x - 12, L.rowHeight}, {0.20f, 0.72f, 0.44f, 0.55f}, {0.12f, 0.52f, 0.32f, 0.55f})};
}

// Builds one table with its four rows and hands its component back through `out`, which is written
// only at the end. Names, scores and highlights are left for GroupUI to fill in through the
// pointers stored here.
void BuildGroupTable(GameObject& view, int index, GroupUI*& out, const std::array<eng::ImagePtr, 2>& rowBacks) {
  const TournamentLayout& L = tournament;
  // The index must be 0 to 7, counted along the rows. Index 5 gives column 1 and row 1, so Group6
  // stands at (-158, -112).
  const glm::vec2 pos{L.tableX[index % 4], L.tableY[index / 4]};
  GameObject& table = ui::createImage(view, "Group" + std::to_string(index + 1),
                                      ui::RectSpec::centered(L.tableSize, pos), glm::vec4(1), TablePlate());
  table.getComponent<ui::Image>()->raycastTarget = false;
  // Children are placed from the table's centre, so its upper edge is at 120 and the header is
  // centred at 120 - 22 = 98.
  const float top = L.tableSize.y * 0.5f;
  const float w = L.tableSize.x;
  Label(table, "Title", ui::RectSpec::centered({w * 0.5f, L.headerHeight}, {-w * 0.2f, top - L.headerHeight * 0.5f}),
        L.tableTitle);
  Deco(table, "CupHead", ui::RectSpec::centered({22, 22}, {w * 0.5f - 96, top - L.headerHeight * 0.5f}),
       GameArt::icon(GameArt::Icon::Trophy, 32));
  const bool english = OrvKit::IFEnglish();
  Label(table, "PointsHead", ui::RectSpec::centered({50, L.headerHeight}, {w * 0.5f - 30, top - L.headerHeight * 0.5f}),
        L.columnHead, english ? "PTS" : "积分");
  GroupUI& g = table.addComponent<GroupUI>();
  const glm::vec2 rowSize{w - 12, L.rowHeight};
  for (int r = 0; r < 4; ++r) {
    // Row centres come out at 54, 6, -42 and -90. The last row ends at -112, which is 8 above the
    // table's lower edge.
    const float y = top - L.headerHeight - L.rowHeight * 0.5f - static_cast<float>(r) * (L.rowHeight + L.rowGap);
    GameObject& row = ui::createImage(table, "Role" + std::to_string(r + 1), ui::RectSpec::centered(rowSize, {0, y}),
                                      glm::vec4(1), rowBacks[0]);
    row.getComponent<ui::Image>()->raycastTarget = false;
    Label(row, "Rank", ui::RectSpec::centered({26, L.rowHeight}, {-rowSize.x * 0.5f + 18, 0}), L.columnHead,
          std::to_string(r + 1));
    ui::Text& name =
        Label(row, "Name", ui::RectSpec::centered({146, L.rowHeight}, {-rowSize.x * 0.5f + 110, 0}), L.rowName);
    // The frame is built for each row but starts hidden; GroupUI holds a pointer to it for showing
    // the player's row.
    GameObject& border = Frame(row, 1, 3);
    border.setActive(false);
    GameObject& cup = Deco(row, "CupIcon", ui::RectSpec::centered({20, 20}, {rowSize.x * 0.5f - 106, 0}),
                           GameArt::icon(GameArt::Icon::Trophy, 32));
    // The count is a child of the cup icon, so its offset is measured from the icon and it moves
    // and hides with it.
    ui::Text& cups = Label(cup, "IconText", ui::RectSpec::centered({56, L.rowHeight}, {40, 0}), L.slotCup);
    ui::Text& points =
        Label(row, "Text", ui::RectSpec::centered({46, L.rowHeight}, {rowSize.x * 0.5f - 26, 0}), L.rowNumber);
    // The five arrays run in parallel: the same index must mean the same row in all of them.
    const std::size_t i = static_cast<std::size_t>(r);
    g.RoleNames[i] = &name;
    g.CupCounts[i] = &cups;
    g.RoleScores[i] = &points;
    g.backimage[i] = row.getComponent<ui::Image>();
    g.borders[i] = &border;
  }
  // The component keeps both backgrounds, since rows are built with number 0 and may have to
  // change to number 1 later.
  g.backsprite = rowBacks;
  out = &g;
}

// ---------------------------------------------------------------- the bracket
struct SlotPlace {
  // The slot's centre, from the centre of the bracket view.
  glm::vec2 pos;
  ChampionShipsSchedule type;
  // Which half the slot belongs to. Both finalists stand at x 0, so for them it tells which half
  // feeds the slot: true for 28, false for 29.
  bool left;
};

// The 30 slots in bracket order: 0-15 round of sixteen (0-7 left, 8-15 right), 16-23
// quarter-finals, 24-27 semi-finals, 28-29 the final.
std::array<SlotPlace, 30> SlotPlaces() {
  const TournamentLayout& L = tournament;
  std::array<SlotPlace, 30> s{};
  // Heights are worked out once and used for both halves, which keeps left and right level.
  float y16[8];
  for (int i = 0; i < 8; ++i) y16[i] = L.sixteenTop - L.sixteenStep * static_cast<float>(i);
  float y8[4], y4[2];
  // Each later slot lies halfway between the two that feed it. From 217 and 155 comes 186, and the
  // quarter-finals stand at 186, 62, -62 and -186; the semi-finals then at 124 and -124.
  for (int i = 0; i < 4; ++i) y8[i] = (y16[2 * i] + y16[2 * i + 1]) * 0.5f;
  for (int i = 0; i < 2; ++i) y4[i] = (y8[2 * i] + y8[2 * i + 1]) * 0.5f;
  for (int side = 0; side < 2; ++side) {
    // The right half is the left with x negated, so column -556 becomes 556.
    const float sign = side == 0 ? 1.0f : -1.0f;
    const bool left = side == 0;
    for (int i = 0; i < 8; ++i)
      s[static_cast<std::size_t>(side * 8 + i)] = {{L.columnX[0] * sign, y16[i]}, ChampionShipsSchedule::SixTeen, left};
    for (int i = 0; i < 4; ++i)
      s[static_cast<std::size_t>(16 + side * 4 + i)] = {
          {L.columnX[1] * sign, y8[i]}, ChampionShipsSchedule::Eight, left};
    for (int i = 0; i < 2; ++i)
      s[static_cast<std::size_t>(24 + side * 2 + i)] = {
          {L.columnX[2] * sign, y4[i]}, ChampionShipsSchedule::Four, left};
  }
  // The final is stacked, not mirrored: the winner of the left half goes above, that of the right
  // half below.
  s[28] = {{0, L.finalY}, ChampionShipsSchedule::Final, true};
  s[29] = {{0, -L.finalY}, ChampionShipsSchedule::Final, false};
  return s;
}

// Draws a straight connector as a thin rectangle. The points must share an x or a y; a slanted
// pair would fill the whole box between them.
void Line(GameObject& parent, glm::vec2 a, glm::vec2 b) {
  const TournamentLayout& L = tournament;
  const glm::vec2 centre = (a + b) * 0.5f;
  // The side with no length becomes 3 thick. The absolute value lets the points come in either
  // order, which the mirrored right half needs.
  const glm::vec2 size{std::max(std::abs(b.x - a.x), 3.0f), std::max(std::abs(b.y - a.y), 3.0f)};
  Deco(parent, "Line", ui::RectSpec::centered(size, centre), nullptr, L.lineColor);
}

// The connectors from each pair of slots (a match) to the slot its winner takes.
void BracketLines(GameObject& view, const std::array<SlotPlace, 30>& s) {
  // Positions are slot centres, so half a width, 82, is needed to reach a slot's edge.
  const float half = tournament.slotSize.x * 0.5f;
  auto join = [&](std::size_t a, std::size_t b, glm::vec2 to) {
    // Points towards the middle of the screen: +1 from the left half, -1 from the right. Slots a
    // and b must be in the same half and column.
    const float sign = s[a].left ? 1.0f : -1.0f;
    const float x = s[a].pos.x + sign * (half + 4);
    // The bend lies midway between the two columns. For the first left pair x is -556 + 86 = -470,
    // the target's near edge is -380 - 82 = -462, and so mid is -466.
    const float mid = (x + to.x - sign * half) * 0.5f;
    Line(view, {x, s[a].pos.y}, {mid, s[a].pos.y});
    Line(view, {x, s[b].pos.y}, {mid, s[b].pos.y});
    // This upright joins the pair. The target's height lies between theirs, so the last piece
    // always starts on it, even for the final, where 48 lies between 124 and -124.
    Line(view, {mid, s[a].pos.y}, {mid, s[b].pos.y});
    Line(view, {mid, to.y}, {to.x - sign * half, to.y});
  };
  // Slots 2m and 2m + 1 feed slot 16 + m, and the next round follows the same pattern from 16 to
  // 24. The winner of 10 and 11 moves to 21, the winner of 20 and 21 to 26, and the winner of 26
  // and 27 to 29.
  for (std::size_t m = 0; m < 8; ++m) join(2 * m, 2 * m + 1, s[16 + m].pos);
  for (std::size_t m = 0; m < 4; ++m) join(16 + 2 * m, 17 + 2 * m, s[24 + m].pos);
  join(24, 25, s[28].pos);
  join(26, 27, s[29].pos);
}

// The order of the seven pictures is a contract with KnockoutMatchUI, which receives the whole
// array: 0 is plain, then come grey, blue and gold, each as left and right.
std::array<eng::ImagePtr, 7> SlotBacks() {
  const glm::vec2 s = tournament.slotSize;
  const glm::vec4 edge{1, 1, 1, 0.25f};
  // The right-hand version swaps the two colours, so that the shading of the halves is mirrored.
  auto pair = [&](glm::vec4 strong, glm::vec4 soft, bool leftSide) {
    return leftSide ? Plate(s, strong, soft, true, edge, 2) : Plate(s, soft, strong, true, edge, 2);
  };
  const glm::vec4 lostA{0.22f, 0.22f, 0.30f, 0.92f}, lostB{0.16f, 0.16f, 0.22f, 0.92f};
  const glm::vec4 nowA{0.18f, 0.44f, 0.92f, 0.96f}, nowB{0.12f, 0.30f, 0.70f, 0.96f};
  const glm::vec4 wonA{0.95f, 0.66f, 0.16f, 0.96f}, wonB{0.72f, 0.44f, 0.10f, 0.96f};
  return {Plate(s, {0.10f, 0.11f, 0.22f, 0.72f}, glm::vec4(-1), false, {1, 1, 1, 0.16f}, 2),
          pair(lostA, lostB, true),
          pair(lostA, lostB, false),
          pair(nowA, nowB, true),
          pair(nowA, nowB, false),
          pair(wonA, wonB, true),
          pair(wonA, wonB, false)};
}

// Builds one bracket slot, hands its parts to a KnockoutMatchUI and returns that through `out`.
// The `backs` pointer of the component is not set here; BuildChampionGroupUI does it afterwards.
void BuildSlot(GameObject& view, std::size_t index, const SlotPlace& p, const std::array<eng::ImagePtr, 7>& backs,
               KnockoutMatchUI*& out) {
  const TournamentLayout& L = tournament;
  const glm::vec2 s = L.slotSize;
  GameObject& slot = ui::createImage(view, "Slot" + std::to_string(index + 1), ui::RectSpec::centered(s, p.pos),
                                     glm::vec4(1), backs[0]);
  slot.getComponent<ui::Image>()->raycastTarget = false;
  // The score faces the next round: on the inner edge of each half.
  const float inner = p.left ? 1.0f : -1.0f;
  ui::Text& name = Label(slot, "Text", ui::RectSpec::centered({s.x - 50, 26}, {-inner * 18, 8}), L.slotName);
  ui::Text& score =
      Label(slot, "Score", ui::RectSpec::centered({28, s.y}, {inner * (s.x * 0.5f - 18), 0}), L.slotScore);
  // The icon follows the left end of the name box on both halves, because the text is left-aligned
  // on both: its centre is -67 on the left and -31 on the right.
  GameObject& cup = Deco(slot, "CupIcon", ui::RectSpec::centered({14, 14}, {-inner * 18 - (s.x - 50) * 0.5f + 8, -13}),
                         GameArt::icon(GameArt::Icon::Trophy, 24));
  ui::Text& cups = Label(cup, "Text", ui::RectSpec::centered({70, 18}, {44, 0}), L.slotCup);
  GameObject& border = Frame(slot, 2, 3);
  KnockoutMatchUI& k = slot.addComponent<KnockoutMatchUI>();
  k.RoleName = &name;
  k.RoleScore = &score;
  k.CupIcon = &cup;
  k.CupCount = &cups;
  k.border = &border;
  k.BackSprite = slot.getComponent<ui::Image>();
  // Round and half stay with the slot for good; only its player and score change between
  // tournaments.
  k.type = p.type;
  k.left = p.left;
  out = &k;
}

}  // namespace

// Builds the screen with two views that share it, the group tables and the bracket, then the
// buttons and the result dialog on top. The component is added early because the following steps
// fill its fields.
void BuildChampionGroupUI(GameObject& mainMenu) {
  const TournamentLayout& L = tournament;
  const bool english = OrvKit::IFEnglish();
  GameObject& screen = ui::createImage(mainMenu, "Group", ui::RectSpec::stretch(), glm::vec4(1), Kit::backdrop(720));
  // Hidden before the component is added, so that the component does not wake while its children
  // are still missing.
  screen.setActive(false);
  ChampionGroupUI& c = screen.addComponent<ChampionGroupUI>();

  // Ribbon and title share one parent, so they move as one when the layout is adapted.
  GameObject& titleBar = ui::createRect(screen, "TitleBar", ui::RectSpec::centered(L.titleSize, L.titlePos));
  Deco(titleBar, "Ribbon", ui::RectSpec::stretch(), Kit::satinRibbon(px(L.titleSize), Kit::Palette::playerBlue));
  c.TitleText = &Label(titleBar, "Title", ui::RectSpec::stretch(10), L.title);

  // This view has the same name as the screen itself, so a lookup for "Group" depends on where it
  // starts.
  GameObject& groups = ui::createRect(screen, "Group", ui::RectSpec::stretch());
  const std::array<eng::ImagePtr, 2> rowBacks = RowBacks();
  for (int i = 0; i < 8; ++i) BuildGroupTable(groups, i, c.Groups[static_cast<std::size_t>(i)], rowBacks);

  GameObject& bracket = ui::createRect(screen, "KnockoutMatch", ui::RectSpec::stretch());
  const std::array<SlotPlace, 30> places = SlotPlaces();
  BracketLines(bracket, places);
  // Has to be filled before the slots are built, as BuildSlot wears number 0 of this array.
  c.KnocketBackSprite = SlotBacks();
  Deco(bracket, "Cup", ui::RectSpec::centered({96, 96}, {0, 190}), GameArt::icon(GameArt::Icon::Trophy, 128));
  // The captions go outside the two final slots, at 102 and -102, clear of the slot edges at 73
  // and -73.
  c.finaltext[0] = &Label(bracket, "FinalText1", ui::RectSpec::centered({200, 40}, {0, L.finalY + 54}), L.finalText);
  c.finaltext[1] = &Label(bracket, "FinalText2", ui::RectSpec::centered({200, 40}, {0, -L.finalY - 54}), L.finalText);
  // The index in the component's list is the bracket order of SlotPlaces, the same order that the
  // connectors are drawn by.
  for (std::size_t i = 0; i < places.size(); ++i)
    BuildSlot(bracket, i, places[i], c.KnocketBackSprite, c.knockoutmatchs[i]);
  // The slots point into the component's own array, so it must not move or go away before them.
  // The pointer is set before ResetThis, the same call that empties a slot after a tournament.
  for (KnockoutMatchUI* slot : c.knockoutmatchs) {
    slot->backs = &c.KnocketBackSprite;
    slot->ResetThis();
  }
  // The screen starts on the group tables.
  bracket.setActive(false);

  // Its pivot is its centre: on wide screens it is moved to a local position by its centre.
  ui::RectSpec cancelAt = Bottom(L.buttonSize, L.cancelX, L.buttonY + L.buttonSize.y * 0.5f);
  // With the pivot in the middle, y has to be 16 + 42 = 58 for the button's lower edge to stay at
  // 16, level with the other two.
  cancelAt.pivot = {0.5f, 0.5f};
  ui::Button& cancel = PushButton(screen, "Cancer", cancelAt, ButtonColor::Red, L.button);
  ui::Button& toggle =
      PushButton(screen, "KnockoutOrGroup", Bottom(L.buttonSize, 0, L.buttonY), ButtonColor::Blue, L.button);
  ui::Button& go =
      PushButton(screen, "Continue", Bottom(L.buttonSize, L.continueX, L.buttonY), ButtonColor::Green, L.button);
  // Both languages get the same pair, blue first and gold second.
  c.btnimages_en = c.btnimages_cn = {Kit::button(ButtonColor::Blue, px(L.buttonSize), kFinish),
                                     Kit::button(ButtonColor::Gold, px(L.buttonSize), kFinish)};
  c.continuetext = go.gameObject().find("Text")->getComponent<ui::Text>();
  // Laid out anew on screens twice as wide as high: the views shrink, the back button goes to the
  // top-left corner, the toggle and Continue shrink along the bottom edge.
  c.UIAdaptTrans = {&groups, &toggle.gameObject(), &cancel.gameObject(), &go.gameObject(), &titleBar, &bracket};

  // Covers the whole screen and starts clear; ChampionShipResultUI::Awake keeps this image as its
  // background. The child names below are the paths Awake searches.
  GameObject& resultBack = ui::createImage(screen, "ChampionShipResult", ui::RectSpec::stretch(), Kit::Palette::clear);
  GameObject& card = ui::createImage(resultBack, "ChampionShipResultBack", ui::RectSpec::centered(L.resultSize),
                                     glm::vec4(1), Kit::card(px(L.resultSize), kFinish));
  // Starts at zero scale, so the card is not seen until the opening scales it up.
  card.transform().localScale = glm::vec3(0);
  // Centred on the card's upper edge, so 55 units of the cup stand out above it.
  Deco(card, "Cup", ui::RectSpec::centered({110, 110}, {0, L.resultSize.y * 0.5f}),
       GameArt::icon(GameArt::Icon::Trophy, 128));
  Label(card, "Text", ui::RectSpec::centered({L.resultSize.x - 60, 90}, {0, 20}), L.result);
  // The centre is at -165 + 70 = -95, which leaves 30 between the button and the card's lower
  // edge.
  PushButton(card, "Button", ui::RectSpec::centered(L.okSize, {0, -L.resultSize.y * 0.5f + 70}), ButtonColor::Green,
             L.button);
  // The screen above is already inactive, so the component does not wake here; UpdateInfo
  // activates it first.
  resultBack.addComponent<ChampionShipResultUI>();
  resultBack.setActive(false);
  (void)english;
}

// Builds the dialog's parts by name and adds the component last, when all of them exist. Texts are
// left empty here.
void BuildGameDifficultySelectUI(GameObject& mainMenu) {
  const DifficultyLayout& L = difficulty;
  GameObject& back = ui::createImage(mainMenu, "GameDifficultySelect", ui::RectSpec::stretch(), Kit::Palette::clear);
  back.setActive(false);
  GameObject& card = ui::createImage(back, "Back", ui::RectSpec::centered(L.cardSize), glm::vec4(1),
                                     Kit::card(px(L.cardSize), kFinish));
  card.transform().localScale = glm::vec3(0);
  // The ribbon is 70 high and centred 10 below the card's upper edge, so it stands out 25 above
  // it. The title uses the same centre.
  const glm::vec2 ribbonPos{0, L.cardSize.y * 0.5f - 10};
  Deco(card, "Ribbon", ui::RectSpec::centered(L.ribbonSize, ribbonPos),
       Kit::satinRibbon(px(L.ribbonSize), Kit::Palette::playerBlue));
  Label(card, "Title", ui::RectSpec::centered(L.ribbonSize - glm::vec2(40, 10), ribbonPos), L.ribbon);
  ui::Button& close =
      ui::createButton(card, "Close", ui::RectSpec::centered({60, 60}, L.cardSize * 0.5f - glm::vec2(22, 22)), {},
                       glm::vec4(1), Kit::roundButton(ButtonColor::Red, 60, kFinish));
  Deco(close.gameObject(), "Icon", ui::RectSpec::stretch(14), GameArt::monoIcon(GameArt::Icon::Close, 48));
  const glm::vec2 labelSize{230, 50};
  const glm::vec2 valueSize{220, 50};
  Label(card, "RankLabel", ui::RectSpec::centered(labelSize, {L.labelX, L.rankY}), L.label);
  Label(card, "Rank", ui::RectSpec::centered(valueSize, {L.valueX, L.rankY}), L.value);
  Label(card, "CupLabel", ui::RectSpec::centered(labelSize, {L.labelX, L.cupY}), L.label);
  Deco(card, "CupIcon", ui::RectSpec::centered({40, 40}, {L.valueX - 10, L.cupY}),
       GameArt::icon(GameArt::Icon::Trophy, 64));
  // The box is centred at 244, so the left-aligned count starts at 134, 14 to the right of the cup
  // icon.
  Label(card, "CupCount", ui::RectSpec::centered(valueSize, {L.valueX + 110 + 24, L.cupY}), L.value);
  // The shared label style aligns right, so the alignment is changed after Label has applied it.
  Label(card, "DifficultyLabel", ui::RectSpec::centered({300, 36}, {0, L.levelY + 50}), L.label).alignment =
      ui::TextAnchor::MiddleCenter;
  GameObject& plate = Deco(card, "DifficultyBack", ui::RectSpec::centered(L.levelPlateSize, {0, L.levelY}),
                           Kit::counterPlate(px(L.levelPlateSize)));
  Label(plate, "DifficultyText", ui::RectSpec::stretch(6), L.level);
  // Both steppers come from one pass; only name, arrow and side differ, so they stay level with
  // the plate.
  for (const auto& [name, icon, x] : {std::tuple{"Sub", GameArt::Icon::ArrowLeft, -L.stepperX},
                                      std::tuple{"Plus", GameArt::Icon::ArrowRight, L.stepperX}}) {
    ui::Button& b =
        ui::createButton(card, name, ui::RectSpec::centered(glm::vec2(L.stepperSize), {x, L.levelY}), {}, glm::vec4(1),
                         Kit::roundButton(ButtonColor::Blue, static_cast<int>(L.stepperSize), kFinish));
    Deco(b.gameObject(), "Icon", ui::RectSpec::stretch(14), GameArt::monoIcon(icon, 48));
  }
  PushButton(card, "StartBtn", ui::RectSpec::centered(L.startSize, {0, L.startY}), ButtonColor::Green, L.start);
  back.addComponent<GameDifficultySelectUI>();
}

// Asks for each picture the two builders wear, with the same arguments, and drops the results.
// When a builder changes a size, colour or finish, the matching call here has to change too, or a
// different picture is asked for.
void AskChampionshipScreenSprites() {
  const TournamentLayout& T = tournament;
  const DifficultyLayout& D = difficulty;
  // The tournament screen.
  Kit::backdrop(720);
  Kit::satinRibbon(px(T.titleSize), Kit::Palette::playerBlue);
  TablePlate();
  RowBacks();
  SlotBacks();
  // 24 is for the bracket slots, 32 for the group tables, 64 for the difficulty dialog and 128 for
  // the large cups of the bracket and the result card.
  for (int size : {24, 32, 64, 128}) GameArt::icon(GameArt::Icon::Trophy, size);
  // Red, blue and green are worn by the three bottom buttons; gold is only in the btnimages lists.
  for (ButtonColor c : {ButtonColor::Red, ButtonColor::Blue, ButtonColor::Green, ButtonColor::Gold})
    Kit::button(c, px(T.buttonSize), kFinish);
  Kit::card(px(T.resultSize), kFinish);
  Kit::button(ButtonColor::Green, px(T.okSize), kFinish);
  // The difficulty dialog.
  Kit::card(px(D.cardSize), kFinish);
  Kit::satinRibbon(px(D.ribbonSize), Kit::Palette::playerBlue);
  Kit::roundButton(ButtonColor::Red, 60, kFinish);
  Kit::roundButton(ButtonColor::Blue, static_cast<int>(D.stepperSize), kFinish);
  for (GameArt::Icon i : {GameArt::Icon::Close, GameArt::Icon::ArrowLeft, GameArt::Icon::ArrowRight})
    GameArt::monoIcon(i, 48);
  Kit::counterPlate(px(D.levelPlateSize));
  Kit::button(ButtonColor::Green, px(D.startSize), kFinish);
}
