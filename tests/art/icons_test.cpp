/*
 * Draws the pictograms, the two logos and the menu catalogue, and judges the resulting pixels:
 * coverage, clear corners, colour, left-right balance and equality between drawings. The small
 * helpers index the RGBA bytes directly and check no bounds, so callers keep x and y inside the
 * image. The catalogue case draws the same requests twice and clears the sprite cache before each
 * run, so the second set cannot simply be the first one handed back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "art/catalogue.h"
#include "art/icons.h"
#include "engine/art/canvas.h"
#include "engine/art/contact_sheet.h"
#include "engine/art/sprites.h"
#include "engine/render/png_writer.h"

namespace {

using namespace GameArt;

// Rows are stored top to bottom with four bytes per pixel: in a 64-wide image, (63, 0) is pixel 63
// and its alpha is byte 255. The cast makes the whole index size_t arithmetic.
int alphaAt(const eng::Image& img, int x, int y) {
  return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
}
glm::ivec3 rgbAt(const eng::Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

TEST(ArtIcons, EveryPictogramIsDrawnDistinctWithClearCornersAndMonoIsOneColour) {
  std::set<std::vector<uint8_t>> seen;
  std::set<std::string> names;  // a name keys the sprite cache: two alike would share a sprite
  for (int k = 0; k < kIconCount; ++k) {
    const Icon id = static_cast<Icon>(k);
    SCOPED_TRACE(iconName(id));
    EXPECT_TRUE(names.insert(iconName(id)).second) << "a second pictogram of this name";
    const eng::Image& img = *icon(id, 64);
    int covered = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) covered += alphaAt(img, x, y) > 128 ? 1 : 0;
    // 4096 / 10 is 409 in integers, so at least 410 pixels must be more than half opaque.
    EXPECT_GT(covered, 64 * 64 / 10) << "reads at 64 px";
    EXPECT_EQ(alphaAt(img, 0, 0), 0);
    EXPECT_EQ(alphaAt(img, 63, 0), 0);
    EXPECT_TRUE(seen.insert(img.rgba).second) << "looks like another pictogram";

    const eng::Image& mono = *monoIcon(id, 64, eng::art::rgb(0xFFFFFF), false);
    // Fully transparent pixels are skipped, as their colour is not visible. Soft edge pixels do
    // count: their sum reaches 765 only if all three channels are 255, so partial cover may show
    // in alpha alone.
    for (std::size_t i = 0; i < mono.rgba.size(); i += 4)
      if (mono.rgba[i + 3] > 0) {
        ASSERT_EQ(mono.rgba[i] + mono.rgba[i + 1] + mono.rgba[i + 2], 3 * 255);
      }
  }
  EXPECT_STRNE(iconName(Icon::ArrowLeft), iconName(Icon::ArrowRight));
}

TEST(ArtIcons, MoveArrowsPointTheWayTheyAreNamed) {
  // The wide head carries more of an arrow's mass than its shaft.
  auto massLeftOfCentre = [](const eng::Image& img) {
    // At width 64, columns 0 to 31 count as left and 32 to 63 as right.
    long left = 0, right = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) (x < img.width / 2 ? left : right) += alphaAt(img, x, y);
    return left - right;
  };
  EXPECT_GT(massLeftOfCentre(*icon(Icon::ArrowLeft, 64)), 0);
  EXPECT_LT(massLeftOfCentre(*icon(Icon::ArrowRight, 64)), 0);
}

TEST(ArtLogo, TheTwoLanguagesGetDifferentEmblems) {
  const eng::Image& en = *logo(LogoVariant::English, 128);
  const eng::Image& zh = *logo(LogoVariant::Chinese, 128);
  EXPECT_NE(en.rgba, zh.rgba);
  const glm::ivec3 enDisc = rgbAt(en, 64, 100), zhDisc = rgbAt(zh, 64, 100);
  EXPECT_GT(enDisc.b, enDisc.r) << "blue badge for English";
  EXPECT_GT(zhDisc.r, zhDisc.b) << "red badge for Chinese";
}

// Draws the whole menu set in parallel (as a scene loads it), checks it matches a drawing on one
// thread, and writes a contact sheet to look at: BM_ART_SHEET names the file, else a temp path.
TEST(ArtCatalogue, ParallelDrawingMatchesSerialAndTheContactSheetIsWritten) {
  const auto entries = menuCatalogue();
  std::vector<eng::art::SpriteRequest> requests;
  for (const auto& e : entries) requests.push_back(e.request);
  eng::art::clearSpriteCache();
  const auto parallel = eng::art::drawAll(requests, 4);
  eng::art::clearSpriteCache();
  const auto serial = eng::art::drawAll(requests, 1);
  ASSERT_EQ(parallel.size(), requests.size());
  // Results are paired by index, so drawAll must return them in request order whichever thread
  // finishes first.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    ASSERT_TRUE(parallel[i]) << entries[i].name;
    EXPECT_EQ(parallel[i]->rgba, serial[i]->rgba) << entries[i].name;
  }
  const char* env = std::getenv("BM_ART_SHEET");
  const std::filesystem::path out =
      env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "bm-art-sheet.png";
  const eng::Image sheet = eng::art::contactSheet(serial, 136, 12);
  EXPECT_EQ(sheet.width, 136 * 12);
  std::string why;
  ASSERT_TRUE(eng::writePng(out, sheet, &why)) << why;
  EXPECT_GT(std::filesystem::file_size(out), 10000u);
  // A sheet at a path the caller named is kept for viewing.
  if (!env) std::filesystem::remove(out);
}

}  // namespace
