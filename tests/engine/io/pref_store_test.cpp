#include "engine/io/pref_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>

#include "engine/io/files.h"
#include "engine/io/io_test_support.h"

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::io::PrefStore;
using iotest::LogCapture;
using iotest::readText;
using iotest::TempFolder;
using iotest::writeText;

namespace {
constexpr const char* kAndroidSample =
    "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
    "<map>\n"
    "    <int name=\"versionid\" value=\"11231111\" />\n"
    "    <float name=\"TimerSecond\" value=\"60.0\" />\n"
    "    <string name=\"LastSignDay\">2024-03-01</string>\n"
    "</map>\n";
}  // namespace

TEST(PrefStoreFile, WritesTheAndroidLayoutAndReadsIt) {
  TempFolder dir;
  {
    PrefStore s(dir.path());
    EXPECT_TRUE(s.setInt("versionid", 11231111));
    EXPECT_TRUE(s.setFloat("TimerSecond", 60.0f));
    EXPECT_TRUE(s.setString("LastSignDay", "2024-03-01"));
  }
  // Entries come out in key order; Android's own order is unspecified.
  EXPECT_EQ(readText(dir / "prefs.xml"),
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
            "<map>\n"
            "    <string name=\"LastSignDay\">2024-03-01</string>\n"
            "    <float name=\"TimerSecond\" value=\"60.0\" />\n"
            "    <int name=\"versionid\" value=\"11231111\" />\n"
            "</map>\n");

  writeText(dir / "prefs.xml", kAndroidSample);
  PrefStore s(dir.path());
  EXPECT_EQ(s.getInt("versionid"), 11231111);
  EXPECT_EQ(s.getFloat("TimerSecond"), 60.0f);
  EXPECT_EQ(s.getString("LastSignDay"), "2024-03-01");
  EXPECT_EQ(s.values().size(), 3u);
}

TEST(PrefStoreFile, NamesAndStringsWithMarkupAndChineseSurviveReload) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a<b", "x<y>z"},
      {"fish&chips", "&amp; stays literal"},
      {"say \"hi\" 'there'", "\"quoted\" 'single'"},
      {"中文键", "未找到角色所在的比赛"},
      {"tab\there", "tab\there"},
      {"line\nbreak", "two\nlines\r\nand a cr\r"},
      {" padded ", "   "},
      {"", "the empty key"},
      {"]]>", "<![CDATA[not markup]]>"},
      {"ctrl\x01", "bell\x07 and esc\x1b"},
      {"empty value", ""},
  };
  TempFolder dir;
  {
    PrefStore s(dir.path());
    for (const auto& [k, v] : cases) ASSERT_TRUE(s.setString(k, v)) << k;
  }
  PrefStore s(dir.path());
  ASSERT_EQ(s.values().size(), cases.size()) << readText(dir / "prefs.xml");
  for (const auto& [k, v] : cases) EXPECT_EQ(s.getString(k, "<absent>"), v) << "key " << k;
}

TEST(PrefStoreFile, FloatsReadBackBitForBit) {
  const float cases[] = {0.1f, 1.0f / 3.0f, 60.0f, 59.999996f, -0.0f, 0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN,
                         1e10f, 1.5e-7f, 123456789.0f, -2.5f};
  std::map<std::string, PrefStore::Value> values;
  for (std::size_t i = 0; i < std::size(cases); ++i) values["f" + std::to_string(i)] = cases[i];
  const std::string text = PrefStore::serialize(values);
  std::string why;
  const auto back = PrefStore::parse(text, &why);
  ASSERT_TRUE(back) << why << "\n" << text;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float got = std::get<float>(back->at("f" + std::to_string(i)));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(cases[i])) << cases[i] << " read as " << got;
  }
}

TEST(PrefStoreTypes, AbsentValuesAndOneTypePerKey) {
  TempFolder dir;
  PrefStore s(dir.path());
  EXPECT_EQ(s.getInt("Day3"), 0);
  EXPECT_EQ(s.getInt("TimerMin", 9), 9);
  EXPECT_EQ(s.getFloat("TimerSecond"), 0.0f);
  EXPECT_EQ(s.getString("LastSignDay"), "");
  EXPECT_EQ(s.getString("LastSignDay", "never"), "never");
  EXPECT_FALSE(s.hasKey("Day3"));

  ASSERT_TRUE(s.setInt("k", 5));
  ASSERT_TRUE(s.setString("k", "five"));  // replaces the int
  {
    LogCapture log;
    EXPECT_EQ(s.getInt("k", -1), -1);
    EXPECT_EQ(s.getFloat("k", -1.0f), -1.0f);
    EXPECT_TRUE(log.has(LogLevel::Warning, "\"k\" is a string")) << log.all();
  }
  EXPECT_EQ(s.getString("k"), "five");
  ASSERT_TRUE(s.setFloat("k", 2.5f));
  {
    LogCapture log;
    EXPECT_EQ(s.getString("k", "x"), "x");
    EXPECT_TRUE(log.has(LogLevel::Warning, "\"k\" is a float")) << log.all();
  }

  PrefStore reloaded(dir.path());
  EXPECT_EQ(reloaded.values().size(), 1u);
  EXPECT_EQ(reloaded.getFloat("k"), 2.5f);
  EXPECT_EQ(reloaded.getInt("k", 7), 7);
}

TEST(PrefStoreTypes, NonFiniteFloatIsRefusedAndTheFileStaysLoadable) {
  TempFolder dir;
  PrefStore s(dir.path());
  ASSERT_TRUE(s.setFloat("TimerSecond", 12.5f));
  const std::string before = readText(dir / "prefs.xml");
  LogCapture log;
  EXPECT_FALSE(s.setFloat("TimerSecond", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(s.setFloat("other", std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(log.has(LogLevel::Error, "not a finite number"));
  EXPECT_EQ(s.getFloat("TimerSecond"), 12.5f);
  EXPECT_FALSE(s.hasKey("other"));
  EXPECT_EQ(readText(dir / "prefs.xml"), before);
}

TEST(PrefStoreParse, AcceptsWhatAndroidAndWeWrite) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {kAndroidSample, 3},
      {"<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map />\n", 0},
      {"<map/>", 0},
      {"<map><string name=\"a\" /><string name=\"b\"></string></map>", 2},
      {"<map><string name=\"a\"><![CDATA[<x>]]></string></map>", 1},
      {"<map>\n  <!-- note -->\n  <int value=\"-7\" name=\"a\" />\n</map>\n", 1},
      {"<map><float name=\"a\" value=\"1.0E10\" /><float name=\"b\" value=\"-0.5\" /><float name=\"c\" value=\"3\" /></map>", 3},
      {"\xEF\xBB\xBF<map><int name=\"bom\" value=\"1\" /></map>", 1},
  };
  for (const auto& [text, count] : cases) {
    std::string why;
    const auto v = PrefStore::parse(text, &why);
    ASSERT_TRUE(v) << why << "\n" << text;
    EXPECT_EQ(v->size(), count) << text;
  }
  const auto v = PrefStore::parse("<map><float name=\"a\" value=\"1.0E10\" /><string name=\"s\"><![CDATA[<x>]]></string></map>");
  EXPECT_EQ(std::get<float>(v->at("a")), 1e10f);
  EXPECT_EQ(std::get<std::string>(v->at("s")), "<x>");
}

TEST(PrefStoreParse, RejectsAnythingElseWhole) {
  const char* cases[] = {
      "",
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <int name=\"versionid\" val",
      "<map><int name=\"a\" value=\"1 \" /></map>",
      "<map><int name=\"a\" value=\"+1\" /></map>",
      "<map><int name=\"a\" value=\"1.5\" /></map>",
      "<map><int name=\"a\" value=\"2147483648\" /></map>",
      "<map><int name=\"a\" value=\"0x10\" /></map>",
      "<map><int name=\"a\" value=\"\" /></map>",
      "<map><float name=\"a\" value=\"NaN\" /></map>",
      "<map><float name=\"a\" value=\"Infinity\" /></map>",
      "<map><float name=\"a\" value=\"1,5\" /></map>",
      "<map><float name=\"a\" value=\"1e39\" /></map>",
      "<map><int value=\"1\" /></map>",
      "<map><string>no name</string></map>",
      "<map><int name=\"a\" /></map>",
      "<map><int name=\"a\">5</int></map>",
      "<map><int name=\"a\" value=\"1\">5</int></map>",
      "<map><int name=\"a\" value=\"1\" extra=\"2\" /></map>",
      "<map><int name=\"a\" name=\"b\" value=\"1\" /></map>",
      "<map><string name=\"a\" value=\"1\">x</string></map>",
      "<map><long name=\"a\" value=\"1\" /></map>",
      "<map><boolean name=\"a\" value=\"true\" /></map>",
      "<map><int name=\"a\" value=\"1\" /><string name=\"a\">dup</string></map>",
      "<map><string name=\"a\"><b/></string></map>",
      "<map>stray text</map>",
      "<map version=\"1\" />",
      "<prefs />",
      "<map /><map />",
      "<map />trailing",
      "leading<map />",
  };
  for (const char* text : cases) {
    std::string why;
    EXPECT_FALSE(PrefStore::parse(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(PrefStoreLoad, DamagedFileIsSetAsideAndTheBackupUsed) {
  TempFolder dir;
  writeText(dir / "prefs.xml", "<map><int name=\"versionid\" value=\"1123");
  writeText(dir / "prefs.xml.bak", kAndroidSample);
  LogCapture log;
  PrefStore s(dir.path());
  EXPECT_EQ(s.getInt("versionid"), 11231111);
  EXPECT_EQ(readText(dir / "prefs.xml.broken-1"), "<map><int name=\"versionid\" value=\"1123");
  EXPECT_EQ(readText(dir / "prefs.xml"), kAndroidSample);
  EXPECT_TRUE(log.has(LogLevel::Error, "rejected")) << log.all();

  // Neither file usable: the first-run state, with both kept.
  TempFolder dir2;
  writeText(dir2 / "prefs.xml", "<map><long name=\"a\" value=\"1\" /></map>");
  writeText(dir2 / "prefs.xml.bak", "garbage");
  PrefStore empty(dir2.path());
  EXPECT_TRUE(empty.values().empty());
  EXPECT_EQ(dir2.entries(), (std::vector<std::string>{"prefs.xml.bak.broken-1", "prefs.xml.broken-1"}));
  EXPECT_TRUE(empty.setInt("newgame", 1));
  EXPECT_EQ(PrefStore(dir2.path()).getInt("newgame"), 1);
}

TEST(PrefStoreWrite, FailedWriteKeepsTheFileAndTheNewValueThenCatchesUp) {
  TempFolder dir;
  PrefStore s(dir.path());
  ASSERT_TRUE(s.setInt("TimerMin", 5));
  const std::string before = readText(dir / "prefs.xml");
  // A folder where the temporary must go makes every write fail, even for root.
  fs::create_directory(dir / "prefs.xml.tmp");
  writeText(dir / "prefs.xml.tmp" / "x", "x");
  {
    LogCapture log;
    EXPECT_FALSE(s.setInt("TimerMin", 4));
    EXPECT_TRUE(log.has(LogLevel::Error, "preferences not saved")) << log.all();
  }
  EXPECT_EQ(s.getInt("TimerMin"), 4);
  EXPECT_EQ(readText(dir / "prefs.xml"), before);
  fs::remove_all(dir / "prefs.xml.tmp");
  // The same value again: memory already holds it, but the disk does not, so it is written.
  EXPECT_TRUE(s.setInt("TimerMin", 4));
  EXPECT_EQ(PrefStore(dir.path()).getInt("TimerMin"), 4);
}

TEST(PrefStoreWrite, DeleteAllClearsMemoryFileAndBackup) {
  TempFolder dir;
  PrefStore s(dir.path());
  ASSERT_TRUE(s.setInt("versionid", 11231111));
  ASSERT_TRUE(s.setString("LastSignDay", "2024-03-01"));
  ASSERT_TRUE(fs::exists(dir / "prefs.xml.bak"));
  ASSERT_TRUE(s.deleteAll());
  EXPECT_TRUE(s.values().empty());
  EXPECT_EQ(s.getInt("versionid"), 0);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.xml"});
  EXPECT_TRUE(PrefStore(dir.path()).values().empty());
  // A later damage of the cleared file cannot bring the old keys back.
  writeText(dir / "prefs.xml", "<map");
  EXPECT_TRUE(PrefStore(dir.path()).values().empty());
}

TEST(PrefStoreInstance, PointerClearedOnlyByItsOwnStore) {
  TempFolder dir;
  ASSERT_EQ(PrefStore::instance(), nullptr);
  auto a = std::make_unique<PrefStore>(dir.path());
  {
    PrefStore b(dir.path());
    PrefStore::setInstance(a.get());
  }
  EXPECT_EQ(PrefStore::instance(), a.get());
  a.reset();
  EXPECT_EQ(PrefStore::instance(), nullptr);
}
