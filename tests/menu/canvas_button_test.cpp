// The demonstration buttons: only direct children named "Button_StartEffect" play the effect.
#include "menu/canvas_button_controller.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "match/world/celebration_effect.h"

namespace {

// Puts four buttons under one canvas and checks which of them the controller connects to the
// celebration effect. Two direct children share the name and both count, while one with another
// name and one of the right name inside a group stay without a listener. The effect is assigned
// before the first step, and the wiring is checked after it.
TEST(CanvasButtons, WiresOnlyTheDirectChildrenOfThatName) {
  eng::Engine engine;
  eng::GameObject& canvas = engine.createObject("Canvas");
  eng::ui::Button& first = canvas.createChild("Button_StartEffect").addComponent<eng::ui::Button>();
  eng::ui::Button& second = canvas.createChild("Button_StartEffect").addComponent<eng::ui::Button>();
  eng::ui::Button& other = canvas.createChild("Button_Other").addComponent<eng::ui::Button>();
  eng::ui::Button& nested =
      canvas.createChild("Group").createChild("Button_StartEffect").addComponent<eng::ui::Button>();
  auto& effect = engine.createObject("Celebration").addComponent<CelebrationEffect>();
  auto& controller = canvas.addComponent<CanvasButtonController>();
  controller.effect = &effect;
  engine.step(1.0f / 60.0f);
  EXPECT_EQ(controller.wiredButtons(), 2);
  EXPECT_EQ(first.onClick.listenerCount(), 1u);
  EXPECT_EQ(second.onClick.listenerCount(), 1u);
  EXPECT_EQ(other.onClick.listenerCount(), 0u);
  EXPECT_EQ(nested.onClick.listenerCount(), 0u);
  ASSERT_NE(effect.particles(), nullptr);
  // Nothing is alive before the click, so the particles counted after it come from the button's
  // listener, not from the wiring.
  EXPECT_EQ(effect.particles()->aliveCount(), 0u);
  first.onClick.invoke();
  EXPECT_GT(effect.particles()->aliveCount(), 0u);
}

}  // namespace
