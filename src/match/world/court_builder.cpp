/*
 * Assembles the court's object tree from meshes computed out of the CourtLayout constants. Small
 * helpers each fill one mesh or paint one texture, and BuildCourt attaches them to objects
 * together with the colliders. Flat layers are stacked by height: hall floor at 0, mat edge at
 * 0.002, mat green at 0.003, lines at kLineLift. Most colours live in the vertices, so the
 * materials are plain white and leave them unchanged.
 */
#include "match/world/court_builder.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/plane_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "match/world/court_layout.h"
#include "match/world/mesh_kit.h"
#include "match/world/painter.h"

using namespace CourtLayout;

namespace {

const glm::vec4 kMatGreen{0.13f, 0.47f, 0.30f, 1.0f};
const glm::vec4 kMatEdge{0.10f, 0.36f, 0.24f, 1.0f};
const glm::vec4 kLineWhite{0.96f, 0.97f, 0.95f, 1.0f};
const glm::vec4 kPostColor{0.85f, 0.86f, 0.88f, 1.0f};

// The pattern comes from modular arithmetic and a fixed grain seed, with no random source, so
// painting it again gives the same picture.
Painter paintWood() {
  // Planks along the court (u along z), warm maple with darker joints.
  Painter p(256, 256, {0.78f, 0.55f, 0.33f, 1.0f});
  for (int plank = 0; plank < 8; ++plank) {
    const float y0 = static_cast<float>(plank) * 32.0f;
    // (plank * 5) % 3 runs 0, 2, 1 and repeats, so the tones go 0.92, 1.08, 1.00 and neighbouring
    // planks always differ.
    const float tone = 0.92f + 0.08f * static_cast<float>((plank * 5) % 3);
    p.rect(0, y0, 256, y0 + 32, {0.80f * tone, 0.57f * tone, 0.35f * tone, 1.0f});
    p.rect(0, y0, 256, y0 + 1.5f, {0.45f, 0.30f, 0.18f, 1.0f});
    // Staggers the end joints: the first four planks get theirs at 0, 97, 194 and 35, so they
    // don't line up across the floor.
    const float joint = static_cast<float>((plank * 97) % 256);
    p.rect(joint, y0, joint + 1.5f, y0 + 32, {0.45f, 0.30f, 0.18f, 1.0f});
    for (int k = 0; k < 5; ++k) {
      const float gy = y0 + 5.0f + 5.0f * static_cast<float>(k);
      // Each grain line ends 2 pixels higher, level or 2 pixels lower. With starts 5 to 25 pixels
      // into a 32-pixel plank, none reaches the neighbouring plank.
      p.line(0, gy, 256, gy + 2.0f * static_cast<float>((plank + k) % 3 - 1), 1.0f, {0.70f, 0.48f, 0.28f, 0.35f});
    }
  }
  p.grain(0.05f, 7);
  return p;
}
eng::ImagePtr woodTexture() { return Painter::painted(paintWood); }

eng::ImagePtr netTexture() {
  return Painter::painted([] {
    // Dark cord in a square mesh, see-through between.
    Painter p(64, 64, {0.05f, 0.05f, 0.06f, 0.0f});
    // A cord every 8 pixels gives 8 cells each way. The 1.6-pixel width covers one full pixel and
    // 0.6 of the next, and the last cord ends before the border, so the picture tiles.
    for (int i = 0; i < 64; i += 8) {
      p.rect(static_cast<float>(i), 0, static_cast<float>(i) + 1.6f, 64, {0.06f, 0.06f, 0.07f, 0.85f});
      p.rect(0, static_cast<float>(i), 64, static_cast<float>(i) + 1.6f, {0.06f, 0.06f, 0.07f, 0.85f});
    }
    return p;
  });
}

// The court mat's outer edge and its green, in the floor's plane.
struct MatRect {
  float x0, x1, z0, z1;
};
constexpr float kMatEdgeWidth = 0.12f;
// With the current layout the green spans x from -3.29 to 7.21 and z from -10.871 to 7.012.
MatRect matGreen() {
  return {kCentreX - kDoublesHalfWidth - kCourtMargin, kCentreX + kDoublesHalfWidth + kCourtMargin,
          kPlayerBaselineZ - kCourtMargin, kOpponentBaselineZ + kCourtMargin};
}
MatRect matOuter() {
  const MatRect g = matGreen();
  return {g.x0 - kMatEdgeWidth, g.x1 + kMatEdgeWidth, g.z0 - kMatEdgeWidth, g.z1 + kMatEdgeWidth};
}

// `outer` less `hole` as four rectangles, so no pixel is drawn twice (fill is what a software
// rasteriser pays for).
void addFrame(eng::Mesh& m, const MatRect& outer, const MatRect& hole, float y, const glm::vec4& color,
              float uvPerMetre = 0.0f) {
  // The first two strips take the full width before and behind the hole; the last two fill just
  // the hole's z range, so the corners belong to the first pair. `hole` must lie inside `outer`,
  // or a strip turns inside out.
  MeshKit::addFloorRect(m, outer.x0, outer.x1, outer.z0, hole.z0, y, color, uvPerMetre);
  MeshKit::addFloorRect(m, outer.x0, outer.x1, hole.z1, outer.z1, y, color, uvPerMetre);
  MeshKit::addFloorRect(m, outer.x0, hole.x0, hole.z0, hole.z1, y, color, uvPerMetre);
  MeshKit::addFloorRect(m, hole.x1, outer.x1, hole.z0, hole.z1, y, color, uvPerMetre);
}

eng::MeshPtr floorMesh() {
  auto m = std::make_shared<eng::Mesh>("HallFloor");
  const MatRect hall{kCentreX - kHallHalfWidth, kCentreX + kHallHalfWidth, kHallCentreZ - kHallHalfLength,
                     kHallCentreZ + kHallHalfLength};
  // The hole is exactly the mat's outer edge, so floor and mat meet without overlapping. At 0.35
  // repeats per metre one wood picture covers about 2.86 m, which makes each of its 8 planks about
  // 0.36 m wide.
  addFrame(*m, hall, matOuter(), 0.0f, glm::vec4(1.0f), 0.35f);
  return m;
}

eng::MeshPtr matMesh() {
  auto m = std::make_shared<eng::Mesh>("CourtMat");
  const MatRect g = matGreen();
  addFrame(*m, matOuter(), g, 0.002f, kMatEdge);
  MeshKit::addFloorRect(*m, g.x0, g.x1, g.z0, g.z1, 0.003f, kMatGreen);
  return m;
}

eng::MeshPtr linesMesh() {
  auto m = std::make_shared<eng::Mesh>("CourtLines");
  const float y = kLineLift, w = kLineWidth;
  const float xl = kCentreX - kDoublesHalfWidth, xr = kCentreX + kDoublesHalfWidth;
  const float zb = kPlayerBaselineZ, zf = kOpponentBaselineZ;
  auto line = [&](float x0, float x1, float z0, float z1) { MeshKit::addFloorRect(*m, x0, x1, z0, z1, y, kLineWhite); };
  // Baselines and side lines (doubles outside, singles inside).
  line(xl, xr, zb, zb + w);
  line(xl, xr, zf - w, zf);
  for (float half : {kDoublesHalfWidth, kSinglesHalfWidth}) {
    line(kCentreX - half, kCentreX - half + w, zb, zf);
    line(kCentreX + half - w, kCentreX + half, zb, zf);
  }
  // Short service lines, the doubles long service lines and the centre lines.
  const float playerShort = kNetZ - kShortServiceFromNet, opponentShort = kNetZ + kShortServiceFromNet;
  // The line's thickness goes on the side away from the net: the player's spans z -4.02 to -3.98
  // and the opponent's -0.02 to 0.02, so the net-side edge is what lies 1.98 m from the net.
  line(xl, xr, playerShort - w, playerShort);
  line(xl, xr, opponentShort, opponentShort + w);
  line(xl, xr, zb + kLongServiceFromBaseline, zb + kLongServiceFromBaseline + w);
  line(xl, xr, zf - kLongServiceFromBaseline - w, zf - kLongServiceFromBaseline);
  // The centre lines start and stop at the inner edges of the baseline and short service line, and
  // there is none between the two short service lines.
  line(kCentreX - 0.5f * w, kCentreX + 0.5f * w, zb + w, playerShort - w);
  line(kCentreX - 0.5f * w, kCentreX + 0.5f * w, opponentShort + w, zf - w);
  return m;
}

// Flat floors, lines and posts light per vertex (see eng::Material): the same look at a
// fraction of the fill cost.
eng::MaterialPtr litMaterial(const glm::vec4& color, float specular = 0.15f) {
  auto m = eng::makeMaterial(color);
  m->specular = specular;
  m->vertexLit = true;
  return m;
}

}  // namespace

// Positions under "Net" are relative to the court centre at the net, while the floor, mat and line
// meshes carry world coordinates in their vertices. Moving the net object therefore moves its
// collider, mesh, tape and posts together, but not the lines.
CourtObjects BuildCourt(eng::Engine& engine) {
  CourtObjects out;
  eng::GameObject& court = engine.createObject("Court");
  out.court = &court;

  eng::GameObject& ground = court.createChild("Ground");
  ground.setTag("Ground");
  ground.addComponent<eng::PlaneCollider>();
  auto floorMat = litMaterial(glm::vec4(1.0f), 0.3f);
  // The name is the cache key, so another caller asking for "wood" shares this picture while it is
  // alive.
  floorMat->mainTexture = Painter::shared("wood", woodTexture);
  floorMat->shininess = 24.0f;
  ground.createChild("HallFloor").addComponent<eng::MeshRenderer>(floorMesh(), floorMat).isStatic = true;
  ground.createChild("CourtMat")
      .addComponent<eng::MeshRenderer>(matMesh(), litMaterial(glm::vec4(1.0f), 0.1f))
      .isStatic = true;
  out.ground = &ground;

  eng::GameObject& lines = court.createChild("CourtLines");
  lines.addComponent<eng::MeshRenderer>(linesMesh(), litMaterial(glm::vec4(1.0f), 0.05f)).isStatic = true;
  out.lines = &lines;

  eng::GameObject& net = court.createChild("Net");
  net.setTag("Net");
  net.transform().localPosition = {kCentreX, 0.0f, kNetZ};
  // The collider is 0.2 m wider than the doubles court, so it reaches 0.1 m past each side line.
  // Raising its centre by half its height makes it span y 0 to 1.55.
  auto& box = net.addComponent<eng::BoxCollider>(glm::vec3(2.0f * kDoublesHalfWidth + 0.2f, kNetTop, kNetThickness));
  box.center = {0, 0.5f * kNetTop, 0};
  box.bounciness = 0.0f;
  out.net = &net;

  // The net faces along z; its mesh is seen edge-on from the side, so the tape and the posts
  // carry it on screen.
  auto netMat = std::make_shared<eng::Material>();
  netMat->mainTexture = Painter::shared("net", netTexture);
  netMat->transparent = true;
  netMat->doubleSided = true;
  netMat->specular = 0.0f;
  auto netMesh = std::make_shared<eng::Mesh>("NetMesh");
  const float netWidth = 2.0f * kDoublesHalfWidth;
  // The mesh hangs down from the net top: its centre at 1.55 - 0.38 = 1.17 puts its edges at 0.79
  // and 1.55.
  MeshKit::addPanel(*netMesh, {0, kNetTop - 0.5f * kNetDepth, 0}, netWidth, kNetDepth, {0, 0, 1}, glm::vec4(1.0f));
  // One picture repeat covers 0.12 m in both directions, so the cells stay square at 1.5 cm
  // whatever the net's size; across 6.1 m that is about 51 repeats.
  for (glm::vec2& uv : netMesh->uvs) uv *= glm::vec2(netWidth / 0.12f, kNetDepth / 0.12f);
  net.createChild("NetMesh").addComponent<eng::MeshRenderer>(netMesh, netMat);

  auto tape = std::make_shared<eng::Mesh>("NetTape");
  MeshKit::addBox(*tape, {0, kNetTop - 0.035f, 0}, {netWidth, 0.07f, 0.025f}, kLineWhite);
  // A thin dark cord along the lower edge of the mesh, at y = 0.79.
  MeshKit::addBox(*tape, {0, kNetTop - kNetDepth, 0}, {netWidth, 0.02f, 0.015f}, {0.2f, 0.2f, 0.22f, 1.0f});
  net.createChild("NetTape").addComponent<eng::MeshRenderer>(tape, litMaterial(glm::vec4(1.0f), 0.1f)).isStatic = true;

  for (int side = 0; side < 2; ++side) {
    // The near post is the one at +x, the side the camera stands on. Both stand 2 cm outside the
    // doubles side lines.
    const float x = side == 0 ? kDoublesHalfWidth + 0.02f : -kDoublesHalfWidth - 0.02f;
    auto post = std::make_shared<eng::Mesh>("Post");
    MeshKit::addRod(*post, {x, 0.0f, 0}, {x, kNetTop + 0.02f, 0}, kPostRadius, 12, kPostColor);
    MeshKit::addBox(*post, {x, 0.03f, 0}, {0.34f, 0.06f, 0.34f}, {0.25f, 0.26f, 0.3f, 1.0f});
    net.createChild(side == 0 ? "PostNear" : "PostFar")
        .addComponent<eng::MeshRenderer>(post, litMaterial(glm::vec4(1.0f), 0.5f))
        .isStatic = true;
  }
  return out;
}
