/*
 * Builds the game's icons, skill discs and badge as vector drawings: lists of parts, each pairing
 * a shape with a paint and a role. Coordinates centre on the origin, reach a little under 1 to
 * each side, and have y growing downwards. Small builder functions return such lists, and later
 * parts lie over earlier ones, so the order of the add() calls is part of each picture. Shared
 * motifs are drawn upright at full size, then placed with transformParts() and merged with
 * append(). The lookups at the end map an enum value to a name and a builder, so the parts are
 * made when the builder is called, not when it is looked up.
 */
#include "art/icons.h"

#include <cmath>

namespace GameArt {

namespace {
using namespace eng::art;
constexpr float kPi = 3.14159265f;
using glm::vec2;

// Palette.
const glm::vec4 kGold = rgb(0xFFD04A), kGoldDeep = rgb(0xF09A1A), kGoldLight = rgb(0xFFF0A8);
// Colours come in pairs: the plain name is the lit upper end of a gradient, the Deep one its
// shaded lower end.
const glm::vec4 kRed = rgb(0xFF6B6B), kRedDeep = rgb(0xD83245);
const glm::vec4 kGreen = rgb(0x7BE08E), kGreenDeep = rgb(0x2FA356);
const glm::vec4 kBlue = rgb(0x6EC1FF), kBlueDeep = rgb(0x2F6FE0);
const glm::vec4 kPurple = rgb(0xB48CFF), kPurpleDeep = rgb(0x6A3FD8);
const glm::vec4 kTeal = rgb(0x5FE3D0), kTealDeep = rgb(0x1A9C9A);
const glm::vec4 kIndigo = rgb(0x8C9BFF), kIndigoDeep = rgb(0x3E3FB8);
const glm::vec4 kOrange = rgb(0xFFB15C), kOrangeDeep = rgb(0xE8601C);
const glm::vec4 kWhite = rgb(0xFFFFFF), kPaper = rgb(0xE3E8F2);
const glm::vec4 kSteel = rgb(0xE9EDF4), kSteelDeep = rgb(0x97A1B5);
const glm::vec4 kBrown = rgb(0xD08E55), kBrownDeep = rgb(0x8A4F2A);
const glm::vec4 kInk = rgb(0x2A2440), kInkSoft = rgb(0x4A4466);
const glm::vec4 kCork = rgb(0xFFD7A0), kCorkDeep = rgb(0xC98545);

// The default span covers nearly the whole icon, not the part being painted. A pause bar from y
// -0.6 to 0.6 therefore shows about 15% to 85% of the ramp. Parts that share the defaults match in
// colour at equal height; a small part that needs the full contrast has to pass its own y0 and y1.
Paint vgrad(glm::vec4 top, glm::vec4 bottom, float y0 = -0.85f, float y1 = 0.85f) {
  return Paint::vertical(top, bottom, y0, y1);
}
Paint solid(glm::vec4 c) { return Paint::solid(c); }
// Takes the centre and half extents: {0.16, 0.6} gives a box 0.32 wide and 1.2 high.
Shape box(vec2 c, vec2 half, float r = 0) { return roundBox(c, half, r); }
// Everything of `a` with y below `y` (further down the image).
Shape below(const Shape& a, float y) { return intersect(a, box({0, y + 5}, {10, 5})); }
// Mirror of below(). The clipping box reaches 10 units up and 10 to each side, far past any icon,
// so the cut at y is its one visible edge.
Shape above(const Shape& a, float y) { return intersect(a, box({0, y - 5}, {10, 5})); }

// Body is the default role, so details laid on top of a body have to name Cut, Ink or Shine
// themselves.
void add(std::vector<Part>& out, Shape s, Paint p, Role r = Role::Body) { out.push_back({std::move(s), p, r}); }

// Moves, turns and scales a whole group of parts.
void transformParts(std::vector<Part>& parts, float angle, float factor, vec2 offset) {
  // The order is fixed: scale, then turn, then move, so the offset is in final icon units and is
  // neither scaled nor turned. Turning about a point other than the origin takes two calls, the
  // first one moving that point to the origin, as emblemParts() does.
  for (Part& p : parts) {
    Shape s = p.shape;
    if (factor != 1.0f) s = scale(s, factor);
    if (angle != 0.0f) s = rotate(s, angle);
    if (offset != vec2(0)) s = translate(s, offset);
    p.shape = s;
    // Gradients follow the group's size and place (not its turn: light keeps coming from above).
    p.paint.p0 = p.paint.p0 * factor + offset;
    // A radial paint keeps its radius in p1.x, which is a length and must scale but not move. For
    // the other kinds p1 is a point like p0: a ramp ending at y 0.85, under factor 0.62 and no
    // vertical offset, ends at 0.527.
    p.paint.p1 = p.paint.kind == Paint::Kind::Radial ? vec2(p.paint.p1.x * factor, 0) : p.paint.p1 * factor + offset;
  }
}

// The list is taken by value and its parts are moved out of that copy, so a caller passing a named
// vector still has it intact.
void append(std::vector<Part>& out, std::vector<Part> more) {
  for (Part& p : more) out.push_back(std::move(p));
}

// Lets a motif drawn as a picture of its own serve as a detail on a disc. Shine parts keep their
// role, so highlights stay highlights.
std::vector<Part> withRole(std::vector<Part> parts, Role r) {
  for (Part& p : parts)
    if (p.role != Role::Shine) p.role = r;
  return parts;
}

// ---------------------------------------------------------------- shared shapes

Shape lightningShape() {
  // The points walk once round the outline: top edge, right side with its notch at y -0.2, the tip
  // at y 0.88, then back up the left side. Reordering them would make the edges cross.
  return polygon({{-0.02f, -0.86f},
                  {0.52f, -0.86f},
                  {0.16f, -0.2f},
                  {0.54f, -0.2f},
                  {-0.24f, 0.88f},
                  {-0.02f, 0.08f},
                  {-0.42f, 0.08f}});
}

// The triangle's upper corners at x 0.63, y -0.1 sit almost exactly on the circles' edges, so the
// sides run on without a step. The circles overlap on the centre line from about y -0.44 to -0.04,
// and the triangle starts inside that range, which leaves no hole between the lobes.
Shape heartShape() {
  return unite({circle({-0.3f, -0.24f}, 0.36f), circle({0.3f, -0.24f}, 0.36f),
                polygon({{-0.63f, -0.1f}, {0.63f, -0.1f}, {0.0f, 0.72f}})});
}

// Drawn upright with the cork down; callers tilt and shrink it.
std::vector<Part> shuttlecockParts() {
  std::vector<Part> out;
  const Shape skirt = inflate(polygon({{-0.17f, 0.33f}, {0.17f, 0.33f}, {0.52f, -0.74f}, {-0.52f, -0.74f}}), 0.04f);
  // Feather tips: a scalloped rim along the top.
  std::vector<Shape> tips;
  // Spacing 0.22 is a little less than the 0.24 diameter, so neighbouring tips overlap and the rim
  // has no gaps.
  for (int i = 0; i < 5; ++i) tips.push_back(circle({-0.44f + 0.22f * i, -0.76f}, 0.12f));
  const Shape feathers = unite(skirt, unite(tips));
  add(out, feathers, vgrad(kWhite, kPaper, -0.9f, 0.3f));
  // The quills fan out from the cork, and their upper ends at x -0.33, -0.11, 0.11 and 0.33 fall
  // midway between the tip centres, along the seams of the scallops.
  for (int i = 0; i < 4; ++i) {
    const float xb = -0.1f + 0.067f * i, xt = -0.33f + 0.22f * i;
    add(out, capsule({xb, 0.3f}, {xt, -0.68f}, 0.022f), solid(rgb(0xB8C2D6)), Role::Cut);
  }
  // The band is wider than the skirt and clipped by it, so its ends follow the slanted sides.
  add(out, intersect(skirt, box({0, 0.0f}, {1, 0.055f})), solid(kBlueDeep), Role::Cut);
  // The box squares off the top half of the circle, giving a cork with a flat top at y 0.3 and a
  // round bottom at 0.75.
  const Shape cork = unite(circle({0, 0.5f}, 0.25f), box({0, 0.4f}, {0.25f, 0.1f}, 0.03f));
  add(out, cork, vgrad(kCork, kCorkDeep, 0.3f, 0.75f));
  add(out, capsule({-0.12f, 0.46f}, {-0.06f, 0.6f}, 0.04f), solid(withAlpha(kWhite, 0.6f)), Role::Shine);
  return out;
}

// Drawn upright, with the head above and the grip reaching past y 0.86. The frame colours are
// parameters so the badge can use pale rackets.
std::vector<Part> racketParts(glm::vec4 frame = kRed, glm::vec4 frameDeep = kRedDeep) {
  std::vector<Part> out;
  const vec2 hc{0, -0.36f};
  const vec2 hr{0.36f, 0.46f};
  const Shape head = ellipse(hc, hr);
  add(out, inflate(head, -0.04f), solid(withAlpha(kWhite, 0.35f)), Role::Cut);  // the string bed
  std::vector<Shape> strings;
  // The strings are made longer than the head and trimmed by a slightly shrunken copy of it, so no
  // string has to be fitted to the curve. The frame is added afterwards and lies over them.
  for (int i = -3; i <= 3; ++i) strings.push_back(box({0.09f * i, hc.y}, {0.012f, 0.6f}));
  for (int i = -4; i <= 4; ++i) strings.push_back(box({0, hc.y + 0.1f * i}, {0.5f, 0.012f}));
  add(out, intersect(unite(strings), inflate(head, -0.05f)), solid(rgb(0xF2F5FA)), Role::Ink);
  add(out, outlineOf(head, 0.1f), vgrad(frame, frameDeep, -0.85f, 0.1f));
  // The throat, shaft and grip overlap along y: the shaft runs from 0.12 to 0.55 and the grip
  // starts at 0.52, so no seam opens between them when the racket is turned or shrunk.
  add(out, inflate(polygon({{-0.12f, 0.08f}, {0.12f, 0.08f}, {0.0f, 0.3f}}), 0.02f), solid(frameDeep));
  add(out, capsule({0, 0.12f}, {0, 0.55f}, 0.04f), solid(kSteelDeep));
  add(out, capsule({0, 0.52f}, {0, 0.86f}, 0.085f), vgrad(kInkSoft, kInk, 0.5f, 0.9f));
  add(out, box({0, 0.6f}, {0.1f, 0.025f}), solid(kBlue), Role::Cut);
  return out;
}

std::vector<Part> skillDisc(glm::vec4 light, glm::vec4 deep) {
  std::vector<Part> out;
  add(out, circle({0, 0}, 0.82f), Paint::radial(light, deep, {-0.25f, -0.35f}, 1.3f));
  // Angles are in radians from the right, and with y downwards they pass the bottom at half pi and
  // the top at one and a half pi. The span from 1.1 to 1.45 pi is thus the upper left, on the side
  // of the light.
  add(out, arc({0, 0}, 0.68f, 0.07f, kPi * 1.1f, kPi * 1.45f), solid(withAlpha(kWhite, 0.55f)), Role::Shine);
  return out;
}

std::vector<Part> speakerBody() {
  std::vector<Part> out;
  add(out,
      inflate(
          polygon(
              {{-0.68f, -0.2f}, {-0.38f, -0.2f}, {-0.02f, -0.52f}, {-0.02f, 0.52f}, {-0.38f, 0.2f}, {-0.68f, 0.2f}}),
          0.05f),
      vgrad(kWhite, kPaper));
  return out;
}

// ---------------------------------------------------------------- pictograms

std::vector<Part> coin() {
  std::vector<Part> out;
  add(out, circle({0, 0}, 0.8f), vgrad(kGoldLight, kGoldDeep, -0.8f, 0.8f));
  add(out, ring({0, 0}, 0.6f, 0.07f), solid(withAlpha(kGoldDeep, 0.9f)), Role::Cut);
  add(out, inflate(star({0, 0.02f}, 0.34f, 0.15f, 5), 0.03f), vgrad(kWhite, kGoldLight, -0.35f, 0.35f), Role::Cut);
  add(out, arc({0, 0}, 0.7f, 0.06f, kPi * 1.08f, kPi * 1.42f), solid(withAlpha(kWhite, 0.75f)), Role::Shine);
  return out;
}

std::vector<Part> trophy() {
  std::vector<Part> out;
  const Paint gold = vgrad(kGoldLight, kGoldDeep, -0.8f, 0.4f);
  // Each handle is a half ring opening towards the cup. The handles come first so that the cup
  // covers their inner ends.
  add(out, arc({-0.52f, -0.4f}, 0.22f, 0.1f, kPi * 0.5f, kPi * 1.5f), gold);
  add(out, arc({0.52f, -0.4f}, 0.22f, 0.1f, -kPi * 0.5f, kPi * 0.5f), gold);
  // The bowl is the lower half of an ellipse, reaching down to y 0.14. The stem starts at 0.1 and
  // so bites into it, while the rim box hides the straight cut at -0.7.
  add(out, below(ellipse({0, -0.7f}, {0.56f, 0.84f}), -0.7f), gold);
  add(out, box({0, -0.7f}, {0.6f, 0.075f}, 0.05f), solid(kGoldLight));
  add(out, box({0, 0.3f}, {0.09f, 0.2f}, 0.03f), vgrad(kGold, kGoldDeep, 0.1f, 0.5f));
  add(out, box({0, 0.47f}, {0.24f, 0.06f}, 0.03f), solid(kGoldDeep));
  add(out, box({0, 0.63f}, {0.4f, 0.11f}, 0.05f), vgrad(kBrown, kBrownDeep, 0.5f, 0.75f));
  add(out, box({0, 0.63f}, {0.18f, 0.035f}, 0.02f), solid(kGoldLight), Role::Cut);
  add(out, inflate(star({0, -0.32f}, 0.2f, 0.09f, 5), 0.02f), solid(kWhite), Role::Cut);
  add(out, capsule({-0.34f, -0.55f}, {-0.26f, -0.2f}, 0.045f), solid(withAlpha(kWhite, 0.55f)), Role::Shine);
  return out;
}

std::vector<Part> gear() {
  std::vector<Part> out;
  std::vector<Shape> parts{circle({0, 0}, 0.56f)};
  // One tooth is built at the top and turned about the origin in eighths of a circle. Its root
  // lies at y -0.52, inside the 0.56 disc, so the union leaves no gap at the base.
  for (int k = 0; k < 8; ++k) parts.push_back(rotate(box({0, -0.68f}, {0.14f, 0.16f}, 0.05f), k * kPi / 4));
  // The hub is subtracted rather than painted, which makes it a real hole showing whatever is
  // behind the icon.
  add(out, subtract(unite(parts), circle({0, 0}, 0.22f)), vgrad(kSteel, kSteelDeep));
  add(out, ring({0, 0}, 0.39f, 0.06f), solid(withAlpha(kSteelDeep, 0.9f)), Role::Cut);
  return out;
}

std::vector<Part> musicNote() {
  std::vector<Part> out;
  // One paint for heads, stems and beam: at any height they have the same colour, so the separate
  // parts read as a single shape.
  const Paint p = vgrad(kPurple, kPurpleDeep);
  // The ellipse's own centre is passed as the pivot, so the head tilts in place instead of
  // swinging round the origin.
  add(out, rotate(ellipse({-0.42f, 0.46f}, {0.25f, 0.18f}), -0.4f, {-0.42f, 0.46f}), p);
  add(out, rotate(ellipse({0.38f, 0.3f}, {0.25f, 0.18f}), -0.4f, {0.38f, 0.3f}), p);
  add(out, box({-0.21f, -0.04f}, {0.055f, 0.48f}), p);
  add(out, box({0.59f, -0.2f}, {0.055f, 0.48f}), p);
  // The beam's ends, x -0.265 and 0.645, line up with the outer edges of the two stems; moving a
  // stem means moving the beam too.
  add(out, polygon({{-0.265f, -0.5f}, {0.645f, -0.8f}, {0.645f, -0.56f}, {-0.265f, -0.26f}}), p);
  add(out, rotate(ellipse({-0.48f, 0.4f}, {0.09f, 0.05f}), -0.4f, {-0.48f, 0.4f}), solid(withAlpha(kWhite, 0.6f)),
      Role::Shine);
  return out;
}

std::vector<Part> speakerOn() {
  std::vector<Part> out = speakerBody();
  // Both waves share a centre near the cone's mouth and an angle of about 49 degrees either way
  // from the right, so they spread as concentric arcs.
  add(out, arc({0.02f, 0}, 0.3f, 0.11f, -0.85f, 0.85f), vgrad(kWhite, kPaper));
  add(out, arc({0.02f, 0}, 0.56f, 0.11f, -0.85f, 0.85f), vgrad(kWhite, kPaper));
  return out;
}

std::vector<Part> speakerOff() {
  std::vector<Part> out = speakerBody();
  // The strokes cross at x 0.48, clear of the cone, and are united into one part so the crossing
  // belongs to a single shape.
  add(out, unite(capsule({0.26f, -0.24f}, {0.7f, 0.2f}, 0.085f), capsule({0.26f, 0.2f}, {0.7f, -0.24f}, 0.085f)),
      vgrad(kRed, kRedDeep));
  return out;
}

std::vector<Part> plus() {
  std::vector<Part> out;
  add(out, unite(box({0, 0}, {0.64f, 0.19f}, 0.1f), box({0, 0}, {0.19f, 0.64f}, 0.1f)), vgrad(kGreen, kGreenDeep));
  return out;
}

std::vector<Part> closeX() {
  std::vector<Part> out;
  add(out, rotate(unite(box({0, 0}, {0.66f, 0.17f}, 0.09f), box({0, 0}, {0.17f, 0.66f}, 0.09f)), kPi / 4),
      vgrad(kRed, kRedDeep));
  return out;
}

std::vector<Part> pause() {
  std::vector<Part> out;
  add(out, box({-0.28f, 0}, {0.16f, 0.6f}, 0.07f), vgrad(kWhite, kPaper));
  add(out, box({0.28f, 0}, {0.16f, 0.6f}, 0.07f), vgrad(kWhite, kPaper));
  return out;
}

std::vector<Part> play() {
  std::vector<Part> out;
  // The triangle is balanced by its area, not its bounds: the mean x of the corners is about
  // -0.05, although the shape reaches farther right than left. Inflating it rounds the corners.
  add(out, inflate(polygon({{-0.36f, -0.54f}, {0.58f, 0.0f}, {-0.36f, 0.54f}}), 0.08f), vgrad(kGreen, kGreenDeep));
  return out;
}

std::vector<Part> backArrow() {
  std::vector<Part> out;
  add(out,
      inflate(unite(polygon({{-0.72f, 0}, {-0.1f, -0.56f}, {-0.1f, 0.56f}}), box({0.28f, 0}, {0.42f, 0.17f})), 0.05f),
      vgrad(kWhite, kPaper));
  return out;
}

std::vector<Part> check() {
  std::vector<Part> out;
  add(out, polyline({{-0.56f, 0.0f}, {-0.16f, 0.4f}, {0.6f, -0.46f}}, 0.14f), vgrad(kGreen, kGreenDeep));
  return out;
}

std::vector<Part> lock() {
  std::vector<Part> out;
  // The legs' half width of 0.065 is half the arc's width of 0.13, so they continue the shackle
  // without a step. They run down to y 0.07, past the body's top at -0.1, and the body added next
  // covers their ends.
  add(out,
      unite({arc({0, -0.26f}, 0.32f, 0.13f, kPi, 2 * kPi), box({-0.32f, -0.1f}, {0.065f, 0.17f}),
             box({0.32f, -0.1f}, {0.065f, 0.17f})}),
      vgrad(kSteel, kSteelDeep, -0.7f, 0));
  add(out, box({0, 0.3f}, {0.52f, 0.4f}, 0.12f), vgrad(kGold, kGoldDeep, -0.1f, 0.7f));
  add(out, unite(circle({0, 0.22f}, 0.11f), box({0, 0.38f}, {0.045f, 0.13f}, 0.02f)), solid(kInk), Role::Cut);
  return out;
}

std::vector<Part> starIcon() {
  std::vector<Part> out;
  add(out, inflate(star({0, 0.05f}, 0.78f, 0.38f, 5), 0.06f), vgrad(kGoldLight, kGoldDeep, -0.8f, 0.8f));
  add(out, inflate(star({-0.02f, 0.0f}, 0.34f, 0.16f, 5), 0.02f), solid(withAlpha(kWhite, 0.45f)), Role::Shine);
  return out;
}

std::vector<Part> lightning() {
  std::vector<Part> out;
  add(out, inflate(lightningShape(), 0.02f), vgrad(rgb(0xFFF59A), rgb(0xFFB000)));
  return out;
}

std::vector<Part> shield() {
  std::vector<Part> out;
  const Shape s = heraldicShield();
  add(out, s, vgrad(kBlue, kBlueDeep));
  // A smaller copy of the shield, cut to x below 0, lightens just the left half and keeps an even
  // border.
  add(out, intersect(scale(s, 0.72f, {0, 0.02f}), box({-0.5f, 0}, {0.5f, 1})), solid(withAlpha(kWhite, 0.3f)),
      Role::Shine);
  add(out, inflate(star({0, -0.05f}, 0.3f, 0.14f, 5), 0.02f), solid(kGoldLight), Role::Cut);
  return out;
}

std::vector<Part> shuttlecock() {
  std::vector<Part> out = shuttlecockParts();
  // The tilt is 30 degrees; the gradients stay vertical, so the tilted shuttlecock is still lit
  // from above.
  transformParts(out, kPi / 6, 0.95f, {0, 0.02f});
  return out;
}

std::vector<Part> racket() {
  std::vector<Part> out = racketParts();
  transformParts(out, kPi / 5, 0.92f, {0.04f, 0.02f});
  return out;
}

std::vector<Part> chest() {
  std::vector<Part> out;
  const Shape lid = box({0, -0.33f}, {0.74f, 0.25f}, 0.18f);
  const Shape body = box({0, 0.26f}, {0.74f, 0.42f}, 0.08f);
  // The body's top at y -0.16 reaches under the lid, which ends at -0.08. The lid must come second
  // to hide that overlap.
  add(out, body, vgrad(kBrown, kBrownDeep, -0.1f, 0.7f));
  add(out, lid, vgrad(rgb(0xE2A46A), kBrown, -0.6f, -0.08f));
  const Shape whole = unite(lid, body);
  // The straps are full-height strips trimmed to the outline of lid and body together, so they
  // follow the rounded corners.
  add(out, intersect(whole, unite(box({-0.44f, 0}, {0.08f, 1}), box({0.44f, 0}, {0.08f, 1}))), vgrad(kGold, kGoldDeep),
      Role::Cut);
  add(out, box({0, -0.08f}, {0.74f, 0.035f}), solid(kBrownDeep), Role::Cut);
  add(out, box({0, -0.02f}, {0.15f, 0.18f}, 0.05f), vgrad(kGoldLight, kGoldDeep, -0.2f, 0.16f), Role::Ink);
  add(out, unite(circle({0, -0.04f}, 0.05f), box({0, 0.04f}, {0.022f, 0.06f})), solid(kInk), Role::Cut);
  return out;
}

std::vector<Part> calendar() {
  std::vector<Part> out;
  const Shape page = box({0, 0.1f}, {0.7f, 0.66f}, 0.12f);
  add(out, page, vgrad(kWhite, kPaper, -0.2f, 0.8f));
  // The header is cut from the page itself, so it shares the page's rounded top corners exactly.
  add(out, above(page, -0.22f), vgrad(kRed, kRedDeep, -0.6f, -0.2f), Role::Ink);
  add(out, capsule({-0.34f, -0.74f}, {-0.34f, -0.44f}, 0.075f), vgrad(kSteel, kSteelDeep, -0.8f, -0.4f));
  add(out, capsule({0.34f, -0.74f}, {0.34f, -0.44f}, 0.075f), vgrad(kSteel, kSteelDeep, -0.8f, -0.4f));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      // Marks the last cell of the 2 by 3 grid, the one at x 0.38, y 0.4, in red.
      const bool today = r == 1 && c == 2;
      add(out, box({-0.38f + 0.38f * c, 0.06f + 0.34f * r}, {0.12f, 0.11f}, 0.04f), solid(today ? kRed : rgb(0xB9C6DE)),
          Role::Cut);
    }
  return out;
}

std::vector<Part> shirt() {
  std::vector<Part> out;
  // The outline is listed once round, symmetric in x; the three points near y -0.55 dip to form
  // the collar. A change on one side needs its mirror on the other.
  const Shape s = inflate(polygon({{-0.24f, -0.7f},
                                   {-0.76f, -0.42f},
                                   {-0.56f, -0.04f},
                                   {-0.4f, -0.14f},
                                   {-0.4f, 0.74f},
                                   {0.4f, 0.74f},
                                   {0.4f, -0.14f},
                                   {0.56f, -0.04f},
                                   {0.76f, -0.42f},
                                   {0.24f, -0.7f},
                                   {0.12f, -0.56f},
                                   {0.0f, -0.53f},
                                   {-0.12f, -0.56f}}),
                          0.04f);
  add(out, s, vgrad(kBlue, kBlueDeep));
  add(out, intersect(s, box({0, 0.12f}, {1, 0.07f})), solid(kWhite), Role::Cut);
  add(out, intersect(s, unite(box({-0.6f, -0.16f}, {0.3f, 0.04f}), box({0.6f, -0.16f}, {0.3f, 0.04f}))), solid(kWhite),
      Role::Cut);
  return out;
}

std::vector<Part> person() {
  std::vector<Part> out;
  add(out, circle({0, -0.36f}, 0.3f), vgrad(kBlue, kBlueDeep, -0.7f, 0));
  // The ellipse's top is at y 0.1 and the head ends at -0.06, which keeps a visible gap. The cut
  // at 0.74 gives the shoulders a flat base.
  add(out, above(ellipse({0, 0.66f}, {0.64f, 0.56f}), 0.74f), vgrad(kBlue, kBlueDeep, 0.1f, 0.75f));
  add(out, circle({-0.1f, -0.46f}, 0.08f), solid(withAlpha(kWhite, 0.5f)), Role::Shine);
  return out;
}

std::vector<Part> stopwatch() {
  std::vector<Part> out;
  const vec2 c{0, 0.12f};
  add(out, box({0, -0.62f}, {0.09f, 0.1f}, 0.03f), vgrad(kSteel, kSteelDeep, -0.8f, -0.5f));
  add(out, box({0, -0.76f}, {0.2f, 0.065f}, 0.04f), vgrad(kRed, kRedDeep, -0.85f, -0.7f));
  // Turned about the face's centre c, not the origin, so the side button stays 0.8 from it, like a
  // point on a larger circle.
  add(out, rotate(box({0, -0.68f}, {0.06f, 0.08f}, 0.02f), kPi / 4, c), vgrad(kSteel, kSteelDeep, -0.8f, -0.4f));
  add(out, circle(c, 0.66f), vgrad(kWhite, kPaper, -0.5f, 0.8f));
  add(out, ring(c, 0.6f, 0.1f), vgrad(kSteelDeep, kInkSoft, -0.5f, 0.8f), Role::Cut);
  // A tick at twelve o'clock repeated in quarter turns about c. The distances are written relative
  // to c.y, so the dial moves as a whole when c changes, unlike the crown above it.
  for (int k = 0; k < 4; ++k)
    add(out, rotate(capsule({0, c.y - 0.45f}, {0, c.y - 0.37f}, 0.03f), k * kPi / 2, c), solid(kInkSoft), Role::Cut);
  add(out, capsule(c, {0.2f, c.y - 0.28f}, 0.05f), solid(kRedDeep), Role::Cut);
  add(out, circle(c, 0.07f), solid(kInk), Role::Cut);
  return out;
}

std::vector<Part> dumbbell() {
  std::vector<Part> out;
  add(out, capsule({-0.66f, 0}, {0.66f, 0}, 0.07f), vgrad(kSteel, kSteelDeep, -0.1f, 0.1f));
  for (float s : {-1.0f, 1.0f}) {
    add(out, box({0.4f * s, 0}, {0.1f, 0.44f}, 0.06f), vgrad(kInkSoft, kInk, -0.45f, 0.45f));
    add(out, box({0.58f * s, 0}, {0.075f, 0.3f}, 0.05f), vgrad(kInkSoft, kInk, -0.3f, 0.3f));
  }
  add(out, box({-0.4f, -0.2f}, {0.03f, 0.18f}, 0.02f), solid(withAlpha(kWhite, 0.35f)), Role::Shine);
  add(out, box({0.4f, -0.2f}, {0.03f, 0.18f}, 0.02f), solid(withAlpha(kWhite, 0.35f)), Role::Shine);
  // Everything is laid out level first, which lets the loop mirror the plates through s, and is
  // tilted about 26 degrees at the end. Parts added after this line would stay level.
  transformParts(out, -kPi / 7, 1.0f, {0, 0});
  return out;
}

std::vector<Part> moveArrow(bool right) {
  std::vector<Part> out;
  // Multiplying each x by s mirrors the arrow: for right, s is -1 and the tip lands at 0.76. The
  // mirroring also reverses the winding of the points.
  const float s = right ? -1.0f : 1.0f;  // the tip sits at -0.76 * s
  add(out,
      inflate(polygon({{-0.76f * s, 0},
                       {-0.04f * s, -0.68f},
                       {-0.04f * s, -0.28f},
                       {0.74f * s, -0.28f},
                       {0.74f * s, 0.28f},
                       {-0.04f * s, 0.28f},
                       {-0.04f * s, 0.68f}}),
              0.06f),
      vgrad(kWhite, kPaper));
  return out;
}

std::vector<Part> tasks() {
  std::vector<Part> out;
  add(out, box({0, 0.08f}, {0.6f, 0.76f}, 0.12f), vgrad(kBrown, kBrownDeep));
  add(out, box({0, 0.14f}, {0.47f, 0.6f}, 0.06f), vgrad(kWhite, kPaper), Role::Cut);
  add(out, box({0, -0.66f}, {0.24f, 0.11f}, 0.06f), vgrad(kSteel, kSteelDeep, -0.8f, -0.55f));
  for (int i = 0; i < 3; ++i) {
    // The three rows sit at y -0.2, 0.1 and 0.4, and the tick and its line both hang on this
    // value, so they stay aligned.
    const float y = -0.2f + 0.3f * i;
    add(out, polyline({{-0.34f, y}, {-0.25f, y + 0.08f}, {-0.1f, y - 0.1f}}, 0.045f), solid(kGreenDeep), Role::Ink);
    add(out, capsule({0.02f, y}, {0.3f, y}, 0.045f), solid(rgb(0x9AA6BD)), Role::Ink);
  }
  return out;
}

std::vector<Part> shop() {
  std::vector<Part> out;
  add(out, arc({0, -0.3f}, 0.3f, 0.1f, kPi, 2 * kPi), solid(kInkSoft));
  // The bag overlaps the lower ends of the handle, so it has to be added after it.
  add(out, inflate(polygon({{-0.58f, -0.28f}, {0.58f, -0.28f}, {0.66f, 0.74f}, {-0.66f, 0.74f}}), 0.05f),
      vgrad(kOrange, kOrangeDeep));
  add(out, box({0, -0.22f}, {0.62f, 0.07f}, 0.03f), solid(withAlpha(kWhite, 0.35f)), Role::Shine);
  add(out, inflate(star({0, 0.28f}, 0.26f, 0.12f, 5), 0.02f), solid(kWhite), Role::Cut);
  return out;
}

std::vector<Part> video() {
  std::vector<Part> out;
  add(out, box({-0.14f, 0}, {0.54f, 0.42f}, 0.14f), vgrad(kBlue, kBlueDeep));
  add(out, inflate(polygon({{0.42f, -0.06f}, {0.78f, -0.32f}, {0.78f, 0.32f}, {0.42f, 0.06f}}), 0.05f),
      vgrad(kBlue, kBlueDeep));
  add(out, inflate(polygon({{-0.3f, -0.2f}, {0.08f, 0}, {-0.3f, 0.2f}}), 0.04f), solid(kWhite), Role::Cut);
  return out;
}

std::vector<Part> heart() {
  std::vector<Part> out;
  add(out, heartShape(), vgrad(kRed, kRedDeep, -0.6f, 0.7f));
  add(out, rotate(ellipse({-0.32f, -0.32f}, {0.13f, 0.08f}), -0.6f, {-0.32f, -0.32f}), solid(withAlpha(kWhite, 0.6f)),
      Role::Shine);
  return out;
}

// ---------------------------------------------------------------- skills: a coloured disc with a white glyph

std::vector<Part> skillSpeed() {
  std::vector<Part> out = skillDisc(kBlue, kBlueDeep);
  std::vector<Part> bolt;
  add(bolt, inflate(lightningShape(), 0.02f), vgrad(rgb(0xFFF59A), rgb(0xFFB000)), Role::Cut);
  // The bolt is shrunk and moved right by 0.1, leaving its left edge near x -0.16. The speed lines
  // end at about -0.22, so the two do not touch.
  transformParts(bolt, 0, 0.62f, {0.1f, 0});
  append(out, bolt);
  for (int i = 0; i < 3; ++i) {
    const float y = -0.22f + 0.22f * i;
    // The comparison counts as 0 or 1: the middle line starts at x -0.52, the outer two at -0.58.
    add(out, capsule({-0.58f + 0.06f * (i == 1), y}, {-0.26f, y}, 0.045f), solid(kWhite), Role::Cut);
  }
  return out;
}

std::vector<Part> skillWeightBall() {
  std::vector<Part> out = skillDisc(kOrange, kOrangeDeep);
  // The gradient's centre coincides with the highlight added next; move both together.
  add(out, circle({0.04f, 0.16f}, 0.36f), Paint::radial(rgb(0x6B6590), kInk, {-0.08f, 0.04f}, 0.45f), Role::Cut);
  add(out, circle({-0.08f, 0.04f}, 0.08f), solid(withAlpha(kWhite, 0.6f)), Role::Shine);
  for (int i = -1; i <= 1; ++i)
    add(out, capsule({0.04f + 0.2f * i, -0.62f + 0.08f * std::abs(i)}, {0.04f + 0.2f * i, -0.34f}, 0.045f),
        solid(kWhite), Role::Cut);
  return out;
}

std::vector<Part> skillDecoys() {
  std::vector<Part> out = skillDisc(kPurple, kPurpleDeep);
  for (int i = -1; i <= 1; ++i) {
    std::vector<Part> s = withRole(shuttlecockParts(), Role::Cut);
    // Gives tilts of -0.6, 0 and 0.6 radians at x -0.34, 0 and 0.34, with the middle one raised by
    // 0.06. Each shuttlecock lies over the one to its left.
    transformParts(s, i * 0.6f, 0.42f, {0.34f * i, 0.08f - 0.06f * (i == 0)});
    append(out, s);
  }
  return out;
}

std::vector<Part> skillDrop() {
  std::vector<Part> out = skillDisc(kTeal, kTealDeep);
  const Shape net = box({0, 0.36f}, {0.56f, 0.17f}, 0.03f);
  std::vector<Shape> holes;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 2; ++r) holes.push_back(box({-0.44f + 0.176f * c, 0.28f + 0.16f * r}, {0.06f, 0.05f}));
  // The mesh is punched out of the net, so the disc's own gradient shows through the twelve holes.
  add(out, subtract(net, unite(holes)), solid(kWhite), Role::Cut);
  add(out, box({0, 0.18f}, {0.6f, 0.035f}, 0.02f), solid(kWhite), Role::Cut);
  // The arrow points down and its tip ends near y 0.06, just above the net's top tape at about
  // 0.15.
  add(out,
      inflate(unite(box({0, -0.42f}, {0.11f, 0.2f}), polygon({{-0.3f, -0.26f}, {0.3f, -0.26f}, {0, 0.06f}})), 0.03f),
      vgrad(rgb(0xFFF59A), rgb(0xFFB000), -0.6f, 0.05f), Role::Cut);
  return out;
}

std::vector<Part> skillStaminaSaving() {
  std::vector<Part> out = skillDisc(kGreen, kGreenDeep);
  std::vector<Part> h;
  add(h, heartShape(), vgrad(kRed, kRedDeep, -0.6f, 0.7f), Role::Cut);
  transformParts(h, 0, 0.62f, {-0.04f, 0.08f});
  append(out, h);
  add(out, rotate(ellipse({0.36f, -0.4f}, {0.22f, 0.1f}), -0.7f, {0.36f, -0.4f}),
      vgrad(rgb(0xDFFFC2), rgb(0x9BE36B), -0.55f, -0.25f), Role::Cut);
  // The vein starts beyond the leaf's lower end, so the same stroke also serves as its stalk.
  add(out, capsule({0.2f, -0.22f}, {0.42f, -0.46f}, 0.02f), solid(kGreenDeep), Role::Cut);
  return out;
}

std::vector<Part> skillSlowing() {
  std::vector<Part> out = skillDisc(kIndigo, kIndigoDeep);
  // The parts build up a snail from back to front: the long foot, two stalks, the eyes on their
  // ends, then the shell, which overlaps the foot.
  add(out, capsule({-0.56f, 0.36f}, {0.5f, 0.36f}, 0.12f), vgrad(rgb(0xFFF2CF), rgb(0xE9C98E), 0.2f, 0.5f), Role::Cut);
  add(out, capsule({-0.44f, 0.3f}, {-0.58f, -0.06f}, 0.035f), solid(rgb(0xFFF2CF)), Role::Cut);
  add(out, capsule({-0.32f, 0.3f}, {-0.34f, -0.1f}, 0.035f), solid(rgb(0xFFF2CF)), Role::Cut);
  add(out, circle({-0.58f, -0.08f}, 0.06f), solid(kInk), Role::Cut);
  add(out, circle({-0.34f, -0.12f}, 0.06f), solid(kInk), Role::Cut);
  const vec2 sc{0.12f, 0.0f};
  add(out, circle(sc, 0.36f), vgrad(kOrange, kOrangeDeep, -0.36f, 0.36f), Role::Cut);
  add(out, arc(sc, 0.22f, 0.07f, -kPi * 0.5f, kPi * 1.2f), solid(kOrangeDeep), Role::Ink);
  // The second, smaller arc is shifted by 0.03 from the shell's centre, so the two arcs together
  // suggest a spiral rather than two rings.
  add(out, arc({sc.x + 0.03f, sc.y + 0.03f}, 0.09f, 0.06f, kPi * 0.2f, kPi * 1.6f), solid(kOrangeDeep), Role::Ink);
  return out;
}

// ---------------------------------------------------------------- the emblem

std::vector<Part> emblemParts(bool en) {
  const glm::vec4 light = en ? rgb(0x4E8DFF) : rgb(0xF0484E);
  const glm::vec4 deep = en ? rgb(0x1B2F8A) : rgb(0x8E1025);
  std::vector<Part> out;
  add(out, circle({0, 0}, 0.86f), vgrad(kGoldLight, kGoldDeep, -0.86f, 0.86f));
  add(out, circle({0, 0}, 0.74f), Paint::radial(light, deep, {-0.2f, -0.3f}, 1.1f));
  add(out, ring({0, 0}, 0.66f, 0.025f), solid(withAlpha(kGoldLight, 0.8f)));
  // Two rackets crossed at the throat, heads splayed apart, and a shuttlecock falling between them.
  for (float s : {-1.0f, 1.0f}) {
    std::vector<Part> r = racketParts(kWhite, rgb(0xC9D3E6));
    // Two calls are needed because the turn is about the origin. A throat point at y 0.3 goes to 0
    // here, stays there through the scaling and the turn of 0.8 radians either way, and lands at y
    // 0.26. Both rackets therefore cross at that same point.
    transformParts(r, 0, 1.0f, {0, -0.3f});  // the crossing point (the throat) to the origin
    transformParts(r, s * 0.8f, 0.66f, {0.0f, 0.26f});
    append(out, r);
  }
  std::vector<Part> sh = shuttlecockParts();
  transformParts(sh, 0, 0.36f, {0, -0.4f});
  append(out, sh);
  // Stars along the lower rim: three for the English badge, five for the Chinese one.
  const int n = en ? 3 : 5;
  for (int i = 0; i < n; ++i) {
    // Angles are spread evenly round half pi, the bottom of the badge, in steps of 0.3: three
    // stars sit at -0.3, 0 and 0.3 from it, five reach 0.6 to each side. Radius 0.8 is the middle
    // of the gold rim between 0.74 and 0.86.
    const float a = kPi * 0.5f + (static_cast<float>(i) - (n - 1) * 0.5f) * 0.3f;
    add(out, star({0.8f * std::cos(a), 0.8f * std::sin(a)}, 0.07f, 0.03f, 5), solid(kWhite));
  }
  return out;
}

}  // namespace

// Yields an empty string for a value outside the table, as pictogram() falls back to its blank
// entry.
const char* iconName(Icon icon) { return pictogram(icon).name; }

// The returned reference is to static data and stays valid after the call. An out-of-range icon
// gives an entry with an empty name and a null builder, so test the builder before calling it.
const eng::art::Pictogram& pictogram(Icon icon) {
  // In the order of Icon; the names key the sprite cache.
  static const Pictogram kPictures[] = {
      {"Coin", coin},
      {"Trophy", trophy},
      {"Gear", gear},
      {"MusicNote", musicNote},
      {"SpeakerOn", speakerOn},
      {"SpeakerOff", speakerOff},
      {"Plus", plus},
      {"Close", closeX},
      {"Pause", pause},
      {"Play", play},
      {"BackArrow", backArrow},
      {"Check", check},
      {"Lock", lock},
      {"Star", starIcon},
      {"Lightning", lightning},
      {"Shield", shield},
      {"Shuttlecock", shuttlecock},
      {"Racket", racket},
      {"Chest", chest},
      {"Calendar", calendar},
      {"Shirt", shirt},
      {"Person", person},
      {"Stopwatch", stopwatch},
      {"Dumbbell", dumbbell},
      {"ArrowLeft", [] { return moveArrow(false); }},
      {"ArrowRight", [] { return moveArrow(true); }},
      {"Tasks", tasks},
      {"Shop", shop},
      {"Video", video},
      {"Heart", heart},
      {"SkillSpeed", skillSpeed},
      {"SkillWeightBall", skillWeightBall},
      {"SkillDecoys", skillDecoys},
      {"SkillDrop", skillDrop},
      {"SkillStaminaSaving", skillStaminaSaving},
      {"SkillSlowing", skillSlowing},
  };
  // Catches a missing or extra row, but not two rows in the wrong order; a new icon must go at the
  // same position here as in the enum.
  static_assert(sizeof(kPictures) / sizeof(kPictures[0]) == kIconCount);
  static const Pictogram kNone{"", nullptr};
  const int i = static_cast<int>(icon);
  return i >= 0 && i < kIconCount ? kPictures[i] : kNone;
}

// The two badges differ in colours and star count, and have separate names. Any variant other than
// English gets the Chinese one.
const eng::art::Pictogram& emblem(LogoVariant variant) {
  static const Pictogram kEnglish{"logo1", [] { return emblemParts(true); }};
  static const Pictogram kChinese{"logo2", [] { return emblemParts(false); }};
  return variant == LogoVariant::English ? kEnglish : kChinese;
}

}  // namespace GameArt
