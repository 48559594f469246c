#include "match/world/arena_builder.h"

#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "match/world/court_layout.h"
#include "match/world/crowd_cheer.h"
#include "match/world/mesh_kit.h"
#include "match/world/painter.h"

using namespace CourtLayout;

namespace {

// The arena's own repeatable dice: building the scene must not spend the game's random draws.
class Dice {
 public:
  explicit Dice(uint32_t seed) : s_(seed ? seed : 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xffffff) / static_cast<float>(0x1000000);
  }
  float range(float a, float b) { return a + (b - a) * next(); }
  int pick(int n) { return std::min(n - 1, static_cast<int>(next() * static_cast<float>(n))); }

 private:
  uint32_t s_;
};

glm::vec4 hex(unsigned h) {
  return {static_cast<float>((h >> 16) & 0xff) / 255.0f, static_cast<float>((h >> 8) & 0xff) / 255.0f,
          static_cast<float>(h & 0xff) / 255.0f, 1.0f};
}

// The hall is flat-faced and far from the camera: light per vertex (see eng::Material).
eng::MaterialPtr lit(float specular = 0.1f) {
  auto m = std::make_shared<eng::Material>();
  m->specular = specular;
  m->vertexLit = true;
  return m;
}
eng::MaterialPtr glow(const glm::vec4& c = glm::vec4(1.0f)) {
  auto m = eng::makeMaterial(c);
  m->unlit = true;
  return m;
}

eng::GameObject& part(eng::GameObject& parent, const char* name, eng::MeshPtr mesh, eng::MaterialPtr mat) {
  eng::GameObject& o = parent.createChild(name);
  o.addComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat)).isStatic = true;
  return o;
}

constexpr glm::vec4 kStandsShade{0.68f, 0.68f, 0.74f, 1.0f};

// Hall geometry shared by both sets.
constexpr float kFarWallX = kCentreX - kHallHalfWidth;
constexpr float kEndA = kHallCentreZ - kHallHalfLength, kEndB = kHallCentreZ + kHallHalfLength;

// ---- the match arena

eng::ImagePtr boardTexture(int theme) {
  return Painter::painted([theme] {
    // An advertising board: a bold colour field with a shuttlecock emblem and stripes.
    static const unsigned bg[] = {0x1c3f94, 0xd23a2a, 0x13825a, 0xf2a516, 0x5b2f91, 0x0f7ea8};
    static const unsigned fg[] = {0xffffff, 0xffe9a8, 0xf4f4f4, 0x2a1a08, 0xffd34d, 0xf0fbff};
    const glm::vec4 b = hex(bg[theme % 6]), f = hex(fg[theme % 6]);
    Painter p(256, 64, b);
    p.rect(0, 0, 256, 6, f * 0.9f);
    p.rect(0, 58, 256, 64, b * 0.7f);
    const float cx = 40, cy = 32;
    p.circle(cx, cy, 16, f);
    p.circle(cx, cy, 9, b);
    p.line(cx + 6, cy - 6, cx + 22, cy - 22, 5, f);
    for (int k = 0; k < 5; ++k) {
      const float x = 80.0f + 34.0f * static_cast<float>(k);
      p.rect(x, 20 + static_cast<float>((k * 7 + theme) % 3) * 4.0f, x + 24.0f, 44, f * (k % 2 ? 0.85f : 1.0f));
    }
    return p;
  });
}

eng::ImagePtr bannerTexture() {
  return Painter::painted([] {
    // The hanging banners over the stands: warm pennants with a white stripe and a ring.
    Painter p(64, 128, hex(0xc8372d));
    p.verticalGradient(hex(0xe04a2e), hex(0x8e1f22));
    p.rect(0, 14, 64, 22, hex(0xffffff));
    p.ring(32, 70, 14, 20, hex(0xffd65a));
    p.line(32, 90, 32, 112, 4, hex(0xffd65a));
    return p;
  });
}

// One tier's row of seats and seated fans, painted: the row runs left to right along the
// texture (z0 .. z1), its foot at the bottom. Transparent above the seat backs and the heads.
constexpr int kRowTexWidth = 2048, kRowTexHeight = 64;
constexpr float kRowHeight = 1.0f;  // metres of the painted row, from the tier's floor

Painter paintCrowdRow(float z0, float z1, const glm::vec4& seatColor, Dice& dice) {
  static const unsigned shirts[] = {0xd13b2f, 0x2f5fd1, 0xf3c33a, 0xffffff, 0x27a05a,
                                    0xe77c22, 0x7b3fb8, 0x1d1d22, 0xe94d8a, 0x33b4d6};
  static const unsigned skins[] = {0xf1c9a5, 0xd9a47a, 0xa86d46, 0x6e452c, 0xe8b991};
  static const unsigned hairs[] = {0x1b1410, 0x4a2c18, 0x7a5a30, 0xc9a45a, 0x2a2220, 0x8a8a8a};
  Painter p(kRowTexWidth, kRowTexHeight, glm::vec4(0.0f));
  const float pxPerM = static_cast<float>(kRowTexWidth) / (z1 - z0), H = static_cast<float>(kRowTexHeight);
  const auto X = [&](float z) { return (z - z0) * pxPerM; };
  const auto Y = [&](float up) { return H - up / kRowHeight * H; };  // metres above the tier's floor
  for (float z = z0 + 0.4f; z < z1 - 0.3f; z += 0.58f) {
    const bool aisle = std::fmod(z - z0 + 100.0f, 9.0f) < 0.7f;
    if (aisle) continue;
    // The seat back, with a lighter top edge.
    p.rect(X(z - 0.23f), Y(0.42f), X(z + 0.23f), Y(0.0f), seatColor);
    p.rect(X(z - 0.23f), Y(0.42f), X(z + 0.23f), Y(0.38f), seatColor * 1.25f);
    if (dice.next() >= 0.78f) continue;  // an empty seat
    // One draw a statement: the order of two draws in one expression is the compiler's choice.
    const glm::vec4 shirtHue = hex(shirts[dice.pick(10)]);
    const glm::vec4 shirt = shirtHue * dice.range(0.85f, 1.05f);
    const glm::vec4 skin = hex(skins[dice.pick(5)]);
    const glm::vec4 hair = hex(hairs[dice.pick(6)]);
    const float c = z + dice.range(-0.04f, 0.04f);
    // Torso with round shoulders, a darker lap, the head and its hair.
    p.rect(X(c - 0.17f), Y(0.5f), X(c + 0.17f), Y(0.12f), shirt);
    p.circle(X(c - 0.12f), Y(0.5f), 0.06f * pxPerM, shirt);
    p.circle(X(c + 0.12f), Y(0.5f), 0.06f * pxPerM, shirt);
    p.rect(X(c - 0.14f), Y(0.18f), X(c + 0.14f), Y(0.1f), shirt * 0.45f);
    p.rect(X(c - 0.04f), Y(0.6f), X(c + 0.04f), Y(0.52f), skin * 0.85f);
    p.circle(X(c), Y(0.7f), 0.1f * pxPerM, skin);
    p.circle(X(c), Y(0.76f), 0.095f * pxPerM, hair);
    p.rect(X(c - 0.1f), Y(0.72f), X(c + 0.1f), Y(0.66f), skin);
    if (dice.next() < 0.18f)  // a raised arm, cheering
      p.line(X(c + 0.14f), Y(0.5f), X(c + 0.2f), Y(0.95f), 0.08f * pxPerM, shirt);
  }
  return p;
}

// The row's picture; `dice` moves on as the painting drew from it, and a repaint draws from a
// copy of it as it stood before.
eng::ImagePtr crowdRowTexture(float z0, float z1, const glm::vec4& seatColor, Dice& dice) {
  const Dice before = dice;
  Painter first = paintCrowdRow(z0, z1, seatColor, dice);
  auto img = std::make_shared<eng::Image>(first.toImage());
  img->makeMips();  // on the painting worker, so the GL thread only uploads
  img->redraw = [z0, z1, seatColor, before] {
    Dice d = before;
    return paintCrowdRow(z0, z1, seatColor, d).toImage().rgba;
  };
  return img;
}

constexpr int kTiers = 9;
constexpr float kStandsZ0 = kEndA + 2.5f, kStandsZ1 = kEndB - 2.5f;

// Every tier's painted row, front to back, from one run of the arena's dice.
std::vector<eng::ImagePtr> paintCrowdRows() {
  Dice dice(20240317u);
  const glm::vec4 seat = hex(0xb8362e), seatAlt = hex(0x2c4f9e);
  std::vector<eng::ImagePtr> rows;
  for (int t = 0; t < kTiers; ++t) rows.push_back(crowdRowTexture(kStandsZ0, kStandsZ1, (t / 3) % 2 ? seatAlt : seat, dice));
  return rows;
}

std::mutex g_crowdMutex;
std::future<std::vector<eng::ImagePtr>> g_crowd;  // painting ahead (PrefetchArenaCrowd)

// The rows a new arena shows: shared while any scene holds them, like Painter::shared (the
// menu's arena and the match's are the same); else the ones painted ahead, or painted now.
std::vector<eng::ImagePtr> crowdRowTextures() {
  static std::mutex mutex;
  static std::vector<std::weak_ptr<const eng::Image>> made;
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<eng::ImagePtr> rows;
  for (const auto& w : made)
    if (eng::ImagePtr alive = w.lock()) rows.push_back(std::move(alive));
  if (rows.size() == kTiers) return rows;
  std::future<std::vector<eng::ImagePtr>> ahead;
  {
    std::lock_guard<std::mutex> crowdLock(g_crowdMutex);
    ahead = std::move(g_crowd);
  }
  rows = ahead.valid() ? ahead.get() : paintCrowdRows();
  made.assign(rows.begin(), rows.end());
  return rows;
}

void buildStands(eng::GameObject& root) {
  const int tiers = kTiers;
  const float front = kCentreX - 7.2f, depth = 0.85f, rise = 0.42f, base = 1.1f;
  const float z0 = kStandsZ0, z1 = kStandsZ1;
  auto steps = std::make_shared<eng::Mesh>("Stands");
  std::vector<std::pair<eng::MeshPtr, eng::MaterialPtr>> crowdRows;
  const std::vector<eng::ImagePtr> rowTextures = crowdRowTextures();
  const glm::vec4 concrete = hex(0x5a5660);
  for (int t = 0; t < tiers; ++t) {
    const float x1 = front - depth * static_cast<float>(t), x0 = x1 - depth;
    const float top = base + rise * static_cast<float>(t);
    MeshKit::addBox(*steps, {0.5f * (x0 + x1), 0.5f * top, 0.5f * (z0 + z1)}, {depth, top, z1 - z0},
                    concrete * (t % 2 ? 0.92f : 1.0f));
    // The seats and the fans as one painted row a tier, standing at the seats' line facing
    // the court: the crowd costs a quad a tier instead of thousands of small boxes.
    auto row = std::make_shared<eng::Mesh>("CrowdRow");
    const float rowX = x0 + 0.45f * depth - 0.1f;
    MeshKit::addPanel(*row, {rowX, top + 0.5f * kRowHeight, 0.5f * (z0 + z1)}, z1 - z0, kRowHeight, {1, 0, 0},
                      glm::vec4(1.0f));
    auto rowMat = lit(0.0f);
    rowMat->color = kStandsShade;
    rowMat->transparent = true;
    rowMat->mainTexture = rowTextures[static_cast<std::size_t>(t)];
    crowdRows.push_back({row, rowMat});
  }
  // The stands sit in the hall's half-light, so the lit court and the roles stand out.
  auto standsMat = lit(0.05f);
  standsMat->color = kStandsShade;
  part(root, "Stands", steps, standsMat);
  eng::GameObject& crowd = root.createChild("Crowd");
  for (std::size_t k = 0; k < crowdRows.size(); ++k)
    part(crowd, ("Row" + std::to_string(k + 1)).c_str(), crowdRows[k].first, crowdRows[k].second);
  // Flags the fans hold up when a point is won: blocks of supporters, each a few seats across
  // three tiers, so that only those small patches of the frame change while they wave.
  std::vector<CrowdCheer::Spot> spots;
  Dice flagDice(777u);
  const int blocks = 8;
  for (int k = 0; k < blocks; ++k) {
    const float zc = z0 + (z1 - z0) * (static_cast<float>(k) + 0.5f) / static_cast<float>(blocks);
    const int t0 = 1 + (k * 5) % (tiers - 3);
    for (int f = 0; f < 6; ++f) {
      const int t = t0 + f % 3;
      const float x0 = front - depth * static_cast<float>(t + 1), top = base + rise * static_cast<float>(t);
      spots.push_back({{x0 + 0.45f * depth, top + 0.7f, zc + (flagDice.next() - 0.5f) * 2.2f}});
    }
  }
  crowd.createChild("Cheer").addComponent<CrowdCheer>().Build(spots, blocks / 2);
  // The wall behind and above the stands, and the balcony edge with its banners.
  auto wall = std::make_shared<eng::Mesh>("ArenaWalls");
  const float standsBack = front - depth * static_cast<float>(tiers);
  MeshKit::addPanel(*wall, {kFarWallX + 0.01f, 0.5f * kHallHeight, kHallCentreZ}, 2.0f * kHallHalfLength, kHallHeight,
                    {1, 0, 0}, hex(0x3a2d35));
  MeshKit::addBox(*wall, {0.5f * (standsBack + kFarWallX), 0.5f * kHallHeight, kHallCentreZ},
                  {standsBack - kFarWallX, kHallHeight, 2.0f * kHallHalfLength}, hex(0x2b2430));
  for (float z : {kEndA, kEndB})
    MeshKit::addPanel(*wall, {kCentreX, 0.5f * kHallHeight, z + (z < kHallCentreZ ? 0.01f : -0.01f)},
                      2.0f * kHallHalfWidth, kHallHeight, {0, 0, z < kHallCentreZ ? 1.0f : -1.0f}, hex(0x4a3a3a));
  const float balcony = base + rise * static_cast<float>(tiers) + 1.6f;
  MeshKit::addBox(*wall, {standsBack + 0.3f, balcony, kHallCentreZ}, {0.6f, 0.5f, 2.0f * kHallHalfLength},
                  hex(0x1d1a22));
  part(root, "ArenaWalls", wall, lit(0.05f));
  auto bannerMesh = std::make_shared<eng::Mesh>("Banners");
  for (int i = 0; i < 9; ++i) {
    const float z = kHallCentreZ - 14.0f + 3.5f * static_cast<float>(i);
    MeshKit::addPanel(*bannerMesh, {standsBack + 0.62f, balcony - 1.3f, z}, 1.3f, 2.4f, {1, 0, 0}, glm::vec4(1.0f));
  }
  auto bannerMat = lit(0.05f);
  bannerMat->mainTexture = Painter::shared("banner", bannerTexture);
  part(root, "Banners", bannerMesh, bannerMat);
}

void buildBoards(eng::GameObject& root) {
  // Advertising boards on the far side of the court, and a low rail on the ends.
  const float x = kCentreX - kDoublesHalfWidth - 2.6f, h = 0.9f, w = 3.6f;
  for (int i = 0; i < 8; ++i) {
    const float z = kHallCentreZ - 4.0f * w * 0.5f * 2.0f + w * (static_cast<float>(i) + 0.5f);
    auto m = std::make_shared<eng::Mesh>("Board");
    MeshKit::addPanel(*m, {x, 0.5f * h, z}, w - 0.08f, h, {1, 0, 0}, glm::vec4(1.0f));
    MeshKit::addBox(*m, {x - 0.12f, 0.5f * h, z}, {0.2f, h, w}, hex(0x15151a));
    auto mat = glow(glm::vec4(0.95f));
    mat->mainTexture = Painter::shared("board" + std::to_string(i), [i] { return boardTexture(i); });
    part(root, "Board", m, mat);
  }
}

void buildCeiling(eng::GameObject& root) {
  auto ceiling = std::make_shared<eng::Mesh>("Ceiling");
  MeshKit::addBox(*ceiling, {kCentreX, kHallHeight + 0.1f, kHallCentreZ},
                  {2.0f * kHallHalfWidth, 0.2f, 2.0f * kHallHalfLength}, hex(0x1a1820));
  for (int k = 0; k < 3; ++k)  // trusses along the hall
    MeshKit::addBox(*ceiling, {kCentreX - 4.0f + 4.0f * static_cast<float>(k), kHallHeight - 0.8f, kHallCentreZ},
                    {0.25f, 0.35f, 2.0f * kHallHalfLength - 2}, hex(0x3b3b44));
  part(root, "Ceiling", ceiling, lit(0.05f));
  auto lamps = std::make_shared<eng::Mesh>("Lamps");
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 c(kCentreX - 4.0f + 4.0f * static_cast<float>(k), kHallHeight - 1.05f,
                        kHallCentreZ - 14.0f + 4.0f * static_cast<float>(i));
      MeshKit::addBox(*lamps, c, {0.7f, 0.12f, 0.7f}, hex(0xfff4d8));
    }
  part(root, "Lamps", lamps, glow());
}

// ---- the practice hall

eng::ImagePtr windowTexture() {
  return Painter::painted([] {
    Painter p(64, 64, hex(0xcfe6f7));
    p.verticalGradient(hex(0xe7f3fb), hex(0xa9cde8));
    p.rect(30, 0, 34, 64, hex(0xf2f2f2));
    p.rect(0, 30, 64, 34, hex(0xf2f2f2));
    p.rect(0, 0, 64, 3, hex(0xf2f2f2));
    p.rect(0, 61, 64, 64, hex(0xf2f2f2));
    return p;
  });
}

void buildFeeder(eng::GameObject& root) {
  // The shuttlecock machine stands behind the point it throws from.
  auto m = std::make_shared<eng::Mesh>("Feeder");
  const glm::vec3 mouth = kFeederPosition;
  const glm::vec3 body = mouth + glm::vec3(0, 0.0f, 0.55f);
  MeshKit::addBox(*m, body, {0.45f, 0.4f, 0.6f}, hex(0x2f6fd6));
  MeshKit::addRod(*m, body + glm::vec3(0, 0.05f, -0.25f), mouth + glm::vec3(0, 0.05f, -0.02f), 0.06f, 12,
                  hex(0x202228));
  MeshKit::addRod(*m, body + glm::vec3(0, 0.2f, 0.1f), body + glm::vec3(0, 0.75f, 0.1f), 0.07f, 12,
                  glm::vec4(0.92f, 0.92f, 0.95f, 1.0f));  // hopper
  for (int leg = 0; leg < 3; ++leg) {
    const float a = glm::two_pi<float>() * static_cast<float>(leg) / 3.0f;
    MeshKit::addRod(*m, body - glm::vec3(0, 0.2f, 0),
                    glm::vec3(body.x + 0.45f * std::cos(a), 0.0f, body.z + 0.45f * std::sin(a)), 0.02f, 6,
                    hex(0x9aa0a8));
  }
  part(root, "FeederMachine", m, lit(0.4f));
}

}  // namespace

void PrefetchArenaCrowd() {
  std::lock_guard<std::mutex> lock(g_crowdMutex);
  if (!g_crowd.valid()) g_crowd = std::async(std::launch::async, paintCrowdRows);
}

eng::GameObject& BuildBattleArena(eng::Engine& engine) {
  eng::GameObject& root = engine.createObject("BattleScene");
  buildBoards(root);
  buildStands(root);
  buildCeiling(root);
  return root;
}

eng::GameObject& BuildTrainingHall(eng::Engine& engine) {
  eng::GameObject& root = engine.createObject("TraingScene");
  auto walls = std::make_shared<eng::Mesh>("HallWalls");
  const glm::vec4 wall = hex(0xc9d6df), trim = hex(0x3c6f9c);
  MeshKit::addPanel(*walls, {kFarWallX + 6.0f, 0.5f * kHallHeight, kHallCentreZ}, 2.0f * kHallHalfLength, kHallHeight,
                    {1, 0, 0}, wall);
  MeshKit::addBox(*walls, {kFarWallX + 6.02f, 0.6f, kHallCentreZ}, {0.04f, 1.2f, 2.0f * kHallHalfLength}, trim);
  for (float z : {kEndA, kEndB})
    MeshKit::addPanel(*walls, {kCentreX, 0.5f * kHallHeight, z + (z < kHallCentreZ ? 0.01f : -0.01f)},
                      2.0f * kHallHalfWidth, kHallHeight, {0, 0, z < kHallCentreZ ? 1.0f : -1.0f}, wall * 0.95f);
  MeshKit::addBox(*walls, {kCentreX, kHallHeight + 0.1f, kHallCentreZ},
                  {2.0f * kHallHalfWidth, 0.2f, 2.0f * kHallHalfLength}, hex(0xe8ecef));
  // Wall bars along the far wall.
  const float barsX = kFarWallX + 6.08f;
  for (int i = 0; i < 10; ++i) {
    const float z = kHallCentreZ - 12.0f + 0.9f * static_cast<float>(i);
    MeshKit::addBox(*walls, {barsX + 0.05f, 1.4f, z}, {0.08f, 2.8f, 0.08f}, hex(0xb98a55));
    for (int k = 0; k < 9; ++k)
      MeshKit::addRod(*walls, {barsX + 0.09f, 0.3f + 0.3f * static_cast<float>(k), z},
                      {barsX + 0.09f, 0.3f + 0.3f * static_cast<float>(k), z + 0.9f}, 0.02f, 6, hex(0xd3a56c));
  }
  // Benches, cones and shuttle tubes on the far side.
  for (int i = 0; i < 3; ++i) {
    const float z = kHallCentreZ + 3.0f + 3.2f * static_cast<float>(i);
    MeshKit::addBox(*walls, {barsX + 0.6f, 0.42f, z}, {0.35f, 0.06f, 2.2f}, hex(0x8a5a32));
    MeshKit::addBox(*walls, {barsX + 0.6f, 0.2f, z - 0.9f}, {0.3f, 0.4f, 0.06f}, hex(0x55585e));
    MeshKit::addBox(*walls, {barsX + 0.6f, 0.2f, z + 0.9f}, {0.3f, 0.4f, 0.06f}, hex(0x55585e));
    for (int t = 0; t < 4; ++t)
      MeshKit::addRod(*walls, {barsX + 0.6f, 0.45f, z - 0.6f + 0.12f * static_cast<float>(t)},
                      {barsX + 0.6f, 1.2f, z - 0.6f + 0.12f * static_cast<float>(t)}, 0.045f, 10,
                      t % 2 ? hex(0x2a62c9) : hex(0xf0f0f0));
  }
  for (int i = 0; i < 6; ++i) {
    auto cone = eng::meshes::cone(0.12f, 0.32f, 12);
    walls->append(*cone,
                  glm::translate(glm::mat4(1.0f), {kCentreX - kDoublesHalfWidth - 1.2f, 0.16f,
                                                   kPlayerBaselineZ + 1.5f * static_cast<float>(i)}),
                  hex(0xf07b22));
  }
  part(root, "HallWalls", walls, lit(0.08f));
  // High windows and ceiling lamps.
  auto windows = std::make_shared<eng::Mesh>("Windows");
  for (int i = 0; i < 6; ++i)
    MeshKit::addPanel(*windows, {kFarWallX + 6.03f, 7.5f, kHallCentreZ - 13.0f + 5.2f * static_cast<float>(i)}, 3.2f,
                      2.6f, {1, 0, 0}, glm::vec4(1.0f));
  auto winMat = glow();
  winMat->mainTexture = Painter::shared("window", windowTexture);
  part(root, "Windows", windows, winMat);
  auto lamps = std::make_shared<eng::Mesh>("Lamps");
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 6; ++i)
      MeshKit::addBox(*lamps,
                      {kCentreX - 2.5f + 5.0f * static_cast<float>(k), kHallHeight - 0.1f,
                       kHallCentreZ - 12.0f + 4.8f * static_cast<float>(i)},
                      {1.2f, 0.08f, 0.4f}, hex(0xffffff));
  part(root, "Lamps", lamps, glow());
  buildFeeder(root);
  return root;
}
