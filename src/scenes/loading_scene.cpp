#include "scenes/loading_scene.h"

#include "engine/scene/engine.h"
#include "menu/load_scene_controller.h"

void BuildLoadingScene(eng::Engine& e) {
  auto& canvas = e.createObject("Canvas");
  auto& logo1 = canvas.createChild("Logo1");
  auto& logo2 = canvas.createChild("Logo2");
  auto& bar = canvas.createChild("ProgressBar");
  auto& controller = e.createObject("LoadSceneController").addComponent<LoadSceneController>();
  controller.logo1 = &logo1;
  controller.logo2 = &logo2;
  controller.progressbar = &bar;
}
