/*
 * Builds a role's skin, cloth, shoes and hair as separate skinned meshes, fitted to the skeleton's
 * bind pose. BuildRoleMeshes measures the joints once for the body, then buildSkin, buildCloth and
 * buildShoes each fill their own SkinBuilder with tubes and ellipsoids, and BuildHairMesh attaches
 * the shape from HairShape. Body heights come mostly from the joints, while the RoleBuild factors
 * change girth and head size, so different builds can share one skeleton. Where two garments or a
 * garment and skin meet, their height ranges overlap, and those margins must survive any change to
 * a station.
 */
#include "match/world/role_mesh.h"

#include <algorithm>

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"
#include "match/world/role_hair.h"
#include "match/world/skin_builder.h"

namespace {

using W = SkinBuilder::Weights;
using St = SkinBuilder::Station;

// Bind-pose positions in model space, in metres: heights, except shoulderX and legX, which are the
// right side's x.
struct Joints {
  float hips, spine, chest, neck, head;
  float shoulderX, shoulderY, elbow, wrist;
  float legX, hipJoint, knee, ankle;
};

// Only the right limbs are measured. The builders mirror them by negating x, so the bind pose has
// to be symmetric about x = 0, with each limb hanging straight down from its first joint.
Joints joints(const eng::Skeleton& s) {
  std::vector<glm::mat4> model;
  s.modelMatrices(s.bindPose(), model);
  // Column 3 of a model matrix is the bone's position. The result of findBone is used directly as
  // an index, so the skeleton must contain each bone named below.
  auto at = [&](const char* name) { return glm::vec3(model[static_cast<std::size_t>(s.findBone(name))][3]); };
  Joints j;
  j.hips = at("hips").y;
  j.spine = at("spine").y;
  j.chest = at("chest").y;
  j.neck = at("neck").y;
  j.head = at("head").y;
  j.shoulderX = at("rightUpperArm").x;
  j.shoulderY = at("rightUpperArm").y;
  j.elbow = at("rightLowerArm").y;
  j.wrist = at("rightHand").y;
  j.legX = at("rightUpperLeg").x;
  j.hipJoint = at("rightUpperLeg").y;
  j.knee = at("rightLowerLeg").y;
  j.ankle = at("rightFoot").y;
  return j;
}

// Index 0 is left and 1 is right, so side("UpperArm", 0) gives "leftUpperArm". The loops below
// pair the same index with the sign of x; changing one without the other would bind a limb to the
// opposite bones.
std::string side(const char* prefix, int s) { return std::string(s == 0 ? "left" : "right") + prefix; }

// Weights at each station add up to 1 and pass gradually from one bone to the next around a joint,
// so elbows, knees and neck bend smoothly instead of creasing at a single ring.
void buildSkin(SkinBuilder& b, const Joints& j, const RoleBuild& r) {
  const glm::vec4 skin = r.skin;
  const glm::vec4 dark{0.08f, 0.06f, 0.06f, 1.0f};
  // Neck.
  b.tube({{j.head + 0.03f, {0, 0.0f}, glm::vec2(0.046f) * r.neck, {{"head", 0.4f}, {"neck", 0.6f}}},
          {j.neck + 0.03f, {0, 0.0f}, glm::vec2(0.049f) * r.neck, {{"neck", 1}}},
          {j.neck - 0.05f, {0, 0.0f}, glm::vec2(0.056f) * r.neck, {{"neck", 0.3f}, {"chest", 0.7f}}}},
         10, skin, false, false);
  // Head, face and ears.
  const float hs = r.head;
  // BuildHairMesh repeats this formula, and both must change together. The offset grows with the
  // head: at a head factor of 1.02 the centre is 0.0969 m above the head joint.
  const glm::vec3 hc(0, j.head + 0.095f * hs, 0.008f);
  const W head{{"head", 1}};
  b.ellipsoid(hc, glm::vec3(0.092f, 0.112f, 0.102f) * hs, 18, 12, skin, head);
  b.ellipsoid(hc + glm::vec3(0, -0.072f, 0.028f) * hs, glm::vec3(0.07f, 0.05f, 0.07f) * hs, 12, 8, skin, head);  // jaw
  b.ellipsoid(hc + glm::vec3(0, -0.012f, 0.098f) * hs, glm::vec3(0.015f, 0.024f, 0.02f) * hs, 8, 6, skin * 0.95f,
              head);  // nose
  for (int s = 0; s < 2; ++s) {
    const float x = s == 0 ? -1.0f : 1.0f;
    b.ellipsoid(hc + glm::vec3(0.091f * x, -0.004f, -0.004f) * hs, glm::vec3(0.014f, 0.026f, 0.02f) * hs, 8, 6,
                skin * 0.95f, head);
    b.ellipsoid(hc + glm::vec3(0.034f * x, 0.014f, 0.088f) * hs, glm::vec3(0.014f, 0.01f, 0.008f) * hs, 8, 6, dark,
                head);  // eye
    b.ellipsoid(hc + glm::vec3(0.036f * x, 0.036f, 0.088f) * hs, glm::vec3(0.02f, 0.005f, 0.008f) * hs, 6, 4,
                r.hairColor * 0.8f, head);  // brow
  }
  b.ellipsoid(hc + glm::vec3(0, -0.05f, 0.092f) * hs, glm::vec3(0.022f, 0.006f, 0.008f) * hs, 8, 4,
              glm::vec4(0.55f, 0.28f, 0.26f, 1), head);  // mouth
  // Arms below the sleeves, and hands.
  for (int s = 0; s < 2; ++s) {
    const float x = (s == 0 ? -1.0f : 1.0f) * j.shoulderX;
    const std::string up = side("UpperArm", s), low = side("LowerArm", s), hand = side("Hand", s);
    const float a = r.arms;
    // Starts 0.10 m below the shoulder, while the sleeve in buildCloth reaches down to 0.12 m,
    // which leaves 2 cm of overlap.
    b.tube({{j.shoulderY - 0.10f, {x, 0}, glm::vec2(0.050f, 0.052f) * a, {{up, 1}}},
            {j.elbow + 0.04f, {x, 0}, glm::vec2(0.043f, 0.045f) * a, {{up, 0.85f}, {low, 0.15f}}},
            {j.elbow, {x, 0}, glm::vec2(0.041f, 0.043f) * a, {{up, 0.5f}, {low, 0.5f}}},
            {j.elbow - 0.04f, {x, 0.004f}, glm::vec2(0.043f, 0.046f) * a, {{up, 0.15f}, {low, 0.85f}}},
            {j.elbow - 0.10f, {x, 0.006f}, glm::vec2(0.041f, 0.044f) * a, {{low, 1}}},
            {j.wrist + 0.03f, {x, 0.004f}, glm::vec2(0.029f, 0.032f) * a, {{low, 0.8f}, {hand, 0.2f}}},
            {j.wrist - 0.01f, {x, 0.004f}, glm::vec2(0.027f, 0.03f) * a, {{low, 0.3f}, {hand, 0.7f}}}},
           10, skin, false, false);
    b.ellipsoid({x, j.wrist - 0.055f, 0.008f}, glm::vec3(0.027f, 0.05f, 0.038f) * a, 10, 8, skin, {{hand, 1}});
  }
  // Legs below the shorts.
  for (int s = 0; s < 2; ++s) {
    const float x = (s == 0 ? -1.0f : 1.0f) * j.legX;
    const std::string up = side("UpperLeg", s), low = side("LowerLeg", s), foot = side("Foot", s);
    const float l = r.legs;
    // The top is 2 cm above the hem of the shorts at knee + 0.2, and the bottom runs 5 cm into the
    // sock, which begins at ankle + 0.12.
    b.tube({{j.knee + 0.22f, {x, 0}, glm::vec2(0.068f, 0.072f) * l, {{up, 1}}},
            {j.knee + 0.06f, {x, 0.004f}, glm::vec2(0.054f, 0.058f) * l, {{up, 0.85f}, {low, 0.15f}}},
            {j.knee, {x, 0.01f}, glm::vec2(0.05f, 0.056f) * l, {{up, 0.5f}, {low, 0.5f}}},
            {j.knee - 0.05f, {x, 0.0f}, glm::vec2(0.052f, 0.056f) * l, {{up, 0.15f}, {low, 0.85f}}},
            {j.knee - 0.13f, {x, -0.012f}, glm::vec2(0.054f, 0.062f) * l, {{low, 1}}},
            {j.ankle + 0.14f, {x, -0.004f}, glm::vec2(0.038f, 0.04f) * l, {{low, 1}}},
            {j.ankle + 0.07f, {x, 0}, glm::vec2(0.034f, 0.036f) * l, {{low, 0.7f}, {foot, 0.3f}}}},
           10, skin, false, false);
  }
}

// Vertex colours are plain white, so the look of the kit is left to the cloth texture, reached
// through the v given at each station.
void buildCloth(SkinBuilder& b, const Joints& j, const RoleBuild& r) {
  const glm::vec4 white(1.0f);
  const float S = r.shoulders, C = r.chest, Wst = r.waist, H = r.hips;
  // Maps height linearly onto the shirt's rows: the collar at neck + 0.02 gives 0, the hem at hips
  // - 0.06 gives 0.6, and the height midway gives 0.3.
  auto v = [&](float y) {
    return kShirtV0 + (kShirtV1 - kShirtV0) * (j.neck + 0.02f - y) / (j.neck + 0.02f - (j.hips - 0.06f));
  };
  auto st = [&](float y, float rx, float rz, float z, W w) { return St{y, {0, z}, {rx, rz}, std::move(w), v(y)}; };
  // Shirt: collar to hem, over the top of the shorts.
  b.tube({st(j.neck + 0.02f, 0.0f, 0.0f, 0.0f, {{"chest", 0.7f}, {"neck", 0.3f}}),
          st(j.neck + 0.01f, 0.062f, 0.058f, 0.0f, {{"chest", 0.7f}, {"neck", 0.3f}}),
          st(j.neck - 0.035f, 0.15f * S, 0.092f * C, -0.005f, {{"chest", 1}}),
          st(j.neck - 0.08f, 0.175f * S, 0.108f * C, 0.0f, {{"chest", 1}}),
          st(j.chest + 0.07f, 0.172f * C, 0.112f * C, 0.008f, {{"chest", 1}}),
          st(j.chest - 0.02f, 0.158f * C, 0.104f * C, 0.004f, {{"chest", 0.75f}, {"spine", 0.25f}}),
          st(j.spine + 0.05f, 0.142f * Wst, 0.094f * Wst, 0.0f, {{"spine", 0.8f}, {"chest", 0.2f}}),
          st(j.spine - 0.04f, 0.14f * Wst, 0.092f * Wst, 0.0f, {{"spine", 0.5f}, {"hips", 0.5f}}),
          st(j.hips - 0.06f, 0.155f * H, 0.1f * H, 0.0f, {{"hips", 1}})},
         18, white, true, false);
  // Sleeves, short: over the shoulder joint and the top of the upper arm.
  for (int s = 0; s < 2; ++s) {
    const float x = (s == 0 ? -1.0f : 1.0f) * j.shoulderX;
    const std::string sh = side("Shoulder", s), up = side("UpperArm", s);
    // The square root lets broad shoulders widen the sleeve only in part: arms 1.14 with shoulders
    // 1.18 gives about 1.24 rather than 1.35.
    const float a = r.arms * std::sqrt(S);
    // The sleeve takes its rows from neck-based heights instead of its own, so it shares the upper
    // part of the shirt's texture.
    b.tube({{j.shoulderY + 0.055f, {x * 0.95f, 0}, glm::vec2(0.0f), {{sh, 0.5f}, {up, 0.5f}}, v(j.neck)},
            {j.shoulderY + 0.035f, {x * 0.97f, 0}, glm::vec2(0.058f, 0.06f) * a, {{sh, 0.4f}, {up, 0.6f}}, v(j.neck)},
            {j.shoulderY - 0.02f, {x, 0}, glm::vec2(0.066f, 0.066f) * a, {{up, 0.9f}, {sh, 0.1f}}, v(j.neck - 0.1f)},
            {j.shoulderY - 0.12f, {x, 0}, glm::vec2(0.06f, 0.062f) * a, {{up, 1}}, v(j.neck - 0.2f)}},
           12, white, false, false, 0.0f, 0.5f);
  }
  // Shorts: the seat, then a leg each.
  auto sv = [&](float t) { return kShortsV0 + (kShortsV1 - kShortsV0) * t; };
  // Begins 8 cm above the shirt's hem, so the waist stays covered. The rows run from 0.64 through
  // 0.748 to 0.802 as the seat narrows between the legs.
  b.tube({{j.hips + 0.02f, {0, 0}, glm::vec2(0.148f, 0.096f) * H, {{"hips", 1}}, sv(0)},
          {j.hipJoint - 0.02f, {0, -0.004f}, glm::vec2(0.165f, 0.104f) * H, {{"hips", 1}}, sv(0.3f)},
          {j.hipJoint - 0.09f, {0, -0.004f}, glm::vec2(0.07f, 0.06f) * H, {{"hips", 1}}, sv(0.45f)}},
         18, white, false, true);
  for (int s = 0; s < 2; ++s) {
    const float x = (s == 0 ? -1.0f : 1.0f) * j.legX;
    const std::string up = side("UpperLeg", s);
    const float l = r.legs * std::sqrt(H);
    // The top ring lies above the hip joint and is weighted mostly to the hips, so the trouser leg
    // stays joined to the seat when the thigh swings. The last two arguments give the left leg 0
    // to 0.5 and the right 0.5 to 1.
    b.tube({{j.hipJoint + 0.03f, {x, 0}, glm::vec2(0.088f, 0.09f) * l, {{"hips", 0.6f}, {up, 0.4f}}, sv(0.25f)},
            {j.hipJoint - 0.1f, {x, 0.004f}, glm::vec2(0.084f, 0.088f) * l, {{up, 0.85f}, {"hips", 0.15f}}, sv(0.65f)},
            {j.knee + 0.2f, {x, 0.004f}, glm::vec2(0.08f, 0.082f) * l, {{up, 1}}, sv(1.0f)}},
           12, white, false, false, s == 0 ? 0.0f : 0.5f, s == 0 ? 0.5f : 1.0f);
  }
}

// Shoes take only the accent colour from the build; their size is the same for each role.
void buildShoes(SkinBuilder& b, const Joints& j, const RoleBuild& r) {
  // A light court-shoe sole, rounded to the upper's footprint: a dark box under the foot read as a
  // slab from the menu's close camera.
  const glm::vec4 upper{0.95f, 0.95f, 0.96f, 1}, sole{0.74f, 0.74f, 0.78f, 1}, sock{0.98f, 0.98f, 0.98f, 1};
  for (int s = 0; s < 2; ++s) {
    const float x = (s == 0 ? -1.0f : 1.0f) * j.legX;
    const std::string low = side("LowerLeg", s), foot = side("Foot", s);
    b.tube({{j.ankle + 0.12f, {x, -0.004f}, glm::vec2(0.037f, 0.039f), {{low, 1}}},
            {j.ankle + 0.05f, {x, 0}, glm::vec2(0.037f, 0.04f), {{low, 0.5f}, {foot, 0.5f}}}},
           10, sock, false, false);
    const W f{{foot, 1}};
    // Shoe heights are absolute, not measured from the ankle, so the skeleton's origin must be at
    // floor level. The sole's lowest point comes out at 0.014 - 0.015 = -0.001 m.
    b.ellipsoid({x, 0.055f, 0.045f}, {0.05f, 0.048f, 0.125f}, 14, 8, upper, f);
    // Shifted 4.5 mm outward: the stripe's outer edge reaches 0.0565 m from the leg's axis, past
    // the upper's 0.05, while its inner edge at 0.0475 stays inside.
    b.ellipsoid({x + 0.045f * (s == 0 ? -1.0f : 1.0f) * 0.1f, 0.05f, 0.05f}, {0.052f, 0.012f, 0.09f}, 10, 4, r.accent,
                f);  // stripe
    b.ellipsoid({x, 0.014f, 0.045f}, {0.049f, 0.015f, 0.123f}, 14, 4, sole, f);
  }
}

}  // namespace

// Measures the skeleton itself, so it can be called alone to make just the hair.
eng::MeshPtr BuildHairMesh(const eng::Skeleton& skeleton, const RoleBuild& build, float detail) {
  const Joints j = joints(skeleton);
  SkinBuilder hair(skeleton, "RoleHair");
  const glm::vec3 centre(0, j.head + 0.095f * build.head, 0.008f);
  // Scaling comes first and the move second; the other way round, the head factor would also
  // multiply the centre's height.
  const glm::mat4 t = glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), glm::vec3(build.head));
  hair.rigid(*HairShape(build.hair, build.hairColor, build.accent, detail), t, {{"head", 1}});
  return hair.build();
}

// The shoes' cap applies only downward: detail 1 gives them 0.45, detail 0.3 leaves them at 0.3.
// The hair receives the full value.
RoleMeshes BuildRoleMeshes(const eng::Skeleton& skeleton, const RoleBuild& build, float detail) {
  const Joints j = joints(skeleton);
  SkinBuilder skin(skeleton, "RoleSkin"), cloth(skeleton, "RoleCloth"), shoes(skeleton, "RoleShoes");
  for (SkinBuilder* b : {&skin, &cloth}) b->setDetail(detail);
  // Shoes stand a few dozen pixels tall even in the close-up: a coarser division looks the same.
  shoes.setDetail(std::min(detail, 0.45f));
  buildSkin(skin, j, build);
  buildCloth(cloth, j, build);
  buildShoes(shoes, j, build);
  return {skin.build(), cloth.build(), shoes.build(), BuildHairMesh(skeleton, build, detail)};
}
