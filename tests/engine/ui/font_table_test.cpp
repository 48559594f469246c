// Fonts found without fontconfig, as on a phone: the assets' font table names each face's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/paths.h"
#include "engine/ui/font_library.h"

namespace fs = std::filesystem;
using eng::ui::FontLibrary;

namespace {

// The font library on a given assets folder with fontconfig out of reach, put back afterwards.
class FontTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = eng::io::assetsFolder();
    FontLibrary::instance().shutdown();
    FontLibrary::instance().setFontconfigFallback(false);
  }
  void TearDown() override {
    FontLibrary::instance().shutdown();
    eng::io::setAssetsFolder(saved_);
    FontLibrary::instance().setFontconfigFallback(true);
  }
  static fs::path tableFolder(const std::string& xml) {
    const fs::path dir = fs::temp_directory_path() / ("bm_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Font");
    std::ofstream(dir / "Font" / "fonts.xml") << xml;
    return dir;
  }

 private:
  fs::path saved_;
};

TEST_F(FontTable, TheShippedTableGivesBothFacesAndTheyDrawBothLanguages) {
  FontLibrary& lib = FontLibrary::instance();
  const eng::ui::FontFace* latin = lib.face(FontLibrary::kEnglishFont);
  const eng::ui::FontFace* cjk = lib.fallbackFace();
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(cjk, nullptr);
  EXPECT_EQ(fs::path(latin->file).filename(), "DejaVuSansCondensed-Bold.ttf");
  EXPECT_TRUE(latin->bold);
  EXPECT_EQ(fs::path(cjk->file).filename(), "wqy-microhei.ttc");
  EXPECT_EQ(lib.face("Font/NoSuchFont"), cjk) << "an unknown name gets the default face";
  EXPECT_TRUE(eng::ui::fontHasGlyphs(FontLibrary::kEnglishFont, "Score 21"));
  EXPECT_TRUE(eng::ui::fontHasGlyphs("", "比分 Score"));
}

TEST_F(FontTable, TheFirstFileThatOpensIsUsedAndNoneMeansNoFace) {
  const fs::path system = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  ASSERT_TRUE(fs::exists(system)) << "the CJK font package is part of scripts/deps";
  // Inside the assets folder first: a copy there wins over the system's.
  const fs::path dir = tableFolder(
      "<Fonts><Font resource=\"\" family=\"F\"><File path=\"Font/missing.ttc\"/><File path=\"Font/here.ttc\"/>"
      "<File path=\"" +
      system.string() + "\"/></Font></Fonts>");
  fs::copy_file(system, dir / "Font" / "here.ttc", fs::copy_options::overwrite_existing);
  eng::io::setAssetsFolder(dir);
  FontLibrary& lib = FontLibrary::instance();
  ASSERT_NE(lib.fallbackFace(), nullptr);
  EXPECT_EQ(lib.fallbackFace()->file, (dir / "Font" / "here.ttc").string());
  EXPECT_TRUE(eng::ui::fontHasGlyphs("", "比分"));

  // Without it, the system's copy.
  fs::remove(dir / "Font" / "here.ttc");
  lib.shutdown();
  ASSERT_NE(lib.fallbackFace(), nullptr);
  EXPECT_EQ(lib.fallbackFace()->file, system.string());

  // A table whose files are all gone, and no fontconfig: no face, and no crash drawing.
  tableFolder("<Fonts><Font resource=\"\"><File path=\"Font/missing.ttc\"/></Font></Fonts>");
  lib.shutdown();
  EXPECT_EQ(lib.fallbackFace(), nullptr);
  EXPECT_EQ(lib.face(FontLibrary::kEnglishFont), nullptr);
  EXPECT_FALSE(eng::ui::fontHasGlyphs("", "A"));
  fs::remove_all(dir);
}

}  // namespace
