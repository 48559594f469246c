#include <cmath>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

void expectBounds(const glm::vec4& got, const glm::vec4& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.z, want.z, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
}

class UiLayout : public UiFixture {};

// One tree, laid out at three screen ratios in turn: edge-anchored elements follow their edges,
// centred ones stay centred, and the whole 1280 x 720 design stays on screen.
TEST_F(UiLayout, AnchorsFollowTheScreenAtEachRatio) {
  auto& top = ui::createImage(*canvas, "Top", ui::RectSpec::topBar(100));
  auto& dialog = ui::createImage(*canvas, "Dialog", ui::RectSpec::centered({600, 400}));
  auto& corner = ui::createImage(*canvas, "Corner", ui::RectSpec::at({1, 0}, {100, 50}, {-20, 20}));
  auto& fill = ui::createImage(*canvas, "Fill", ui::RectSpec::stretch(10));

  struct Case {
    int w, h;
    float scale;
    glm::vec4 top, dialog, corner, fill;  // screen x, y, width, height
  };
  const Case cases[] = {
      {1280, 720, 1.0f, {0, 0, 1280, 100}, {340, 160, 600, 400}, {1160, 650, 100, 50}, {10, 10, 1260, 700}},
      // 4:3: the canvas becomes 1280 x 960 units at 0.8 pixels each.
      {1024, 768, 0.8f, {0, 0, 1024, 80}, {272, 224, 480, 320}, {928, 712, 80, 40}, {8, 8, 1008, 752}},
      // 2:1: 1440 x 720 units at 1 pixel each.
      {1440, 720, 1.0f, {0, 0, 1440, 100}, {420, 160, 600, 400}, {1320, 650, 100, 50}, {10, 10, 1420, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    setScreen(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->getComponent<ui::Canvas>()->scaleFactor(), c.scale);
    expectBounds(rt(top).screenBounds(), c.top, "top bar");
    expectBounds(rt(dialog).screenBounds(), c.dialog, "dialog");
    expectBounds(rt(corner).screenBounds(), c.corner, "corner button");
    expectBounds(rt(fill).screenBounds(), c.fill, "inset fill");
    // The anchored position is the designer's number at every ratio.
    EXPECT_EQ(rt(corner).anchoredPosition(), glm::vec2(-20, 20));
  }
}

TEST_F(UiLayout, ScaleAndRotationOfParentsReachTheScreenRect) {
  auto& panel = ui::createRect(*canvas, "Panel", ui::RectSpec::centered({400, 200}));
  auto& child = ui::createImage(panel, "Child", ui::RectSpec::at({1, 1}, {100, 50}));

  rt(panel).localScale = glm::vec3(0.5f);
  // Half size about the panel's centre: the child's top-right corner lands at panel corner * 0.5.
  expectBounds(rt(child).screenBounds(), {640 + 100 - 50, 360 - 50, 50, 25}, "scaled");
  EXPECT_EQ(rt(child).rect().size, glm::vec2(100, 50));  // own size is unscaled

  rt(panel).localScale = glm::vec3(1.0f);
  rt(panel).setLocalEulerAngles({0, 0, 90});
  // A quarter turn (counter-clockwise, y up): the child's top-right corner goes to the top-left.
  expectBounds(rt(panel).screenBounds(), {540, 160, 200, 400}, "rotated panel");
  const auto corners = rt(child).screenCorners();
  EXPECT_NEAR(corners[1].x, 640 - 100, 0.01f);  // child's top-right corner
  EXPECT_NEAR(corners[1].y, 360 - 200, 0.01f);

  // Folded flat, as a closing dialog is: nothing of it can be hit.
  rt(panel).setLocalEulerAngles({0, 0, 0});
  rt(panel).localScale = glm::vec3(1, 0, 0);
  EXPECT_FALSE(rt(panel).containsScreenPoint({640, 360}));
}

TEST_F(UiLayout, DirectLocalPositionWritesBecomeTheAnchoredPosition) {
  auto& bar = ui::createRect(*canvas, "Bar", ui::RectSpec::at({0.5f, 1}, {200, 40}, {0, -50}));
  EXPECT_FLOAT_EQ(rt(bar).localPosition.y, 360 - 50);
  // A move tween writes localPosition; the anchored position follows it.
  rt(bar).localPosition = glm::vec3(100, 300, 0);
  EXPECT_EQ(rt(bar).anchoredPosition(), glm::vec2(100, -60));
  // And a taller canvas keeps the bar 60 units below the top edge.
  setScreen(1024, 768);
  EXPECT_NEAR(rt(bar).screenBounds().y, 60 * 0.8f, 0.01f);
  EXPECT_FLOAT_EQ(rt(bar).localPosition.y, 480 - 60);
}

TEST_F(UiLayout, ScaleModesAndDefaultsAreWhatTheCanvasDocuments) {
  using M = ui::Canvas::ScaleMode;
  const glm::vec2 ref(1280, 720);
  EXPECT_FLOAT_EQ(ui::Canvas::scaleFor(M::Expand, ref, {2560, 1440}, 0, 1), 2.0f);
  EXPECT_FLOAT_EQ(ui::Canvas::scaleFor(M::MatchWidthOrHeight, ref, {1440, 720}, 0, 1), 1.125f);
  EXPECT_FLOAT_EQ(ui::Canvas::scaleFor(M::MatchWidthOrHeight, ref, {1440, 720}, 1, 1), 1.0f);
  EXPECT_FLOAT_EQ(ui::Canvas::scaleFor(M::ConstantPixelSize, ref, {1440, 720}, 0, 2), 2.0f);
  // An object without a rect gets one when a canvas wakes on it.
  auto& plain = engine.createObject("Plain");
  plain.addComponent<ui::Canvas>();
  EXPECT_NE(ui::rectOf(plain), nullptr);
  EXPECT_EQ(ui.canvases().size(), 2u);
}

}  // namespace
}  // namespace uitest
