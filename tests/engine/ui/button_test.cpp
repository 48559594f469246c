/*
 * Feeds pointer downs and ups with explicit ids into the UI's event system and checks which
 * clicks, tints and hooks come out. The fixture puts two buttons on the canvas whose click
 * listeners append to a shared log, so a test acts at a screen point and then compares the log.
 * The toggle test builds its own box and drives it with taps.
 */
#include <string>
#include <vector>

#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Records the pointer hooks it receives, as the player's move and stroke buttons use them.
class PointerProbe : public eng::Component, public ui::PointerDownHandler, public ui::PointerUpHandler {
 public:
  // The log is borrowed, not owned, so it must outlive every pointer event this component can
  // receive.
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const ui::PointerEventData& e) override { log_->push_back("down" + std::to_string(e.pointerId)); }
  void OnPointerUp(const ui::PointerEventData& e) override { log_->push_back("up" + std::to_string(e.pointerId)); }

 private:
  std::vector<std::string>* log_;
};

class UiButton : public UiFixture {
 protected:
  UiButton() {
    a = &ui::createButton(*canvas, "A", ui::RectSpec::centered({200, 100}, {-300, 0}), "A");
    b = &ui::createButton(*canvas, "B", ui::RectSpec::centered({200, 100}, {300, 0}), "B");
    a->onClick.addListener([this] { log.push_back("clickA"); });
    b->onClick.addListener([this] { log.push_back("clickB"); });
  }
  // Layout offsets count from the centre of a 1280 x 720 screen, so A's -300 gives x = 640 - 300 =
  // 340. A spans x 240 to 440 and y 310 to 410, B spans x 840 to 1040, and y = 100 lies above
  // both.
  const glm::vec2 onA{340, 360}, onB{940, 360}, nowhere{640, 100};
  ui::Button* a = nullptr;
  ui::Button* b = nullptr;
  std::vector<std::string> log;
};

TEST_F(UiButton, ClickNeedsPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, glm::vec2>> steps;  // true = down, false = up
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"down and up on A", {{true, onA}, {false, onA}}, {"clickA"}},
      {"down on A, up on B", {{true, onA}, {false, onB}}, {}},
      {"down outside, up on A", {{true, nowhere}, {false, onA}}, {}},
      {"down on A, up outside", {{true, onA}, {false, nowhere}}, {}},
      // Leaving and coming back without passing the drag threshold on the way is still a click.
      {"down on A, wiggle, up on A", {{true, onA}, {false, onA + glm::vec2(5, 0)}}, {"clickA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one log, so without this a click from an earlier case would count in the
    // next.
    log.clear();
    // Both branches are cast to void so that the conditional has one type and the results are
    // dropped. Every case ends with an up, which leaves pointer 1 free for the next.
    for (auto [down, p] : c.steps) down ? (void)ui.events().pointerDown(1, p) : (void)ui.events().pointerUp(1, p);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(UiButton, LabelPassesThePressToItsButtonAndTintShowsThePress) {
  ui::Text* label = a->gameObject().find("Text")->getComponent<ui::Text>();
  label->raycastTarget = true;  // even a clickable label bubbles up to the button
  // The hit is the label, not the button, so the press below reaches A only by going up to the
  // parent.
  EXPECT_EQ(ui.raycast(onA), &label->gameObject());
  ui::Image* img = a->gameObject().getComponent<ui::Image>();
  ui.events().pointerDown(7, onA);
  EXPECT_TRUE(a->isPressed());
  EXPECT_EQ(img->tint, a->colors.pressedColor);
  EXPECT_EQ(ui.events().pointerUp(7, onA), &a->gameObject());
  EXPECT_EQ(img->tint, a->colors.normalColor);
  EXPECT_EQ(log, std::vector<std::string>{"clickA"});
  a->interactable = false;
  frames(1);
  EXPECT_EQ(img->tint, a->colors.disabledColor);
}

TEST_F(UiButton, EachPointerHoldsItsOwnPress) {
  std::vector<std::string> hooks;
  // The probe sits beside the button on A's own object, so both get the same pointer events.
  // Nothing on B records hooks, so finger 2 must leave this list empty.
  a->gameObject().addComponent<PointerProbe>(&hooks);
  // Finger 1 holds A (moving forward) while finger 2 taps B (a stroke).
  ui.events().pointerDown(1, onA);
  ui.events().pointerDown(2, onB);
  ui.events().pointerUp(2, onB);
  EXPECT_TRUE(a->isPressed());
  // The up goes to the object that took finger 1's down, not to what lies under the release point.
  ui.events().pointerUp(1, nowhere);  // released off the button: an up, no click
  EXPECT_EQ(hooks, (std::vector<std::string>{"down1", "up1"}));
  EXPECT_EQ(log, std::vector<std::string>{"clickB"});
}

TEST_F(UiButton, ClickHandlerThatDestroysItsButtonIsSafe) {
  a->onClick.addListener([this] { engine.destroy(&a->gameObject()); });
  // The path is still reported although a listener destroyed the button during this very click.
  EXPECT_EQ(ui.events().clickAt(onA).path, "Canvas/A");
  // Once this frame has run, the fixture's pointer to A must not be used again.
  frames(1);
  EXPECT_EQ(ui.raycast(onA), nullptr);
  EXPECT_FALSE(ui.events().clickAt(onA).ok);
}

TEST_F(UiButton, ToggleFlipsOnClickAndShowsItsMark) {
  auto& box = ui::createImage(*canvas, "Music", ui::RectSpec::centered({80, 80}, {0, 200}));
  auto& mark = ui::createImage(box, "Open", ui::RectSpec::centered({40, 40}));
  auto& toggle = box.addComponent<ui::Toggle>();
  toggle.graphic = mark.getComponent<ui::Image>();
  std::vector<bool> heard;
  toggle.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  // The box is 200 units above the centre, and screen y grows downwards: 360 - 200 = 160. The
  // toggle starts on, so this first tap turns it off.
  tap({640, 160});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(mark.getComponent<ui::Image>()->enabled());
  tap({640, 160});
  toggle.setIsOn(false, false);  // set from code without telling the listeners
  // Two taps give two entries, and the silent change adds no third.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle.isOn());
}

}  // namespace
}  // namespace uitest
