#include "scenes/start_menu_scene.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "menu/mask_ui.h"
#include "menu/role_feature.h"
#include "menu/start_menu_scene_controller.h"
#include "menu/ui_controller.h"

namespace {

void buildCanvas(eng::Engine& e) {
  // The navigation controller comes first: the scene controller's start-up opens screens
  // through it.
  auto& canvas = e.createObject("Canvas");
  auto& ui = canvas.addComponent<UIController>();
  auto& back = canvas.createChild("BackImage");
  auto& mainMenu = back.createChild("MainMenu");
  auto& createRole = canvas.createChild("CreateRoleBack");
  createRole.setActive(false);
  canvas.createChild("MaskUI").addComponent<MaskUI>();
  ui.mainMenu = &mainMenu;
  ui.createNewRole = &createRole;
}

void buildWorld(eng::Engine& e) {
  e.createObject("Role").addComponent<RoleFeature>();
  e.createObject("MenuCamera");
}

void buildControllers(eng::Engine& e) {
  auto& controller = e.createObject("StartMenuSceneController").addComponent<StartMenuSceneController>();
  controller.ccamera = e.find("MenuCamera");
}

}  // namespace

std::vector<eng::Engine::BuildStep> StartMenuSceneSteps() { return {buildCanvas, buildWorld, buildControllers}; }
