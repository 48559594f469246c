/*
 * Drives the loading bar in two phases. A coroutine fills the first half over one second and then
 * starts the menu scene's load; from then on Update maps that load's progress onto the second
 * half. `ao` is the switch between them: while it is null, Update does nothing.
 */
#include "menu/load_scene_controller.h"

#include <algorithm>

#include "core/orv_kit.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "platform/nativebridge.h"
#include "services/scene_names.h"

LoadSceneController* LoadSceneController::_instance = nullptr;

LoadSceneController::~LoadSceneController() {
  // Only the registered instance clears the pointer, so a newer one that has already woken stays
  // registered.
  if (_instance == this) _instance = nullptr;
}

void LoadSceneController::Awake() {
  _instance = this;
  const bool english = OrvKit::IFEnglish();
  if (logo1) logo1->setActive(english);
  if (logo2) logo2->setActive(!english);
  Nativebridge::Instance()->Init();
}

void LoadSceneController::Start() { startRoutine(WaitTimesLoadScene()); }

eng::Routine LoadSceneController::WaitTimesLoadScene() {
  float timer = 1.0f;
  for (;;) {
    // One frame's worth of waiting, then account for that frame.
    co_await eng::WaitForSeconds{engine().time().deltaTime()};
    timer -= engine().time().deltaTime();
    // The last frame may overshoot the second; the first half never passes one half.
    setFill(std::min((1.0f - timer) * 0.5f, 0.5f));
    if (timer <= 0) {
      ao = engine().loadSceneAsync(SceneNames::StartMenu);
      co_return;
    }
  }
}

void LoadSceneController::Update() {
  // A load progress of 0.5 shows as 0.75.
  if (ao) setFill(ao->progress * 0.5f + 0.5f);
}

void LoadSceneController::setFill(float f) {
  fill_ = f < 0 ? 0 : (f > 1 ? 1 : f);
  if (progressbar)
    if (auto* image = progressbar->getComponent<eng::ui::Image>()) image->fillAmount = fill_;
  if (onFillChanged) onFillChanged(fill_);
}
