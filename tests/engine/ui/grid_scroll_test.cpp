#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class UiGrid : public UiFixture {};

TEST_F(UiGrid, CellsFillRowsFromTheUpperLeft) {
  auto& panel = ui::createRect(*canvas, "Goods", ui::RectSpec::centered({700, 500}));
  auto& grid = panel.addComponent<ui::GridLayoutGroup>();
  grid.cellSize = {200, 100};
  grid.spacing = {10, 20};
  grid.padding = {5, 0, 15, 0};
  grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  std::vector<eng::GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&ui::createImage(panel, "Cell" + std::to_string(i), ui::RectSpec{}));
  cells[1]->setActive(false);  // inactive children take no cell
  grid.layout();
  // Panel's top-left corner is at screen (290, 110); cells step 210 across and 120 down.
  const glm::vec2 topLeft(290 + 5, 110 + 15);
  const std::pair<int, glm::ivec2> expect[] = {{0, {0, 0}}, {2, {1, 0}}, {3, {2, 0}}, {4, {0, 1}}};
  for (auto [i, cell] : expect) {
    SCOPED_TRACE(i);
    const glm::vec4 b = rt(*cells[static_cast<std::size_t>(i)]).screenBounds();
    EXPECT_NEAR(b.x, topLeft.x + static_cast<float>(cell.x) * 210, 0.01f);
    EXPECT_NEAR(b.y, topLeft.y + static_cast<float>(cell.y) * 120, 0.01f);
    EXPECT_NEAR(b.z, 200, 0.01f);
    EXPECT_NEAR(b.w, 100, 0.01f);
  }
}

TEST_F(UiGrid, FlexibleColumnsAndContentHeight) {
  auto& panel = ui::createRect(*canvas, "List", ui::RectSpec::topBar(0));
  auto& grid = panel.addComponent<ui::GridLayoutGroup>();
  grid.cellSize = {300, 80};
  grid.spacing = {20, 10};
  grid.fitContentHeight = true;
  for (int i = 0; i < 10; ++i) ui::createImage(panel, "Item", ui::RectSpec{});
  // 1280 wide: (1280 + 20) / 320 = 4 columns, so 3 rows.
  EXPECT_EQ(grid.gridSize(10, 1280), glm::ivec2(4, 3));
  ui.dump();  // any layout walk applies the grid
  EXPECT_FLOAT_EQ(rt(panel).rect().size.y, 3 * 80 + 2 * 10);
}

class UiScroll : public UiFixture {
 protected:
  UiScroll() {
    scroll = &ui::createScrollView(*canvas, "TaskList", ui::RectSpec::centered({400, 300}));
    content = &scroll->content()->gameObject();
    auto& grid = content->addComponent<ui::GridLayoutGroup>();
    grid.cellSize = {400, 100};
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.fitContentHeight = true;
    for (int i = 0; i < 6; ++i) {
      auto& b = ui::createButton(*content, "Task" + std::to_string(i), ui::RectSpec{});
      b.onClick.addListener([this, i] { clicked = i; });
    }
    frames(1);
  }
  float contentY() { return rt(*content).anchoredPosition().y; }
  ui::ScrollRect* scroll = nullptr;
  eng::GameObject* content = nullptr;
  int clicked = -1;
};

TEST_F(UiScroll, WheelAndDragScrollWithinTheContent) {
  // 600 units of content in a 300-unit view: it can move from 0 (top shown) to 300.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  ui.events().scroll({640, 360}, -2);  // two notches toward the user: down the list
  EXPECT_FLOAT_EQ(contentY(), 80);
  ui.events().scroll({640, 360}, -100);
  EXPECT_FLOAT_EQ(contentY(), 300);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  ui.events().scroll({640, 360}, 100);
  EXPECT_FLOAT_EQ(contentY(), 0);

  // A drag upward by 150 pixels moves the content with the finger, and stops at the end.
  ui.events().pointerDown(1, {640, 400});
  ui.events().pointerMove(1, {640, 325});
  ui.events().pointerMove(1, {640, 250});
  EXPECT_FLOAT_EQ(contentY(), 150);
  ui.events().pointerMove(1, {640, -500});
  EXPECT_FLOAT_EQ(contentY(), 300);
  ui.events().pointerUp(1, {640, -500});
  EXPECT_EQ(clicked, -1);  // a drag is no click
}

TEST_F(UiScroll, ClipsWhatLiesOutsideTheViewport) {
  // Task 3 sits below the 300-unit view: neither hit nor drawn outside it.
  const glm::vec2 task3 = rt(*content->child(3)).screenCenter();
  EXPECT_GT(task3.y, 510);
  EXPECT_EQ(ui.raycast(task3), nullptr);
  tap({640, 250});
  EXPECT_EQ(clicked, 0);
  eng::UiDrawList list;
  ui.fillDrawList(list, 1280, 720);
  int clippedToView = 0;
  for (const auto& q : list.quads)
    if (q.clip && *q.clip == glm::vec4(440, 210, 400, 300)) ++clippedToView;
  // The task backgrounds in or near the view, clipped to it; those scrolled far below are not
  // drawn at all.
  EXPECT_EQ(clippedToView, 4);
  EXPECT_EQ(list.quads.size(), 4u + static_cast<std::size_t>(std::count_if(
                                         list.quads.begin(), list.quads.end(), [](const auto& q) { return !q.clip; })));
  // Scrolled to the end, task 3 can be clicked.
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(contentY(), 300);
  tap(rt(*content->child(3)).screenCenter());
  EXPECT_EQ(clicked, 3);
}

TEST_F(UiScroll, ShrinkingListSnapsBackAndFlickGlidesOnRealTime) {
  ui.events().scroll({640, 360}, -100);
  for (int i = 5; i >= 2; --i) engine.destroy(content->child(static_cast<std::size_t>(i)));
  frames(2);
  EXPECT_FLOAT_EQ(contentY(), 0);  // 200 units of content now fit: back to the top

  for (int i = 0; i < 6; ++i) ui::createButton(*content, "More", ui::RectSpec{});
  frames(1);
  engine.time().setTimeScale(0);  // paused game: the list still glides
  ui.events().pointerDown(1, {640, 500});
  for (int i = 1; i <= 4; ++i) {
    ui.events().pointerMove(1, {640, 500.0f - 30.0f * static_cast<float>(i)});
    frames(1);
  }
  ui.events().pointerUp(1, {640, 380});
  const float released = contentY();
  frames(10);
  EXPECT_GT(contentY(), released + 1);
  EXPECT_GT(glm::length(scroll->velocity()), 0.0f);
}

}  // namespace
}  // namespace uitest
