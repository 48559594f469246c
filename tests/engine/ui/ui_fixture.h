#pragma once
// A fresh engine with the UI and tween systems, a 1280 x 720 screen and one canvas.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace uitest {

namespace ui = eng::ui;

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine.device().setScreenSize(1280, 720);
    canvas = &ui::createCanvas(engine, "Canvas");
  }
  void setScreen(int w, int h) { engine.device().setScreenSize(w, h); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
  }
  ui::RectTransform& rt(eng::GameObject& o) { return *ui::rectOf(o); }
  // Press and release at a point with one pointer.
  eng::GameObject* tap(glm::vec2 p, int64_t id = 1) {
    ui.events().pointerDown(id, p);
    return ui.events().pointerUp(id, p);
  }

  eng::Engine engine;
  ui::UiSystem ui{engine};
  eng::TweenSystem tweens{engine};
  eng::GameObject* canvas = nullptr;
};

}  // namespace uitest
