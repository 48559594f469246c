#include "scenes/world_roles.h"

#include "engine/anim/animator.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "art/humanoid_clips.h"
#include "engine/scene/engine.h"
#include "match/world/court_layout.h"
#include "match/world/role_art.h"
#include "match/world/role_builder.h"
#include "match/world/role_feature.h"
#include "match/world/role_models.h"
#include "match/world/role_rig.h"
#include "match/world/world_icons.h"
#include "save/profile_file.h"
#include "services/sprite_manager.h"
#include "services/texture_manager.h"

namespace {

// The kind of every task of the shipped table, at index id - 1001 (the task list's pictures).
std::vector<TaskType> shippedTaskKinds() {
  std::vector<TaskType> kinds;
  const std::string* table = ProfileFile::TableText();
  if (!table) return kinds;
  const std::optional<RoleInfoClass> shipped = ProfileFile::Parse(*table, true);
  if (!shipped || !shipped->playertasklist) return kinds;
  for (const Task& t : *shipped->playertasklist) {
    if (t.id < kFirstGoodId || t.id >= kFirstGoodId + 1000) continue;
    const auto i = static_cast<std::size_t>(t.id - kFirstGoodId);
    if (kinds.size() <= i) kinds.resize(i + 1, TaskType::Win);
    kinds[i] = t.tasktype;
  }
  return kinds;
}

// The shop's pictures, drawn once per process.
struct Pictures {
  std::vector<eng::ImagePtr> skills, tasks, cloths, models, rackets;
  bool complete = false;  // false when the drawing was cancelled part way
};

// Set by CancelWorldPictures: every set stops after the picture in hand.
std::atomic<bool> g_stopPictures{false};

// The five sets side by side, the largest on this thread; beside them, the roles' cloth and racket
// textures and the humanoid's animation clips, which the first role built (the menu's) needs.
Pictures drawPictures() {
  auto dressing = std::async(std::launch::async, [] {
    RoleArt::ClothTextures();
    RoleArt::RacketTextures();
    GameArt::humanoidController();
  });
  const WorldIcons::Stop stop = &g_stopPictures;
  auto skills = std::async(std::launch::async, WorldIcons::SkillIcons, stop);
  auto tasks = std::async(std::launch::async, [stop] {
    return g_stopPictures ? std::vector<eng::ImagePtr>{} : WorldIcons::TaskIcons(shippedTaskKinds(), stop);
  });
  auto cloths = std::async(std::launch::async, WorldIcons::ClothIcons, stop);
  auto rackets = std::async(std::launch::async, WorldIcons::RacketIcons, stop);
  Pictures p;
  p.models = WorldIcons::RoleModelIcons(stop);
  p.skills = skills.get();
  p.tasks = tasks.get();
  p.cloths = cloths.get();
  p.rackets = rackets.get();
  dressing.get();
  p.complete = !g_stopPictures;
  return p;
}

std::mutex g_picturesMutex;
std::shared_future<Pictures> g_pictures;

const Pictures& worldPictures() {
  PrefetchWorldPictures();
  std::shared_future<Pictures> f;
  {
    std::lock_guard<std::mutex> lock(g_picturesMutex);
    f = g_pictures;
  }
  return f.get();  // the shared state lives on in g_pictures
}

}  // namespace

void PrefetchWorldPictures() {
  std::lock_guard<std::mutex> lock(g_picturesMutex);
  if (!g_pictures.valid()) g_pictures = std::async(std::launch::async, drawPictures).share();
}

namespace {

// The shop's pictures once drawn, or null while they are still being drawn.
const Pictures* drawnPictures() {
  std::shared_future<Pictures> f;
  {
    std::lock_guard<std::mutex> lock(g_picturesMutex);
    f = g_pictures;
  }
  if (!f.valid() || f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return &f.get();  // the shared state lives on in g_pictures
}

}  // namespace

void ReleaseUndrawnWorldPictures() {
  const Pictures* p = drawnPictures();
  if (!p) return;
  for (const auto* set : {&p->skills, &p->tasks, &p->cloths, &p->models, &p->rackets})
    for (const eng::ImagePtr& img : *set)
      if (img) img->releasePixels();
}

void RestoreWorldPictures() {
  const Pictures* p = drawnPictures();
  if (!p) return;
  for (const auto* set : {&p->skills, &p->tasks, &p->cloths, &p->models, &p->rackets})
    for (const eng::ImagePtr& img : *set)
      if (img) img->restorePixels();
}

void WaitWorldPictures() {
  std::shared_future<Pictures> f;
  {
    std::lock_guard<std::mutex> lock(g_picturesMutex);
    f = g_pictures;
  }
  if (f.valid()) f.wait();
}

bool CancelWorldPictures() {
  std::lock_guard<std::mutex> lock(g_picturesMutex);
  if (!g_pictures.valid()) return false;
  g_stopPictures = true;
  g_pictures.wait();
  g_stopPictures = false;
  const bool cut = !g_pictures.get().complete;
  // A part set is never handed out: a later prefetch draws them all again.
  if (cut) g_pictures = {};
  return cut;
}

void WireRoleFeature(RoleFeature& feature, eng::GameObject& role) {
  const RoleRig* rig = role.getComponent<RoleRig>();
  if (!rig) return;
  feature.clothmaterial = rig->clothmaterial;
  feature.racketmaterial = rig->racketmaterial;
  feature.hairgos = rig->hairgos;
}

eng::GameObject& BuildPlayerRole(eng::Engine& engine, const glm::vec3& position, float yaw, const char* name,
                                 float detail) {
  eng::GameObject& role = BuildRole(engine, {name, "Player", position, yaw, detail});
  WireRoleFeature(role.addComponent<RoleFeature>(), role);
  return role;
}

eng::GameObject& BuildEnemyRole(eng::Engine& engine, const glm::vec3& position) {
  return BuildRole(engine, {"Enemy", "Enemy", position, 180.0f, kRoleDetailFar});
}

eng::GameObject& BuildWorldTextures(eng::Engine& engine) {
  eng::GameObject& o = engine.createObject("WorldTextures");
  // The managers fill the tables on Awake: give them their arrays first.
  o.setActive(false);
  auto& textures = o.addComponent<TextureManager>();
  textures.ClothTextures = RoleArt::ClothTextures();
  textures.RacketTextures = RoleArt::RacketTextures();
  // Drawn once per process: every scene sets the same pictures.
  const Pictures& pics = worldPictures();
  auto& sprites = o.addComponent<SpriteManager>();
  sprites.SkillSprites = pics.skills;
  sprites.TaskSprites = pics.tasks;
  sprites.ClothSprites = pics.cloths;
  sprites.HairSprites = pics.models;
  sprites.RacketSprites = pics.rackets;
  o.setActive(true);
  return o;
}

eng::GameObject& BuildMenuRole(eng::Engine& engine, const glm::vec3& position, const glm::vec3& cameraPosition) {
  BuildWorldTextures(engine);
  // Yaw 0 faces +z; face the camera, then turn 28 degrees so the racket hand comes forward.
  const glm::vec3 toCamera = cameraPosition - position;
  const float yaw = glm::degrees(std::atan2(toCamera.x, toCamera.z)) - 28.0f;
  eng::GameObject& role = BuildPlayerRole(engine, position, yaw, "Role", kRoleDetailClose);
  // At rest on the stage, racket down at the side: the match's ready stance holds it up across
  // the face, which the menu's close camera shows head on.
  if (auto* animator = role.getComponent<eng::Animator>()) animator->SetFloat("IdleState", 0.0f);
  return role;
}
