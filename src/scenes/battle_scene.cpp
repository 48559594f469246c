#include "scenes/battle_scene.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_builder.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "match/hud/match_hud_builder.h"
#include "match/hud/match_to_hud.h"
#include "match/match_scene_setup.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/overlays/game_tutorials.h"
#include "match/world/arena_builder.h"
#include "match/world/camera_framing.h"
#include "match/world/camera_shake.h"
#include "match/world/celebration_effect.h"
#include "match/world/court_builder.h"
#include "match/world/court_layout.h"
#include "match/world/shuttlecock_template.h"
#include "menu/menu_screens_builder.h"
#include "scenes/world_debug_keys.h"
#include "scenes/world_roles.h"

using namespace CourtLayout;

namespace {

// ---- the scene's look, kept together for retuning
constexpr glm::vec4 kHallBackground{0.07f, 0.08f, 0.11f, 1.0f};  // beyond the hall: never seen through a wall
struct LightDef {
  const char* name;
  glm::vec3 euler;  // the way the light travels: pitch down, yaw
  glm::vec3 color;
  float intensity;
  glm::vec3 ambient;
};
// A warm key light from high over the camera's shoulder (the roles' faces and the court) and a
// cool fill from the far side. Two lights only: every light is paid for at every lit pixel.
constexpr LightDef kLights[] = {
    {"KeyLight", {52.0f, -72.0f, 0.0f}, {1.0f, 0.97f, 0.9f}, 0.95f, {0.32f, 0.32f, 0.35f}},
    {"FillLight", {35.0f, 110.0f, 0.0f}, {0.78f, 0.84f, 1.0f}, 0.42f, {0.05f, 0.05f, 0.06f}},
};

constexpr glm::vec3 kCelebrationCentre{kRoleLineX + 3.5f, 3.2f, kHallCentreZ};

// The two court sets of the scene being built, handed to the referee, which shows one and hides
// the other (lookups by name find active objects only).
eng::GameObject* g_arena = nullptr;
eng::GameObject* g_hall = nullptr;

void buildWorld(eng::Engine& e) {
  BuildWorldTextures(e);
  BuildCourt(e);
  const bool hall = PlaysInTrainingHall(GameController::gamemodel);
  g_arena = &BuildBattleArena(e);
  g_arena->setActive(!hall);
  g_hall = &BuildTrainingHall(e);
  g_hall->setActive(hall);
  for (const LightDef& d : kLights) {
    eng::GameObject& o = e.createObject(d.name);
    o.transform().setEulerAngles(d.euler);
    auto& l = o.addComponent<eng::Light>();
    l.color = d.color;
    l.intensity = d.intensity;
    l.ambient = d.ambient;
  }
  e.createObject("BallFeeder").transform().setPosition(kFeederPosition);
  RegisterWorldPrefabs();
}

void buildRoles(eng::Engine& e) {
  BuildPlayerRole(e, {kRoleLineX, 0.0f, kPlayerHomeZ});
  BuildEnemyRole(e, {kRoleLineX, 0.0f, kEnemyHomeZ});
}

void buildViewAndHud(eng::Engine& e) {
  eng::GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(kCameraPosition);
  cam.transform().setEulerAngles(kCameraEuler);
  auto& camera = cam.addComponent<eng::Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  camera.backgroundColor = kHallBackground;
  // The scene's place above is for a screen of no known shape; the framing moves the camera to
  // fit the court and the highest clear between the HUD's bands on this screen.
  cam.addComponent<CameraFraming>();
  cam.addComponent<CameraShake>();
  eng::ui::createCanvas(e, "UI");
  e.createObject("Celebration").addComponent<CelebrationEffect>();
  BuildWorldDebugKeys(e);
}

void buildMatch(eng::Engine& e) {
  // The menu builds the opponent before it loads the match (a tournament sets its own at the
  // match's start); a match entered any other way still gets one.
  if (!EnemyInfo::enemyinfo) EnemyInfo::InitEnemyInfo();
  SetupMatchComponents(e, g_arena, g_hall);
  g_arena = g_hall = nullptr;
  eng::GameObject* ui = e.find("UI");
  if (ui) BuildMatchOverlays(e, *ui);
  if (ui) BuildTaskCompleteBanner(*ui);  // over the overlays: a task can finish at any moment
  if (ui) BuildTutorialOverlays(*ui);
  // The world's answers to the match's calls: the camera's jolt, and confetti for a won match
  // (between the camera and the court, so it falls in front of the roles).
  MatchHud::hooks().ShakeCamera = [] { eng::Tweens::restart(CameraShake::kName); };
  if (GameSceneUIController* hud = ui ? ui->getComponentInChildren<GameSceneUIController>() : nullptr)
    hud->playCelebration = [] {
      eng::Engine* engine = eng::Engine::current();
      if (CelebrationEffect* fx = engine ? engine->findObjectOfType<CelebrationEffect>() : nullptr)
        fx->Play(kCelebrationCentre);
    };
}

}  // namespace

bool PlaysInTrainingHall(GameModel mode) { return mode == GameModel::Practice || mode == GameModel::Toturial; }

std::vector<eng::Engine::BuildStep> BattleSceneSteps() { return {buildWorld, buildRoles, buildViewAndHud, buildMatch}; }
