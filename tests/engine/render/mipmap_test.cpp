/*
 * Checks the halving of RGBA pixels, four bytes per texel, and the chain built by repeating it.
 * Small hand-computed pictures pin down rounding, channel separation and odd sizes. The chain
 * tests then compare each level with a direct halving of the one above, and check that an image
 * drops its levels when its pixels are released.
 */
#include <gtest/gtest.h>

#include "engine/render/gl_texture_cache.h"

namespace {

// Each value becomes one texel with all four bytes equal, alpha included.
std::vector<uint8_t> grey(std::initializer_list<uint8_t> values) {
  std::vector<uint8_t> px;
  for (uint8_t v : values) px.insert(px.end(), {v, v, v, v});
  return px;
}

TEST(MipLevel, EachTexelIsTheRoundedMeanOfItsBlock) {
  // 4x2: blocks {0,1,4,5} -> 3 (2.5 rounds up), {10,20,30,41} -> 25 (25.25 rounds down).
  const auto out = eng::halveRgba(grey({0, 1, 10, 20, 4, 5, 30, 41}), 4, 2);
  ASSERT_EQ(out.size(), 2u * 1u * 4u);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[4], 25);
}

TEST(MipLevel, ChannelsStayApart) {
  const std::vector<uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0};  // 2x2
  const auto out = eng::halveRgba(px, 2, 2);
  // Two of the four texels have 255 in red, blue and alpha, so each mean is 127.5 and rounds up to
  // 128.
  EXPECT_EQ(out, (std::vector<uint8_t>{128, 0, 128, 128}));
}

TEST(MipLevel, OddAndThinSizesKeepAtLeastOneTexel) {
  struct Case {
    int w, h;
    std::size_t texels;
  };
  // Sizes halve rounding down but stop at 1: 5x1 becomes 2x1, and 1x4 becomes 1x2.
  for (const Case c : {Case{3, 3, 1}, Case{1, 4, 2}, Case{5, 1, 2}, Case{1, 1, 1}}) {
    const std::vector<uint8_t> px(static_cast<std::size_t>(c.w * c.h * 4), 200);
    const auto out = eng::halveRgba(px, c.w, c.h);
    EXPECT_EQ(out.size(), c.texels * 4) << c.w << "x" << c.h;
    for (uint8_t v : out) EXPECT_EQ(v, 200) << c.w << "x" << c.h;  // a flat picture stays flat
  }
}

}  // namespace

namespace {

TEST(MipChain, EveryLevelHalvesTheOneAboveDownToOneTexel) {
  std::vector<uint8_t> px(static_cast<std::size_t>(6 * 3 * 4));
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 % 251);
  const auto chain = eng::mipChain(px, 6, 3);
  ASSERT_EQ(chain.size(), 2u);  // 3x1, 1x1
  EXPECT_EQ(chain[0], eng::halveRgba(px, 6, 3));
  EXPECT_EQ(chain[1], eng::halveRgba(chain[0], 3, 1));
  EXPECT_TRUE(eng::mipChain(px, 1, 1).empty());
  // 6 * 3 * 4 gives 72 bytes, while 7x3 would need 84.
  EXPECT_TRUE(eng::mipChain(px, 7, 3).empty()) << "pixels that do not fit the size make no chain";
}

TEST(MipChain, FreedWithThePixelsOfAPictureThatCanDrawThemAgain) {
  eng::Image img;
  img.width = img.height = 4;
  img.rgba.assign(64, 90);
  img.redraw = [] { return std::vector<uint8_t>(64, 90); };
  img.makeMips();
  // The 4x4 base isn't part of the chain, which holds 2x2 and 1x1.
  ASSERT_EQ(img.mips.size(), 2u);
  ASSERT_TRUE(img.releasePixels());
  EXPECT_TRUE(img.mips.empty());
}

}  // namespace
