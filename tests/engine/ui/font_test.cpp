#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace {

namespace ui = eng::ui;

TEST(UiFont, ResourceNamesMapToTheInstalledFaces) {
  const ui::FontFace* en = ui::FontLibrary::instance().face(ui::FontLibrary::kEnglishFont);
  const ui::FontFace* zh = ui::FontLibrary::instance().face("");
  ASSERT_NE(en, nullptr);
  ASSERT_NE(zh, nullptr);
  EXPECT_NE(en->file.find("DejaVuSansCondensed-Bold"), std::string::npos) << en->file;
  EXPECT_TRUE(en->bold);
  EXPECT_NE(zh->file.find("wqy-microhei"), std::string::npos) << zh->file;
  EXPECT_EQ(ui::FontLibrary::instance().face("Font/Unknown"), zh);  // unknown names get the default
}

TEST(UiFont, ChineseTextHasGlyphsInTheCjkFontAndThroughFallback) {
  for (const char* s : {"请输入你的名字", "设置", "每日登录 第7天", "..耐力不足"}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(ui::fontHasGlyphs("", s));
    EXPECT_TRUE(ui::fontHasGlyphs(ui::FontLibrary::kEnglishFont, s, true));
  }
  // The Latin face alone lacks them; that is what the fallback is for.
  EXPECT_FALSE(ui::fontHasGlyphs(ui::FontLibrary::kEnglishFont, "设置"));
  EXPECT_TRUE(ui::fontHasGlyphs(ui::FontLibrary::kEnglishFont, "OUT OF LIMIT"));
}

TEST(UiFont, MixedTextDrawsEveryCharacter) {
  // An English label holding a Chinese name: each part comes out of the font that has it.
  ui::TextLayoutStyle st;
  st.face = ui::FontLibrary::instance().face(ui::FontLibrary::kEnglishFont);
  st.pixelSize = 32;
  const ui::TextLayouter lay(st);
  ASSERT_TRUE(lay.ok());
  const int latin = lay.measure("Win");
  const int mixed = lay.measure("Win 李雷");
  EXPECT_GT(mixed, latin + 2 * 20);  // two ideographs of about a font size each
  const auto layout = lay.layout("Win 李雷");
  const eng::ImagePtr img = lay.rasterise(layout, ui::HorizontalAlign::Left);
  // Ink in the right-hand part of the picture, where the ideographs are.
  int inkRight = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = latin + 10; x < img->width; ++x)
      inkRight += img->rgba[static_cast<std::size_t>((y * img->width + x) * 4 + 3)] > 128;
  EXPECT_GT(inkRight, 50);
}

TEST(UiFont, MeasuringFontsLayOutAndDrawAsFontsOpenedAtThatSize) {
  // Shrink-to-fit labels try sizes, and labels draw their first picture, on one font resized in
  // place; every size, in any order and with the CJK fallback resized alongside, must lay out and
  // draw as a font opened at that size does.
  ui::FontLibrary& lib = ui::FontLibrary::instance();
  for (const char* fontName : {ui::FontLibrary::kEnglishFont, ""}) {
    for (const char* text : {"Bench", "Settings & Sound", "玩家 Li 李雷", "退出游戏"}) {
      for (int px : {41, 17, 29, 63, 22, 41}) {
        SCOPED_TRACE(std::string(fontName) + " / " + text + " / " + std::to_string(px));
        ui::TextLayoutStyle st;
        st.face = lib.face(fontName);
        st.pixelSize = px;
        st.bold = true;
        st.wrap = true;
        st.wrapWidth = 7 * px;
        ui::TextLayoutStyle trial = st;
        trial.measureOnly = true;
        const ui::TextLayouter measuring(trial);
        const ui::TextLayoutResult a = measuring.layout(text);
        const eng::ImagePtr drawnA = measuring.rasterise(a, ui::HorizontalAlign::Center);
        const ui::TextLayouter opened(st);
        const ui::TextLayoutResult b = opened.layout(text);
        ASSERT_TRUE(a.ok && b.ok);
        EXPECT_EQ(drawnA->rgba, opened.rasterise(b, ui::HorizontalAlign::Center)->rgba);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.lineStep, b.lineStep);
        EXPECT_EQ(a.ascent, b.ascent);
        ASSERT_EQ(a.lines.size(), b.lines.size());
        for (std::size_t i = 0; i < a.lines.size(); ++i) EXPECT_EQ(a.lines[i].width, b.lines[i].width);
      }
    }
  }
}

TEST(UiUtf8, DecodesEditsAndSanitises) {
  EXPECT_EQ(ui::utf8::length("a设😀"), 3u);
  std::string s = "a设😀";
  EXPECT_EQ(ui::utf8::eraseBefore(s, s.size()), 4u);
  EXPECT_EQ(s, "a设");
  EXPECT_EQ(ui::utf8::truncate("设置名字", 2), "设置");
  EXPECT_EQ(ui::utf8::offsetOf("设置", 1), 3u);
  // Overlong, surrogate, truncated and stray bytes go; so do control characters.
  EXPECT_EQ(ui::utf8::sanitise("\xC0\xAFok\xED\xA0\x80\xE8\xAE\t\x7F!"), "ok!");
  EXPECT_EQ(ui::utf8::sanitise("a\nb", true), "a\nb");
  const auto cps = ui::utf8::decode(
      "\xFF"
      "A");
  EXPECT_EQ(cps, (std::vector<char32_t>{ui::utf8::kReplacement, U'A'}));
}

}  // namespace
