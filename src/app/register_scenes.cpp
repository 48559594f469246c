#include "app/register_scenes.h"

#include "app/game_app.h"
#include "core/main_menu_player_info.h"
#include "core/skill.h"
#include "engine/scene/engine.h"
#include "match/match_driver.h"
#include "match/match_scene_setup.h"
#include "menu/start_menu_scene_controller.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_names.h"
#include "scenes/start_menu_scene.h"

namespace {
GameApp::Json profileState() {
  const auto& p = MainMenuPlayerInfo::playerinfo;
  if (!p) return nullptr;
  GameApp::Json j;
  j["name"] = p->name;
  j["gold"] = p->gold;
  j["xp"] = p->xp;
  j["Trophy"] = p->Trophy;
  j["rank"] = enumName(p->rank());
  j["maxendurance"] = p->maxendurance;
  j["technic"] = p->technic;
  j["agility"] = p->agility;
  j["championShipsClassisnull"] = p->championShipsClassisnull;
  j["hairid"] = p->hairid;
  j["clothid"] = p->clothid;
  j["racketid"] = p->racketid;
  const Skill* s = Skill::ReturnEquipSkill();
  j["skill"] = s ? GameApp::Json(s->id) : GameApp::Json(nullptr);
  return j;
}
}  // namespace

void RegisterGameScenes(GameApp& app) {
  eng::Engine& e = app.engine();
  e.registerScene(SceneNames::Loading, BuildLoadingScene);
  e.registerScene(SceneNames::StartMenu, StartMenuSceneSteps());
  app.addStateSection("profile", profileState);
  RegisterMatchDriver(app);
}

void ResetSceneStatics() {
  StartMenuSceneController::ResetStatics();
  ResetMatchStatics();
  MainMenuPlayerInfo::playerinfo.reset();
  MainMenuPlayerInfo::championshipplayer.reset();
}
