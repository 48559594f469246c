#include <cmath>
#include <memory>

#include "engine/ui/canvas_group.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Area of a quad (shoelace), which also catches a corner order that folds it.
float area(const eng::UiQuad& q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = q.pos[i], n = q.pos[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return std::abs(a) * 0.5f;
}

eng::ImagePtr sprite(int w, int h) {
  auto img = std::make_shared<eng::Image>();
  img->width = w;
  img->height = h;
  img->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
  return img;
}

class UiDrawList : public UiFixture {
 protected:
  eng::UiDrawList draw(int w = 1280, int h = 720) {
    eng::UiDrawList l;
    ui.fillDrawList(l, w, h);
    return l;
  }
};

TEST_F(UiDrawList, QuadsComeInCanvasThenHierarchyOrderWithGroupAlpha) {
  auto& overlay = ui::createCanvas(engine, "Overlay", 10);
  ui::createImage(overlay, "OnTop", ui::RectSpec::centered({10, 10}), {0, 0, 1, 1});
  auto& a = ui::createImage(*canvas, "A", ui::RectSpec::centered({100, 100}), {1, 0, 0, 1});
  ui::createImage(a, "AChild", ui::RectSpec::centered({50, 50}), {0, 1, 0, 0.5f});
  a.addComponent<ui::CanvasGroup>().alpha = 0.5f;
  ui::createImage(*canvas, "Invisible", ui::RectSpec::centered({10, 10}), {1, 1, 1, 0});

  const auto l = draw();
  ASSERT_EQ(l.quads.size(), 3u);  // the alpha-0 image emits nothing
  EXPECT_EQ(l.quads[0].color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(l.quads[1].color, glm::vec4(0, 1, 0, 0.25f));
  EXPECT_EQ(l.quads[2].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(l.quads[0].pos[0], glm::vec2(590, 310));  // top-left corner first
  EXPECT_EQ(l.quads[0].pos[2], glm::vec2(690, 410));

  // A drawable twice the layout size gets the same picture, scaled.
  const auto big = draw(2560, 1440);
  EXPECT_EQ(big.quads[0].pos[0], glm::vec2(1180, 620));
}

TEST_F(UiDrawList, FillAmountCoversItsShare) {
  auto& bar = ui::createImage(*canvas, "Bar", ui::RectSpec::centered({200, 100}));
  auto* img = bar.getComponent<ui::Image>();
  img->type = ui::Image::Type::Filled;
  struct Case {
    ui::Image::FillMethod method;
    float fill;
  };
  const Case cases[] = {{ui::Image::FillMethod::Horizontal, 0.25f}, {ui::Image::FillMethod::Vertical, 0.6f},
                        {ui::Image::FillMethod::Radial360, 0.125f}, {ui::Image::FillMethod::Radial360, 0.3f},
                        {ui::Image::FillMethod::Radial360, 0.8f},   {ui::Image::FillMethod::Radial360, 1.0f},
                        {ui::Image::FillMethod::Horizontal, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    img->fillMethod = c.method;
    img->fillAmount = c.fill;
    float total = 0;
    for (const auto& q : draw().quads) total += area(q);
    // Radial fill measures angles in the picture's square, so the covered share of a rect is
    // exact at multiples of 1/8; between them it is within a few percent.
    EXPECT_NEAR(total, 20000 * c.fill, 20000 * 0.035f);
  }
  img->fillAmount = 0.125f;
  EXPECT_NEAR(area(draw().quads.at(0)), 2500, 0.5f);
  // Horizontal from the left keeps the left part of the texture.
  img->fillMethod = ui::Image::FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  const auto q = draw().quads.at(0);
  EXPECT_EQ(q.pos[1], glm::vec2(640, 310));
  EXPECT_EQ(q.uv[1], glm::vec2(0.5f, 0));
}

TEST_F(UiDrawList, NineSliceKeepsBordersAndRotationTurnsCorners) {
  auto& panel = ui::createImage(*canvas, "Panel", ui::RectSpec::centered({300, 200}), glm::vec4(1), sprite(64, 32));
  auto* img = panel.getComponent<ui::Image>();
  img->type = ui::Image::Type::Sliced;
  img->border = {16, 8, 16, 8};
  auto l = draw();
  ASSERT_EQ(l.quads.size(), 9u);
  // Top-left cell: 16 x 8 units, showing the texture's top-left 16 x 8 pixels.
  EXPECT_EQ(l.quads[0].pos[0], glm::vec2(490, 260));
  EXPECT_EQ(l.quads[0].pos[2], glm::vec2(506, 268));
  EXPECT_EQ(l.quads[0].uv[2], glm::vec2(0.25f, 0.25f));
  float total = 0;
  for (const auto& q : l.quads) total += area(q);
  EXPECT_NEAR(total, 300 * 200, 0.5f);

  img->type = ui::Image::Type::Simple;
  img->preserveAspect = true;  // a 2:1 picture in a 3:2 rect: full width, centred
  l = draw();
  ASSERT_EQ(l.quads.size(), 1u);
  EXPECT_EQ(l.quads[0].pos[0], glm::vec2(490, 285));
  EXPECT_EQ(l.quads[0].pos[2], glm::vec2(790, 435));
  img->preserveAspect = false;
  panel.transform().setLocalEulerAngles({0, 0, 90});
  l = draw();
  ASSERT_EQ(l.quads.size(), 1u);
  EXPECT_NEAR(l.quads[0].pos[0].x, 540, 0.01f);  // the top-left corner turned to the bottom-left
  EXPECT_NEAR(l.quads[0].pos[0].y, 510, 0.01f);
}

TEST_F(UiDrawList, TextIsRasterisedOnceUntilItChanges) {
  auto& t = ui::createText(*canvas, "Title", ui::RectSpec::centered({400, 80}), "SETTING", 40);
  t.font = ui::FontLibrary::kEnglishFont;
  t.fontStyle = ui::FontStyle::Bold;
  EXPECT_EQ(t.rasterCount(), 0);  // nothing is drawn until a frame is
  auto l = draw();
  ASSERT_EQ(l.quads.size(), 1u);
  ASSERT_TRUE(t.raster());
  EXPECT_GT(t.raster()->width, 40);
  EXPECT_LE(t.raster()->width, 400);
  draw();
  t.color = glm::vec4(1, 0, 0, 1);  // colour is a tint, not a new picture
  draw();
  EXPECT_EQ(t.rasterCount(), 1);
  t.text = "设置";
  draw();
  EXPECT_EQ(t.rasterCount(), 2);
  setScreen(2560, 1440);  // a sharper screen gets a sharper picture
  draw(2560, 1440);
  EXPECT_EQ(t.rasterCount(), 3);
  EXPECT_EQ(t.rasterisedPixelSize(), 80);
}

// A closed dialog's card waits at a scale of zero: it costs no quad and no picture until it grows,
// and then it draws as any other.
TEST_F(UiDrawList, NothingUnderAZeroScaleIsDrawnUntilItGrows) {
  auto& card = ui::createImage(*canvas, "Card", ui::RectSpec::centered({300, 200}), {1, 1, 1, 1}, sprite(8, 8));
  auto& t = ui::createText(card, "Question", ui::RectSpec::centered({260, 60}), "Quit?", 30);
  ui::createImage(*canvas, "Beside", ui::RectSpec::centered({10, 10}), {0, 0, 1, 1});
  for (glm::vec3 flat : {glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 1.0f)}) {
    card.transform().localScale = flat;
    EXPECT_EQ(draw().quads.size(), 1u);
    EXPECT_EQ(t.rasterCount(), 0);
  }
  card.transform().localScale = glm::vec3(0.05f);  // the first frame of the opening tween
  const auto l = draw();
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(t.rasterCount(), 1);
  EXPECT_NEAR(area(l.quads[0]), 300 * 200 * 0.05f * 0.05f, 1.0f);
}

TEST_F(UiDrawList, WrapAlignAndBestFit) {
  auto& t = ui::createText(*canvas, "Des", ui::RectSpec::centered({200, 300}), "one two three four five six", 30,
                           ui::TextAnchor::UpperLeft);
  draw();
  ASSERT_TRUE(t.lastLayout().ok);
  EXPECT_GE(t.lastLayout().lines.size(), 2u);
  for (const auto& line : t.lastLayout().lines) EXPECT_LE(line.width, 200);
  // Upper-left: the block starts at the rect's top-left corner.
  const auto q = draw().quads.at(0);
  EXPECT_EQ(q.pos[0], glm::vec2(540, 210));

  // Chinese wraps between characters, with no spaces.
  t.text = "今天是个好日子我们一起去打羽毛球吧";
  draw();
  EXPECT_GE(t.lastLayout().lines.size(), 2u);

  auto& fit = ui::createText(*canvas, "Fit", ui::RectSpec::centered({100, 40}), "a long caption", 14);
  fit.bestFit = true;
  fit.minSize = 8;
  fit.maxSize = 60;
  fit.wrap = false;
  draw();
  EXPECT_LT(fit.usedFontSize(), 60);
  EXPECT_GE(fit.usedFontSize(), 8);
  EXPECT_LE(fit.lastLayout().width, 101);
}

}  // namespace
}  // namespace uitest
