#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class UiHitTest : public UiFixture {
 protected:
  UiHitTest() {
    button = &ui::createButton(*canvas, "Play", ui::RectSpec::centered({200, 80}), "Play");
    button->onClick.addListener([this] { ++clicks; });
  }
  ui::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiHitTest, FullScreenDialogBackgroundBlocksTheButtonBehindIt) {
  auto& back = ui::createImage(*canvas, "DialogBack", ui::RectSpec::stretch(), {0, 0, 0, 0.3f});
  EXPECT_EQ(ui.raycast({640, 360}), &back);
  tap({640, 360});
  EXPECT_EQ(clicks, 0);
  // Even faded out completely, an active background still blocks, as a closing dialog must.
  back.getComponent<ui::Image>()->color.a = 0;
  tap({640, 360});
  EXPECT_EQ(clicks, 0);
  back.setActive(false);
  EXPECT_EQ(tap({640, 360}), &button->gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, LaterSiblingsAndHigherSortOrdersAreOnTop) {
  auto& a = ui::createImage(*canvas, "A", ui::RectSpec::centered({100, 100}, {300, 0}));
  auto& b = ui::createImage(*canvas, "B", ui::RectSpec::centered({100, 100}, {300, 0}));
  EXPECT_EQ(ui.raycast({940, 360}), &b);
  b.setSiblingIndex(0);
  EXPECT_EQ(ui.raycast({940, 360}), &a);

  // A second canvas created later but sorted below loses; sorted above wins even though the
  // first canvas's element is its last child.
  auto& other = ui::createCanvas(engine, "Overlay", -1);
  auto& c = ui::createImage(other, "C", ui::RectSpec::centered({100, 100}, {300, 0}));
  EXPECT_EQ(ui.raycast({940, 360}), &a);
  other.getComponent<ui::Canvas>()->sortOrder = 5;
  EXPECT_EQ(ui.raycast({940, 360}), &c);
}

TEST_F(UiHitTest, WhatLetsClicksThrough) {
  struct Case {
    const char* name;
    std::function<void(eng::GameObject&)> setup;
    bool blocks;
  };
  const Case cases[] = {
      {"plain image", [](eng::GameObject&) {}, true},
      {"raycastTarget off", [](eng::GameObject& o) { o.getComponent<ui::Image>()->raycastTarget = false; }, false},
      {"image disabled", [](eng::GameObject& o) { o.getComponent<ui::Image>()->setEnabled(false); }, false},
      {"group blocksRaycasts off", [](eng::GameObject& o) { o.addComponent<ui::CanvasGroup>().blocksRaycasts = false; },
       false},
      {"group alpha 0 still blocks", [](eng::GameObject& o) { o.addComponent<ui::CanvasGroup>().alpha = 0; }, true},
      {"scaled to zero", [](eng::GameObject& o) { o.transform().localScale = glm::vec3(0); }, false},
      {"outside its mask",
       [this](eng::GameObject& o) {
         auto& mask = ui::createRect(*canvas, "Mask", ui::RectSpec::centered({10, 10}, {-300, 0}));
         mask.addComponent<ui::RectMask>();
         o.setParent(&mask);
         // Still geometrically under the tap, but clipped away by the mask.
         ui::rectOf(o)->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         ui::rectOf(o)->sizeDelta = {4000, 4000};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cover = ui::createImage(*canvas, "Cover", ui::RectSpec::stretch());
    c.setup(cover);
    clicks = 0;
    tap({640, 360});
    EXPECT_EQ(clicks, c.blocks ? 0 : 1);
    engine.destroy(cover.parent() != canvas ? cover.parent() : &cover);
    frames(1);
  }
}

TEST_F(UiHitTest, NonInteractableButtonTakesThePressButDoesNothing) {
  // A button below the disabled one must not get the click either.
  int under = 0;
  auto& below = ui::createButton(*canvas, "Below", ui::RectSpec::centered({400, 400}));
  below.onClick.addListener([&] { ++under; });
  button->gameObject().setAsLastSibling();
  button->interactable = false;
  EXPECT_EQ(tap({640, 360}), &button->gameObject());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(under, 0);
  // Turned off by a group above rather than by its own flag: the same.
  button->interactable = true;
  canvas->addComponent<ui::CanvasGroup>().interactable = false;
  tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isInteractable());
}

}  // namespace
}  // namespace uitest
