/*
 * Draws the square pictures for skills, tasks, cloths, role models and rackets, each set in the
 * order of its source list. Skills and tasks come straight from GameArt::icon. Cloths and rackets
 * go through twoTone(), which recolours a band of a pictogram, and role models through portrait(),
 * which layers simple shapes; both start from the same card and hand their drawing to
 * Painter::painted. The stop flag is checked before each picture, so a stopped call returns a
 * shorter vector whose elements still match the start of the list.
 */
#include "match/world/world_icons.h"

#include <algorithm>

#include "art/icons.h"
#include "engine/art/sprites.h"
#include "match/world/painter.h"
#include "match/world/role_art.h"
#include "match/world/role_models.h"

namespace {

constexpr int kS = WorldIcons::kIconSize;
constexpr float kF = static_cast<float>(kS);

// The card every shop picture sits on: a soft rounded square in a light tint of `tone`.
eng::ImagePtr card(const glm::vec4& tone) {
  // The mix moves each channel 78% of the way to white, so 0.5 becomes 0.89; the second fill goes
  // 55% and ends at 0.775. Alpha is set to 1 apart, so a translucent tone still gives a solid
  // card.
  const glm::vec4 light = glm::mix(tone, glm::vec4(1.0f), 0.78f);
  return eng::art::panel({.width = kS,
                          .height = kS,
                          .radius = 26,
                          .fill = glm::vec4(glm::vec3(light), 1.0f),
                          .fill2 = glm::vec4(glm::vec3(glm::mix(tone, glm::vec4(1.0f), 0.55f)), 1.0f),
                          .outline = glm::vec4(glm::vec3(tone) * 0.7f, 1.0f),
                          .outlineWidth = 3});
}

// A one-colour pictogram stamped on the card, with a band of a second colour where the
// pictogram is (rows y0 .. y1 of the pictogram, 0 .. 1), so a design shows both its colours.
Painter paintTwoTone(GameArt::Icon icon, const glm::vec4& main, const glm::vec4& band, float y0, float y1) {
  Painter p(kS, kS);
  p.stamp(*card(main), 0, 0);
  // Leaves a margin of 10 pixels on each side, which the offsets of 10 below rely on: the
  // pictogram is 108 wide on a card of 128.
  const int size = kS - 20;
  const eng::ImagePtr shape = GameArt::monoIcon(icon, size, main, false);
  // A darker copy a little lower reads as an outline and a shadow on the light card.
  p.stamp(*GameArt::monoIcon(icon, size, glm::vec4(glm::vec3(main) * 0.45f, 0.9f), false), 10, 12);
  p.stamp(*shape, 10, 10);
  // The pictogram's own alpha serves as the mask for the band, so the second colour keeps to its
  // outline and soft edges.
  const std::vector<uint8_t> alpha = shape->copyPixels();
  // Without four bytes for every pixel the band is left out, since the loop below would read past
  // the end.
  if (alpha.size() < static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4) return p;
  // y0 and y1 must stay within 0 to 1 to keep the rows inside the pictogram. For 0.42 to 0.52 the
  // band covers rows 45 to 55 of 108.
  for (int y = static_cast<int>(y0 * static_cast<float>(size)); y < static_cast<int>(y1 * static_cast<float>(size));
       ++y)
    for (int x = 0; x < size; ++x) {
      const float a =
          static_cast<float>(
              alpha[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                              4 +
                          3]) /
          255.0f;
      p.blend(10 + x, 10 + y, band, a);
    }
  return p;
}

eng::ImagePtr twoTone(GameArt::Icon icon, const glm::vec4& main, const glm::vec4& band, float y0, float y1) {
  // Captured by value, so the drawing does not depend on the caller's colours staying alive.
  return Painter::painted([=] { return paintTwoTone(icon, main, band, y0, y1); });
}

// Kinds may share a picture: GetCloth and GetShoes both give the shirt. There is no default case,
// which lets a compiler warn when a new kind is not handled.
GameArt::Icon taskIcon(TaskType t) {
  using GameArt::Icon;
  switch (t) {
    case TaskType::Win:
      return Icon::Trophy;
    case TaskType::HitBall:
      return Icon::Shuttlecock;
    case TaskType::WinChampionShip:
      return Icon::Star;
    case TaskType::JumpHit:
      return Icon::Lightning;
    case TaskType::WeightBallSkill:
      return Icon::SkillWeightBall;
    case TaskType::CloneSkill:
      return Icon::SkillDecoys;
    case TaskType::LowlySkill:
      return Icon::SkillSlowing;
    case TaskType::OpenBox:
      return Icon::Chest;
    case TaskType::OpenSpeEquip:
      return Icon::Shield;
    case TaskType::GetCloth:
      return Icon::Shirt;
    case TaskType::GetShoes:
      return Icon::Shirt;
    case TaskType::GetAcc:
      return Icon::Person;
    case TaskType::GetRacket:
      return Icon::Racket;
  }
  // Reached just for a value outside the cases above.
  return Icon::Star;
}

// A head-and-shoulders portrait of a role model: its skin, its hair style and colour.
eng::ImagePtr portrait(const RoleBuild& b) {
  // Painted from back to front, each layer covering part of the last: body, hair behind, cap,
  // face, front hair, features. Changing the order would hide the face or the fringe.
  return Painter::painted([b] {
    Painter p(kS, kS);
    p.stamp(*card(b.accent), 0, 0);
    // At 128 pixels the head's centre is about (64, 56) and r about 28. Further sizes are
    // fractions of r, and y grows downwards.
    const float cx = 0.5f * kF, cy = 0.44f * kF, r = 0.22f * kF;
    const glm::vec4 shirt(0.96f, 0.96f, 0.97f, 1.0f);
    const glm::vec4 shade = glm::vec4(glm::vec3(b.skin) * 0.8f, 1.0f);
    const glm::vec4& hair = b.hairColor;
    // Shoulders: a wide disc cut by the card's bottom, broader for a broader build.
    p.circle(cx, kF * 1.1f, kF * 0.38f * b.shoulders, glm::vec4(glm::vec3(b.accent) * 0.85f, 1.0f));
    // Smaller and slightly lower than the accent disc, so a rim of accent colour stays visible: at
    // shoulders 1 the tops lie at 0.72 and 0.78 of the height, about 8 pixels apart.
    p.circle(cx, kF * 1.12f, kF * 0.34f * b.shoulders, shirt);
    // Runs down to 0.82 of the height, past the shirt's top edge at shoulders 1, so no gap opens
    // between neck and shirt.
    p.rect(cx - 0.07f * kF * b.neck, cy + 0.6f * r, cx + 0.07f * kF * b.neck, 0.82f * kF, shade);
    // Hair that sits behind the head.
    switch (b.hair) {
      case HairStyle::Afro:
        p.circle(cx, cy - 0.22f * r, 1.42f * r, hair);
        break;
      case HairStyle::Ponytail:
        p.line(cx + 0.8f * r, cy - 0.2f * r, cx + 1.35f * r, cy + 0.9f * r, 0.3f * r, hair);
        p.circle(cx + 0.85f * r, cy - 0.25f * r, 0.32f * r, b.accent);
        break;
      default:
        break;
    }
    // The hair's cap, then the face over its lower part.
    const float cap = b.hair == HairStyle::Buzz ? 1.03f : b.hair == HairStyle::Mohawk ? 1.0f : 1.08f;
    // The lift decides how much hair shows above the face, whose top is at 0.84 r over the centre.
    // A usual cap reaches 1.22 r and a buzz cut 1.08 r.
    const float lift = b.hair == HairStyle::Buzz ? 0.05f : 0.14f;
    // A mohawk gets no cap, which leaves the sides of the head bare.
    if (b.hair != HairStyle::Mohawk) p.circle(cx, cy - lift * r, cap * r, hair);
    p.circle(cx, cy + 0.12f * r, 0.96f * r, b.skin);
    p.circle(cx - 0.98f * r, cy + 0.2f * r, 0.16f * r, shade);  // ears
    p.circle(cx + 0.98f * r, cy + 0.2f * r, 0.16f * r, shade);
    // Hair over the forehead and on top.
    switch (b.hair) {
      case HairStyle::Crop:
      case HairStyle::Ponytail:
        // Covers the top of the face disc, turning its round edge into a straight hairline.
        p.rect(cx - 0.8f * r, cy - 0.78f * r, cx + 0.8f * r, cy - 0.48f * r, hair);
        break;
      case HairStyle::Spiky:
        for (int k = -2; k <= 2; ++k) {
          // Spikes start 0.36 r apart and fan out: the outermost goes from 0.72 r at its base to
          // 1.08 r at its tip.
          const float x = cx + 0.36f * r * static_cast<float>(k);
          p.line(x, cy - 0.5f * r, x + 0.18f * r * static_cast<float>(k), cy - 1.45f * r, 0.32f * r, hair);
        }
        p.rect(cx - 0.85f * r, cy - 0.8f * r, cx + 0.85f * r, cy - 0.5f * r, hair);
        break;
      case HairStyle::Headband:
        p.rect(cx - 0.8f * r, cy - 0.82f * r, cx + 0.8f * r, cy - 0.58f * r, hair);
        // The band begins where the hair above it ends, at 0.58 r, so no skin shows between them.
        p.rect(cx - 1.0f * r, cy - 0.58f * r, cx + 1.0f * r, cy - 0.36f * r, b.accent);
        break;
      case HairStyle::Mohawk:
        p.line(cx, cy - 1.25f * r, cx, cy - 0.45f * r, 0.36f * r, hair);
        break;
      // The discs drawn before the face already make up all of this hair.
      case HairStyle::Buzz:
      case HairStyle::Afro:
        break;
    }
    // Eyes and a smile.
    const glm::vec4 ink(0.12f, 0.1f, 0.1f, 1.0f);
    p.circle(cx - 0.34f * r, cy + 0.05f * r, 0.1f * r, ink);
    p.circle(cx + 0.34f * r, cy + 0.05f * r, 0.1f * r, ink);
    // Two strokes meet 0.08 r below the corners of the mouth, which bends it into a smile.
    p.line(cx - 0.25f * r, cy + 0.52f * r, cx, cy + 0.6f * r, 0.08f * r, ink);
    p.line(cx, cy + 0.6f * r, cx + 0.25f * r, cy + 0.52f * r, 0.08f * r, ink);
    return p;
  });
}

}  // namespace

namespace WorldIcons {

namespace {
// A null pointer means the set cannot be stopped. Relaxed order is enough because just the flag's
// own value matters here.
bool stopped(Stop stop) { return stop && stop->load(std::memory_order_relaxed); }
}  // namespace

std::vector<eng::ImagePtr> SkillIcons(Stop stop) {
  using GameArt::Icon;
  std::vector<eng::ImagePtr> out;
  // The position in this list decides the skill id, so reordering it would swap pictures:
  // SkillDrop at index 3 belongs to 1004.
  for (Icon i : {Icon::SkillSpeed, Icon::SkillWeightBall, Icon::SkillDecoys, Icon::SkillDrop, Icon::SkillStaminaSaving,
                 Icon::SkillSlowing}) {
    if (stopped(stop)) break;
    out.push_back(GameArt::icon(i, kS));
  }
  return out;
}

std::vector<eng::ImagePtr> TaskIcons(const std::vector<TaskType>& kinds, Stop stop) {
  std::vector<eng::ImagePtr> out;
  // A repeated kind is drawn again, which keeps one picture per entry.
  for (TaskType t : kinds) {
    if (stopped(stop)) break;
    out.push_back(GameArt::icon(taskIcon(t), kS));
  }
  return out;
}

std::vector<eng::ImagePtr> ClothIcons(Stop stop) {
  std::vector<eng::ImagePtr> out;
  for (const RoleArt::Swatch& s : RoleArt::ClothSwatches()) {
    if (stopped(stop)) break;
    out.push_back(twoTone(GameArt::Icon::Shirt, s.main, s.trim, 0.42f, 0.52f));
  }
  return out;
}

std::vector<eng::ImagePtr> RoleModelIcons(Stop stop) {
  std::vector<eng::ImagePtr> out;
  for (const RoleBuild& b : RoleModels()) {
    if (stopped(stop)) break;
    out.push_back(portrait(b));
  }
  return out;
}

std::vector<eng::ImagePtr> RacketIcons(Stop stop) {
  std::vector<eng::ImagePtr> out;
  for (const RoleArt::Swatch& s : RoleArt::RacketSwatches()) {
    if (stopped(stop)) break;
    // The band lies lower than on the shirts, on rows 66 to 74 of the pictogram's 108.
    out.push_back(twoTone(GameArt::Icon::Racket, s.main, s.trim, 0.62f, 0.7f));
  }
  return out;
}

}  // namespace WorldIcons
