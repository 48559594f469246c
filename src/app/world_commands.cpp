#include "app/world_commands.h"

#include <optional>
#include <sstream>

#include "app/game_app.h"
#include "core/enums.h"
#include "engine/scene/engine.h"
#include "match/enemy_info.h"
#include "match/game_controller.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/ui_controller.h"
#include "scenes/world_debug_keys.h"
#include "services/scene_names.h"

namespace {

std::optional<GameModel> modeFromName(const std::string& name) {
  for (GameModel m : {GameModel::Practice, GameModel::Battle, GameModel::ChampionShips, GameModel::Toturial})
    if (enumName(m) == name) return m;
  return std::nullopt;
}

}  // namespace

void RegisterWorldDriverCommands(GameApp& app) {
  Driver& d = app.driver();
  d.addCommand("load", [&app](const std::string& args) {
    std::istringstream ss(args);
    std::string scene, modeName, extra;
    ss >> scene >> modeName >> extra;
    if (scene != SceneNames::StartMenu && scene != SceneNames::BattleScene)
      throw DriverError("load needs a SCENE: StartMenu or BattleScene");
    if (!extra.empty()) throw DriverError("load takes a SCENE and at most one MODE");
    std::optional<GameModel> mode;
    if (!modeName.empty()) {
      mode = modeFromName(modeName);
      if (!mode) throw DriverError("unknown mode " + modeName + " (Practice, Battle, ChampionShips or Toturial)");
    }
    eng::Engine& e = app.engine();
    if (mode) {
      GameController::gamemodel = *mode;
      // As the start screen and the tutorial offer do: a fresh opponent for every mode but a
      // tournament's, whose match names its own.
      if (*mode != GameModel::ChampionShips) EnemyInfo::InitEnemyInfo();
    }
    if (scene == SceneNames::StartMenu && e.activeSceneName() == SceneNames::BattleScene)
      StartMenuSceneController::sceneReturnType = GameController::gamemodel == GameModel::ChampionShips
                                                      ? SceneReturnType::ChampionShip
                                                      : SceneReturnType::NormalBattle;
    // The game asks for a load and gets it at the end of the frame: run that frame, so the
    // scene stands when the command returns.
    e.loadScene(scene);
    app.frame();
    if (e.activeSceneName() != scene) throw DriverError("the scene " + scene + " did not load");
    return Driver::Json::object();
  });
  // Opens a menu dialog that no control of the game opens: `show ConfirmAppRate`.
  d.addCommand("show", [](const std::string& args) {
    if (args != "ConfirmAppRate") throw DriverError("show needs ConfirmAppRate");
    if (!UIController::_instance) throw DriverError("show needs the menu scene");
    UIController::_instance->ShowConfirmAppRateUI();
    return Driver::Json::object();
  });
  d.addCommand("debugkeys", [](const std::string& args) {
    if (args == "on")
      WorldDebugKeys::enabled = true;
    else if (args == "off")
      WorldDebugKeys::enabled = false;
    else
      throw DriverError("debugkeys needs on or off");
    return Driver::Json::object();
  });
}
