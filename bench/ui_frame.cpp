// What the UI costs per frame on a menu-sized tree (about 300 elements: bars, a scrolled shop
// grid of 40 goods, a settings dialog, running tweens), against an empty engine frame. Texts are
// drawn into pictures once, before timing; the steady state reuses them as a real menu does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace {

namespace ui = eng::ui;

// The engine is declared first because uiSystem and tweens are built on it, and members are
// destroyed in reverse, so both go before it. The constructor does the whole set-up, including one
// step and one fill, so a benchmark that makes a Menu before its loop times none of that.
struct Menu {
  eng::Engine engine;
  ui::UiSystem uiSystem{engine};
  eng::TweenSystem tweens{engine};
  eng::UiDrawList list;
  int elements = 0;

  Menu() {
    eng::setLogQuiet(true);
    // The same 1920x1080 is passed to fillDrawList below, and the benchmarks' hit test at {960,
    // 540} is its centre, so the three must change together.
    engine.device().setScreenSize(1920, 1080);
    auto& canvas = ui::createCanvas(engine, "Canvas");
    auto& back = ui::createImage(canvas, "BackImage", ui::RectSpec::stretch(), {0.1f, 0.2f, 0.3f, 1});
    auto& top = ui::createImage(back, "Top", ui::RectSpec::topBar(90), {0, 0, 0, 0.5f});
    for (const char* n : {"GoBack", "SettingBtn", "GoldPlus"})
      ui::createButton(top, n, ui::RectSpec::centered({80, 80}));
    ui::createText(top, "GoldValueText", ui::RectSpec::centered({200, 60}, {300, 0}), "12345", 36);
    ui::createText(top, "CupCountValue", ui::RectSpec::centered({200, 60}, {500, 0}), "87", 36);
    auto& bottom = ui::createImage(back, "Bottom", ui::RectSpec::bottomBar(110), {0, 0, 0, 0.5f});
    for (const char* n : {"ShopButtonUnSelect", "TaskButtonUnSelect", "AttributeButtonUnSelect"})
      ui::createButton(bottom, n, ui::RectSpec::centered({200, 90}), n);

    auto& shop = ui::createRect(back, "ShopMenu", ui::RectSpec::stretch(120));
    ui::ScrollRect& scroll = ui::createScrollView(shop, "Goods", ui::RectSpec::stretch());
    eng::GameObject& content = scroll.content()->gameObject();
    auto& grid = content.addComponent<ui::GridLayoutGroup>();
    // With the spacing below, goods repeat every 220 + 16 = 236 units across and 260 + 16 = 276
    // down.
    grid.cellSize = {220, 260};
    grid.spacing = {16, 16};
    grid.fitContentHeight = true;
    for (int i = 0; i < 40; ++i) {
      // The goods are parented to the scroll view's content, which holds the grid, and get an
      // empty RectSpec because the grid lays them out. Each button has four children, so 40 goods
      // add at least 200 objects, the bulk of the tree.
      ui::Button& good = ui::createButton(content, "Good" + std::to_string(i), ui::RectSpec{}, {}, {1, 1, 1, 0.9f});
      ui::createImage(good.gameObject(), "Icon", ui::RectSpec::centered({140, 140}, {0, 30}));
      ui::createText(good.gameObject(), "Name", ui::RectSpec::at({0.5f, 1}, {200, 40}, {0, -10}),
                     "Racket " + std::to_string(i), 24);
      ui::createText(good.gameObject(), "Price", ui::RectSpec::at({0.5f, 0}, {200, 40}, {0, 10}),
                     std::to_string(100 * i), 24);
      ui::createImage(good.gameObject(), "Equipped", ui::RectSpec::at({1, 1}, {40, 40}), {0, 1, 0, 1});
    }

    auto& tasks = ui::createRect(back, "TaskMenu", ui::RectSpec::stretch(120));
    tasks.transform().localPosition = glm::vec3(1334, 0, 0);  // parked off screen, as a closed screen is
    for (int i = 0; i < 12; ++i) {
      // Cards are 70 high at a pitch of 80, leaving gaps of 10; the last, i = 11, sits at y =
      // -880.
      auto& card = ui::createImage(tasks, "Task" + std::to_string(i),
                                   ui::RectSpec::at({0.5f, 1}, {900, 70}, {0, -80.0f * static_cast<float>(i)}));
      ui::createText(card, "Des", ui::RectSpec::centered({500, 60}, {-150, 0}), "Win 3 matches", 24);
      ui::createText(card, "Count", ui::RectSpec::centered({100, 60}, {150, 0}), "1/3", 24);
      auto& bar = ui::createImage(card, "Progress", ui::RectSpec::centered({200, 20}, {300, 0}), {0, 1, 0, 1});
      bar.getComponent<ui::Image>()->type = ui::Image::Type::Filled;
      bar.getComponent<ui::Image>()->fillMethod = ui::Image::FillMethod::Horizontal;
      bar.getComponent<ui::Image>()->fillAmount = 0.33f;
      ui::createButton(card, "Get", ui::RectSpec::centered({100, 50}, {400, 0}), "Get");
    }

    auto& setting = ui::createImage(back, "SettingBack", ui::RectSpec::stretch(), {0, 0, 0, 0.3f});
    // Must be added before the fade tween below, which dereferences the result of getComponent
    // unchecked.
    setting.addComponent<ui::CanvasGroup>();
    auto& panel = ui::createImage(setting, "Setting", ui::RectSpec::centered({700, 500}));
    ui::createText(panel, "Title", ui::RectSpec::at({0.5f, 1}, {400, 60}, {0, -20}), "SETTING", 40);
    for (const char* n : {"Music", "Sound", "Close", "ExitGame"}) {
      ui::Button& b = ui::createButton(panel, n, ui::RectSpec::centered({160, 80}), n);
      ui::createImage(b.gameObject(), "Open", ui::RectSpec::centered({40, 40}));
      ui::createImage(b.gameObject(), "Close", ui::RectSpec::centered({40, 40}));
    }

    // Running animations: dialog fade, a pulse, a counter bump.
    eng::Tween::scale(panel, 1.05f, 0.6f).loops(-1, eng::LoopType::Yoyo);
    // A loop count of -1 repeats without end and Yoyo runs back and forth, so tweens still have
    // work however many iterations the benchmark takes.
    eng::Tween::fade(*setting.getComponent<ui::CanvasGroup>(), 0.8f, 1.0f).loops(-1, eng::LoopType::Yoyo);
    // Durations run from 0.5 s to 1.2 s, so the eight pulses drift apart instead of turning in the
    // same frame. The index needs at least eight goods in the content.
    for (int i = 0; i < 8; ++i)
      eng::Tween::scale(*content.child(static_cast<std::size_t>(i)), 1.1f, 0.5f + 0.1f * static_cast<float>(i))
          .loops(-1, eng::LoopType::Yoyo);

    // Stepped before the fill, so components have run once when the first draw list is made.
    engine.step(1.0f / 60.0f);
    uiSystem.fillDrawList(list, 1920, 1080);  // texts are drawn into pictures here, once
    // Counts what walk visits on each canvas, after the step, rather than the create calls above.
    for (auto* c : uiSystem.canvases()) uiSystem.walk(*c, [&](eng::GameObject&, const ui::UiNode&) { ++elements; });
  }
};

// The baseline has no UiSystem or TweenSystem and takes the same 1/60 s step, so subtracting it
// from BM_UiFrame leaves the UI's share.
void BM_EmptyEngineFrame(benchmark::State& state) {
  eng::setLogQuiet(true);
  eng::Engine engine;
  for (auto _ : state) engine.step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyEngineFrame);

// The whole frame a menu costs: components and tweens, one pointer hit test, the draw list.
void BM_UiFrame(benchmark::State& state) {
  Menu m;
  for (auto _ : state) {
    // Stepping first moves the tweens, so the hit test and the draw list work on this frame's
    // state.
    m.engine.step(1.0f / 60.0f);
    benchmark::DoNotOptimize(m.uiSystem.raycast({960, 540}));
    m.uiSystem.fillDrawList(m.list, 1920, 1080);
  }
  state.counters["elements"] = m.elements;
  // Read once after the loop, from the list as the last fill left it.
  state.counters["quads"] = static_cast<double>(m.list.quads.size());
}
BENCHMARK(BM_UiFrame);

// The same frame headless: nothing is drawn.
void BM_UiFrameHeadless(benchmark::State& state) {
  // The constructor still fills the list once; only the loop goes without, so the gap to
  // BM_UiFrame is the cost of the fill.
  Menu m;
  for (auto _ : state) {
    m.engine.step(1.0f / 60.0f);
    benchmark::DoNotOptimize(m.uiSystem.raycast({960, 540}));
  }
}
BENCHMARK(BM_UiFrameHeadless);

// The engine isn't stepped in the loop, so each hit test meets the same still tree.
void BM_UiRaycast(benchmark::State& state) {
  Menu m;
  for (auto _ : state) benchmark::DoNotOptimize(m.uiSystem.raycast({960, 540}));
}
BENCHMARK(BM_UiRaycast);

// Here too the tweens stand still, so this is the fill for an unchanging tree, into one reused
// list.
void BM_UiDrawListFill(benchmark::State& state) {
  Menu m;
  for (auto _ : state) m.uiSystem.fillDrawList(m.list, 1920, 1080);
}
BENCHMARK(BM_UiDrawListFill);

}  // namespace

BENCHMARK_MAIN();
