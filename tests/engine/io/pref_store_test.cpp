/*
 * Exercises PrefStore, a typed key-value store kept as an XML map in prefs.xml with a backup
 * beside it, both through parse and serialize on plain text and through stores on disk. Disk tests
 * usually set values and then open a second PrefStore on the same folder, so that what they
 * compare came from the file and not from memory. Three outcomes are kept apart: a damaged
 * document is refused whole, a bad entry is skipped alone, and a refused setter changes nothing. A
 * LogCapture must be alive before the call whose message it checks.
 */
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
// The entries are not in key order, so this text differs from what the store writes for the same
// values. A test can therefore tell a backup copied back byte for byte from one that was parsed
// and saved again.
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

  // The first store is already destroyed, so nothing it holds can answer the checks below; the new
  // store has to take its values from the replaced file.
  writeText(dir / "prefs.xml", kAndroidSample);
  PrefStore s(dir.path());
  EXPECT_EQ(s.getInt("versionid"), 11231111);
  EXPECT_EQ(s.getFloat("TimerSecond"), 60.0f);
  EXPECT_EQ(s.getString("LastSignDay"), "2024-03-01");
  EXPECT_EQ(s.values().size(), 3u);
}

TEST(PrefStoreFile, NamesAndStringsWithMarkupAndChineseSurviveReload) {
  // A key is written into an attribute and a string into element text, and XML treats the two
  // differently: a parser turns a raw tab or line break in an attribute into a space, and a raw CR
  // in text into a line feed. Control characters such as \x01 cannot appear in XML 1.0 even as
  // character references, so they need some other form that reads back the same.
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
  // The count shows that no two keys were merged on the way, for instance by trimming or by losing
  // a special character.
  ASSERT_EQ(s.values().size(), cases.size()) << readText(dir / "prefs.xml");
  // The fallback "<absent>" tells a stored empty string from a missing key; with the default ""
  // the "empty value" row would pass even if its entry were lost.
  for (const auto& [k, v] : cases) EXPECT_EQ(s.getString(k, "<absent>"), v) << "key " << k;
}

TEST(PrefStoreFile, FloatsReadBackBitForBit) {
  // The values sit where printing loses most: 59.999996f turns into 60 when too few digits are
  // written, FLT_TRUE_MIN is the smallest subnormal, and the two FLT_MAX rows overflow if rounded
  // outwards.
  const float cases[] = {0.1f,     1.0f / 3.0f, 60.0f,        59.999996f, -0.0f,   0.0f,         FLT_MAX,
                         -FLT_MAX, FLT_MIN,     FLT_TRUE_MIN, 1e10f,      1.5e-7f, 123456789.0f, -2.5f};
  std::map<std::string, PrefStore::Value> values;
  for (std::size_t i = 0; i < std::size(cases); ++i) values["f" + std::to_string(i)] = cases[i];
  const std::string text = PrefStore::serialize(values);
  std::string why;
  const auto back = PrefStore::parse(text, &why);
  ASSERT_TRUE(back) << why << "\n" << text;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const float got = std::get<float>(back->at("f" + std::to_string(i)));
    // The bits are compared because -0.0f == 0.0f is true, so an ordinary comparison would not
    // notice a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(cases[i]))
        << cases[i] << " read as " << got;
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
    // The fallback -1 differs both from the replaced value 5 and from the built-in default 0, so
    // it shows that the old int is gone and that "five" was not converted to a number.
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

  // The file must have followed each change of type too: one entry for "k", the float, with no
  // string or int left over from the earlier saves.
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
  // The parser skips NaN and Infinity entries, so writing one would lose the key at the next load.
  // The setter has to refuse it before memory or the file changes, which the checks below confirm
  // for an existing and for a new key.
  EXPECT_FALSE(s.setFloat("TimerSecond", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(s.setFloat("other", std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(log.has(LogLevel::Error, "not a finite number"));
  EXPECT_EQ(s.getFloat("TimerSecond"), 12.5f);
  EXPECT_FALSE(s.hasKey("other"));
  EXPECT_EQ(readText(dir / "prefs.xml"), before);
}

TEST(PrefStoreParse, AcceptsWhatAndroidAndWeWrite) {
  // Each row pairs a document with the number of entries expected from it. The rows vary what XML
  // leaves free: an empty map in two forms, attributes in either order, comments, CDATA, a leading
  // byte order mark and a float without a decimal point.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {kAndroidSample, 3},
      {"<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map />\n", 0},
      {"<map/>", 0},
      {"<map><string name=\"a\" /><string name=\"b\"></string></map>", 2},
      {"<map><string name=\"a\"><![CDATA[<x>]]></string></map>", 1},
      {"<map>\n  <!-- note -->\n  <int value=\"-7\" name=\"a\" />\n</map>\n", 1},
      {"<map><float name=\"a\" value=\"1.0E10\" /><float name=\"b\" value=\"-0.5\" /><float name=\"c\" value=\"3\" "
       "/></map>",
       3},
      {"\xEF\xBB\xBF<map><int name=\"bom\" value=\"1\" /></map>", 1},
  };
  for (const auto& [text, count] : cases) {
    std::string why;
    const auto v = PrefStore::parse(text, &why);
    ASSERT_TRUE(v) << why << "\n" << text;
    EXPECT_EQ(v->size(), count) << text;
  }
  // The counts above would still hold if values were misread, so two of the less usual spellings
  // are checked by value as well.
  const auto v =
      PrefStore::parse("<map><float name=\"a\" value=\"1.0E10\" /><string name=\"s\"><![CDATA[<x>]]></string></map>");
  EXPECT_EQ(std::get<float>(v->at("a")), 1e10f);
  EXPECT_EQ(std::get<std::string>(v->at("s")), "<x>");
}

// Only a document that is not one well-formed <map> is refused whole.
TEST(PrefStoreParse, RejectsOnlyADocumentThatIsNotOneMap) {
  // The second row is a file cut off in the middle of an attribute name, as an interrupted write
  // could leave it; the last one has an int element that is never closed.
  const char* cases[] = {
      "",
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <int name=\"versionid\" val",
      "<map><int name=\"a\" name=\"b\" value=\"1\" /></map>",  // an attribute twice is not well-formed
      "<map><int name=\"a\" value=\"1\" value=\"2\" /></map>",
      "<prefs />",
      "<map /><map />",
      "<map />trailing",
      "leading<map />",
      "<map><int name=\"a\" value=\"1\"></map>",
  };
  for (const char* text : cases) {
    std::string why;
    EXPECT_FALSE(PrefStore::parse(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// Anything else wrong sits in one entry: that entry is skipped (and reported), the rest is kept.
TEST(PrefStoreParse, SkipsAnEntryItCannotTakeAndKeepsTheRest) {
  // One byte over the cap, so the string and the key built from it fail by the smallest possible
  // amount. The set splits the same bytes into two members, each within the cap, which shows that
  // the members of a set are counted together.
  const std::string big(PrefStore::kMaxValueBytes + 1, 'v');
  // The numeric rows stand just outside their types: 2147483648 is one above the largest int,
  // -2147483649 one below the smallest, 9223372036854775808 one above the largest long, and 1e39
  // is beyond FLT_MAX, about 3.4e38.
  const std::vector<std::string> entries = {
      "<int name=\"bad\" value=\"1 \" />",
      "<int name=\"bad\" value=\"+1\" />",
      "<int name=\"bad\" value=\"1.5\" />",
      "<int name=\"bad\" value=\"2147483648\" />",
      "<int name=\"bad\" value=\"-2147483649\" />",
      "<int name=\"bad\" value=\"0x10\" />",
      "<int name=\"bad\" value=\"\" />",
      "<long name=\"bad\" value=\"9223372036854775808\" />",
      "<long name=\"bad\" value=\"1e3\" />",
      "<boolean name=\"bad\" value=\"yes\" />",
      "<boolean name=\"bad\" value=\"1\" />",
      "<float name=\"bad\" value=\"NaN\" />",
      "<float name=\"bad\" value=\"Infinity\" />",
      "<float name=\"bad\" value=\"1,5\" />",
      "<float name=\"bad\" value=\"1e39\" />",
      "<int value=\"1\" />",
      "<string>no name</string>",
      "<int name=\"bad\" />",
      "<int name=\"bad\">5</int>",
      "<int name=\"bad\" value=\"1\">5</int>",
      "<int name=\"bad\" value=\"1\" extra=\"2\" />",
      "<string name=\"bad\" value=\"1\">x</string>",
      "<string name=\"bad\"><b/></string>",
      "<set name=\"bad\"><string>a</string><int name=\"x\" value=\"1\" /></set>",
      "<set name=\"bad\"><string name=\"m\">a</string></set>",
      "<set name=\"bad\">loose text</set>",
      "<set name=\"bad\" value=\"1\" />",
      "<null name=\"bad\" />",
      "<double name=\"bad\" value=\"1.5\" />",
      "<string name=\"bad\">" + big + "</string>",
      "<set name=\"bad\"><string>" + big.substr(1000) + "</string><string>" + big.substr(0, 1000) + "</string></set>",
      "<string name=\"" + big + "\">key too long</string>",
  };
  for (const std::string& entry : entries) {
    SCOPED_TRACE(entry.substr(0, 120));
    // The entry stands between two good ones, so a parser that stopped at it, or swallowed what
    // follows, would lose "after".
    const std::string text =
        "<map><int name=\"before\" value=\"1\" />" + entry + "<string name=\"after\">2</string></map>";
    std::string why;
    std::vector<std::string> skipped;
    const auto v = PrefStore::parse(text, &why, &skipped);
    ASSERT_TRUE(v) << why;
    EXPECT_EQ(v->size(), 2u);
    EXPECT_EQ(v->count("before") + v->count("after"), 2u);
    // One bad entry gives exactly one report, also for a set whose trouble lies in a nested
    // element.
    ASSERT_EQ(skipped.size(), 1u);
  }
  // Of a key given twice the first entry counts, whatever the types.
  std::vector<std::string> skipped;
  const auto v = PrefStore::parse(
      "<map><int name=\"a\" value=\"1\" /><string name=\"a\">dup</string><int name=\"a\" value=\"3\" /></map>", nullptr,
      &skipped);
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (std::map<std::string, PrefStore::Value>{{"a", 1}}));
  // Both later entries are reported, the string and the second int, although the int has the same
  // type as the one kept.
  EXPECT_EQ(skipped.size(), 2u);
  ASSERT_FALSE(skipped.empty());
  EXPECT_NE(skipped[0].find("\"a\""), std::string::npos) << skipped[0];
  // Without a list to take them, the skipped entries are logged.
  LogCapture log;
  // An unknown attribute on the map and loose text inside it are no reason to refuse the document
  // either.
  EXPECT_TRUE(PrefStore::parse("<map version=\"2\"><long name=\"a\" value=\"x\" />text</map>"));
  EXPECT_TRUE(log.has(LogLevel::Warning, "\"a\"")) << log.all();
}

// Android also writes booleans, 64-bit longs and string sets; they read back as written.
TEST(PrefStoreParse, ReadsAndWritesAndroidsOtherTypes) {
  const std::string android =
      "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
      "<map>\n"
      "    <boolean name=\"on\" value=\"true\" />\n"
      "    <boolean name=\"off\" value=\"false\" />\n"
      "    <long name=\"max\" value=\"9223372036854775807\" />\n"
      "    <long name=\"min\" value=\"-9223372036854775808\" />\n"
      "    <set name=\"seen\">\n"
      "        <string>b &lt;x&gt;</string>\n"
      "        <string>a</string>\n"
      "        <string><![CDATA[&raw]]></string>\n"
      "        <string>  </string>\n"
      "    </set>\n"
      "    <set name=\"none\" />\n"
      "</map>\n";
  std::string why;
  const auto v = PrefStore::parse(android, &why);
  ASSERT_TRUE(v) << why;
  // The C++ type of each literal chooses the stored type, hence the LL. The smallest long is
  // written as a subtraction because 9223372036854775808 does not fit a long long before the minus
  // is applied.
  const std::map<std::string, PrefStore::Value> want = {
      {"on", true},
      {"off", false},
      {"max", 9223372036854775807LL},
      {"min", -9223372036854775807LL - 1},
      {"seen", std::vector<std::string>{"b <x>", "a", "&raw", "  "}},
      {"none", std::vector<std::string>{}},
  };
  EXPECT_EQ(*v, want);
  // Keys are sorted on output, but the members of "seen" keep the order they were read in. The
  // CDATA member comes back as escaped text, so the wording changes while the value stays the
  // same.
  EXPECT_EQ(PrefStore::serialize(want),
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
            "<map>\n"
            "    <long name=\"max\" value=\"9223372036854775807\" />\n"
            "    <long name=\"min\" value=\"-9223372036854775808\" />\n"
            "    <set name=\"none\" />\n"
            "    <boolean name=\"off\" value=\"false\" />\n"
            "    <boolean name=\"on\" value=\"true\" />\n"
            "    <set name=\"seen\">\n"
            "        <string>b &lt;x&gt;</string>\n"
            "        <string>a</string>\n"
            "        <string>&amp;raw</string>\n"
            "        <string>  </string>\n"
            "    </set>\n"
            "</map>\n");
  // A set holds a member once (enough members that the reader's lists grow while it checks).
  std::string set = "<map><set name=\"s\">";
  std::vector<std::string> members;
  for (int i = 0; i < 40; ++i) {
    members.push_back("m" + std::to_string(i));
    set += "<string>" + members.back() + "</string>";
  }
  // One repeat is of an early member and one of the last, so a check that looks only at
  // neighbouring members would miss m3.
  set += "<string>m3</string><string>m39</string></set></map>";
  std::vector<std::string> skipped;
  const auto dup = PrefStore::parse(set, nullptr, &skipped);
  ASSERT_TRUE(dup);
  // A repeated member costs only itself: the set stays, with its 40 members in their first order,
  // and each repeat is reported.
  EXPECT_EQ(dup->at("s"), PrefStore::Value(members));
  EXPECT_EQ(skipped.size(), 2u);
}

// Keys the game does not use are written back unchanged, each in its own type, at the next save.
TEST(PrefStoreFile, KeysTheGameDoesNotUseSurviveASave) {
  TempFolder dir;
  writeText(dir / "prefs.xml",
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
            "<map>\n"
            "    <boolean name=\"newgame\" value=\"true\" />\n"
            "    <long name=\"firstStart\" value=\"1709251200000\" />\n"
            "    <set name=\"ids\"><string>x</string><string>y</string></set>\n"
            "    <string name=\"LastSignDay\">2024-03-01</string>\n"
            "    <int name=\"versionid\" value=\"11231111\" />\n"
            "    <float name=\"TimerSecond\" value=\"12.5\" />\n"
            "    <int name=\"Day0\" value=\"99999999999\" />\n"
            "    <int name=\"Day0\" value=\"1\" />\n"
            "    <unknown name=\"future\" />\n"
            "</map>\n");
  LogCapture log;
  PrefStore s(dir.path());
  EXPECT_TRUE(log.has(LogLevel::Warning, "future")) << log.all();
  EXPECT_TRUE(log.has(LogLevel::Warning, "Day0")) << log.all();
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.xml"}) << "the file was set aside";
  // A key read through another type reads as absent, with a warning.
  EXPECT_EQ(s.getInt("newgame", -1), -1);
  EXPECT_TRUE(log.has(LogLevel::Warning, "\"newgame\" is a boolean")) << log.all();
  // The second Day0 is the one the game can read: the first, out of range, was skipped.
  EXPECT_EQ(s.getInt("Day0"), 1);
  // Any successful change rewrites the file from memory, so this unrelated key is what puts the
  // loaded entries at risk.
  ASSERT_TRUE(s.setInt("TimerMin", 5));

  PrefStore reloaded(dir.path());
  // Seven keys from the old file plus TimerMin. The skipped entries, the unknown element and the
  // out-of-range Day0, are not carried over by the save.
  const std::map<std::string, PrefStore::Value> want = {
      {"newgame", true},
      {"firstStart", 1709251200000LL},
      {"ids", std::vector<std::string>{"x", "y"}},
      {"LastSignDay", std::string("2024-03-01")},
      {"versionid", 11231111},
      {"TimerSecond", 12.5f},
      {"Day0", 1},
      {"TimerMin", 5},
  };
  EXPECT_EQ(reloaded.values(), want) << readText(dir / "prefs.xml");
}

// The file and every key and value have a size cap (pref_store.h): a file over it is damaged and
// not read whole; a setter never writes a file the reader would refuse.
TEST(PrefStoreCaps, TheReaderAndTheSettersKeepToTheCaps) {
  {
    TempFolder dir;
    // The string alone is as long as the file cap, and the markup around it takes the file past
    // it. The document is otherwise well formed, so size is the only ground for refusing it.
    const std::string huge =
        "<map><string name=\"LastSignDay\">" + std::string(PrefStore::kMaxFileBytes, 'x') + "</string></map>";
    writeText(dir / "prefs.xml", huge);
    writeText(dir / "prefs.xml.bak", kAndroidSample);
    LogCapture log;
    PrefStore s(dir.path());
    EXPECT_EQ(s.getInt("versionid"), 11231111);
    EXPECT_EQ(s.getString("LastSignDay"), "2024-03-01");
    EXPECT_TRUE(log.has(LogLevel::Error, "too large")) << log.all();
    // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both huge texts on
    // a failure.
    EXPECT_TRUE(readText(dir / "prefs.xml.broken-1") == huge) << "the file set aside is not the one that was there";
  }
  TempFolder dir;
  PrefStore s(dir.path());
  // Exactly at the cap, which must still be accepted; the next attempts are one byte longer, once
  // as a value and once as a key, since keys share the limit.
  const std::string most(PrefStore::kMaxValueBytes, 'm');
  ASSERT_TRUE(s.setString("a", most));
  const std::string before = readText(dir / "prefs.xml");
  {
    LogCapture log;
    EXPECT_FALSE(s.setString("b", most + "m"));
    EXPECT_FALSE(s.setInt(std::string(PrefStore::kMaxValueBytes + 1, 'k'), 1));
    EXPECT_TRUE(log.has(LogLevel::Error, "too long")) << log.all();
  }
  EXPECT_FALSE(s.hasKey("b"));
  EXPECT_TRUE(readText(dir / "prefs.xml") == before) << "a refused change was written";
  // Values each within the cap that together would make the file too large: the last is refused.
  ASSERT_TRUE(s.setString("b", most));
  ASSERT_TRUE(s.setString("c", most));
  {
    LogCapture log;
    // Three values at the cap fit in one file and a fourth does not, so this refusal depends on
    // the total size and not on the value itself.
    EXPECT_FALSE(s.setString("d", most));
    EXPECT_TRUE(log.has(LogLevel::Error, "too large")) << log.all();
  }
  EXPECT_FALSE(s.hasKey("d"));
  // An existing key keeps its value when the change is refused.
  EXPECT_FALSE(s.setString("c", most + most));
  EXPECT_TRUE(s.getString("c") == most);
  PrefStore reloaded(dir.path());
  EXPECT_EQ(reloaded.values().size(), 3u);
  EXPECT_TRUE(reloaded.getString("c") == most);
}

TEST(PrefStoreLoad, DamagedFileIsSetAsideAndTheBackupUsed) {
  TempFolder dir;
  writeText(dir / "prefs.xml", "<map><int name=\"versionid\" value=\"1123");
  writeText(dir / "prefs.xml.bak", kAndroidSample);
  LogCapture log;
  PrefStore s(dir.path());
  EXPECT_EQ(s.getInt("versionid"), 11231111);
  EXPECT_EQ(readText(dir / "prefs.xml.broken-1"), "<map><int name=\"versionid\" value=\"1123");
  // The backup is put back under the main name unchanged; a file saved again from memory would
  // have its entries in key order.
  EXPECT_EQ(readText(dir / "prefs.xml"), kAndroidSample);
  EXPECT_TRUE(log.has(LogLevel::Error, "rejected")) << log.all();

  // Neither file usable: the first-run state, with both kept.
  TempFolder dir2;
  writeText(dir2 / "prefs.xml", "<map><int name=\"a\" value=\"1\" /></ma>");
  writeText(dir2 / "prefs.xml.bak", "garbage");
  PrefStore empty(dir2.path());
  EXPECT_TRUE(empty.values().empty());
  // Both damaged files are moved aside under their own names, and no new prefs.xml appears until
  // the first setter below saves one.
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
  // The file inside matters: a plain remove deletes an empty folder but fails on one with content,
  // so the obstacle stays in place.
  writeText(dir / "prefs.xml.tmp" / "x", "x");
  {
    LogCapture log;
    EXPECT_FALSE(s.setInt("TimerMin", 4));
    EXPECT_TRUE(log.has(LogLevel::Error, "preferences not saved")) << log.all();
  }
  // Unlike a value that is refused, one that merely could not be saved is kept in memory, so the
  // running game goes on with 4 while the file still says 5.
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
  // Two saves were made so that a backup exists here; without it the later check that deleteAll
  // leaves only prefs.xml would prove nothing about the backup.
  ASSERT_TRUE(fs::exists(dir / "prefs.xml.bak"));
  ASSERT_TRUE(s.deleteAll());
  EXPECT_TRUE(s.values().empty());
  EXPECT_EQ(s.getInt("versionid"), 0);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.xml"});
  EXPECT_TRUE(PrefStore(dir.path()).values().empty());
  // A later damage of the cleared file cannot bring the old keys back.
  writeText(dir / "prefs.xml", "<map");
  // With a backup left behind, this load would fall back to it and return the deleted keys.
  EXPECT_TRUE(PrefStore(dir.path()).values().empty());
}

TEST(PrefStoreInstance, PointerClearedOnlyByItsOwnStore) {
  TempFolder dir;
  // The pointer is shared by the whole process, so the test first makes sure that no earlier one
  // left a store registered.
  ASSERT_EQ(PrefStore::instance(), nullptr);
  auto a = std::make_unique<PrefStore>(dir.path());
  {
    PrefStore b(dir.path());
    // `b` is alive but not registered, and it is destroyed at the end of this block. If its
    // destructor cleared the pointer without comparing it with itself, `a` would be lost here.
    PrefStore::setInstance(a.get());
  }
  EXPECT_EQ(PrefStore::instance(), a.get());
  a.reset();
  EXPECT_EQ(PrefStore::instance(), nullptr);
}
