// Shipped assets read through SDL's file layer (as on a phone, where they sit inside the APK):
// whole files, the resource names without extension, and what must not be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/assets.h"
#include "engine/io/paths.h"
#include "io_test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(Assets, ReadsWholeFilesAndRefusesWhatIsNotOne) {
  iotest::TempFolder dir;
  std::string big(70000, 'x');  // more than one read of the layer's buffer
  big[12345] = '\0';
  iotest::writeText(dir / "big.bin", big);
  iotest::writeText(dir / "empty.xml", "");
  fs::create_directory(dir / "folder");
  iotest::FifoGuard fifo(dir / "pipe");

  EXPECT_EQ(eng::io::readAsset(dir / "big.bin"), big);
  EXPECT_EQ(eng::io::readAsset(dir / "empty.xml"), std::string());
  EXPECT_TRUE(eng::io::assetExists(dir / "big.bin"));
  iotest::LogCapture log;
  EXPECT_EQ(eng::io::readAsset(dir / "big.bin", big.size() - 1), std::nullopt) << "over its limit";
  EXPECT_TRUE(log.has(eng::LogLevel::Error, "holds more than"));
  for (const char* name : {"missing", "folder", "pipe"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(eng::io::assetExists(dir / name));
    EXPECT_EQ(eng::io::readAsset(dir / name), std::nullopt);
  }
  EXPECT_EQ(fifo.released(), 0) << "nothing waited on the FIFO";
}

TEST(Assets, AResourceNameIsTheFirstOfItsXmlTxtAndBareFiles) {
  iotest::TempFolder dir;
  fs::create_directories(dir / "Xml");
  iotest::writeText(dir / "Xml/Both.txt", "txt");
  iotest::writeText(dir / "Xml/Both.xml", "xml");
  iotest::writeText(dir / "Xml/Plain", "bare");
  fs::create_directory(dir / "Xml/Dir.xml");  // not a file: the next candidate
  iotest::writeText(dir / "Xml/Dir.txt", "dir-txt");
  struct Case {
    const char* name;
    const char* file;  // empty: none
  } cases[] = {{"Xml/Both", "Xml/Both.xml"}, {"Xml/Plain", "Xml/Plain"}, {"Xml/Dir", "Xml/Dir.txt"}, {"Xml/None", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = eng::io::findResourceFile(dir.path(), c.name);
    if (*c.file) {
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, dir / c.file);
    } else {
      EXPECT_EQ(got, std::nullopt);
    }
  }
  const fs::path saved = eng::io::assetsFolder();
  eng::io::setAssetsFolder(dir.path());
  EXPECT_EQ(eng::io::loadResourceText("Xml/Dir"), "dir-txt");
  EXPECT_EQ(eng::io::loadResourceText("Xml/None"), std::nullopt);
  eng::io::setAssetsFolder(saved);
}

}  // namespace
