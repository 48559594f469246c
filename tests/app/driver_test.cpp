#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/options.h"

namespace {
using Json = Driver::Json;

TEST(DriverState, DottedPathsCompareByType) {
  const Json state = Json::parse(R"({"scene":"StartMenu","timescale":1.2,"profile":null,
      "game":{"gamefinash":true,"playerscore":3,"enemy":{"state":"Wait"}}})");
  struct Case {
    const char* expr;
    bool match;
    bool error;
  } cases[] = {
      {"scene=StartMenu", true, false},     {"scene=BattleScene", false, false},
      {"game.gamefinash=true", true, false}, {"game.gamefinash=false", false, false},
      {"game.playerscore=3", true, false},  {"game.playerscore=3.0", true, false},
      {"timescale=1.2", true, false},       {"game.enemy.state=Wait", true, false},
      {"profile.name=x", false, false},     // a section that does not apply yet just does not match
      {"nosuch=1", false, true},            {"game.nosuch=1", false, true},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Driver::StateMatches(state, c.expr, &error), c.match) << c.expr;
    EXPECT_EQ(!error.empty(), c.error) << c.expr << ": " << error;
  }
}

TEST(AppOptions, DatesAndSizesAreStrict) {
  EXPECT_TRUE(IsValidDate("2026-12-22"));
  EXPECT_TRUE(IsValidDate("2024-02-29"));
  EXPECT_FALSE(IsValidDate("2023-02-29"));
  EXPECT_FALSE(IsValidDate("2026-13-01"));
  EXPECT_FALSE(IsValidDate("2026-1-01"));
  EXPECT_FALSE(IsValidDate("yesterday"));
  ASSERT_TRUE(ParseSize("1280x720"));
  EXPECT_EQ(*ParseSize("1440x720"), std::make_pair(1440, 720));
  EXPECT_FALSE(ParseSize("1280*720"));
  EXPECT_FALSE(ParseSize("0x720"));
  EXPECT_FALSE(ParseSize("1280x"));
}

TEST(AppOptions, CommandLineIsParsed) {
  const char* argv[] = {"badminton", "--headless", "--lang", "zh", "--size", "1000x1000", "--seed", "7",
                        "--today", "2026-01-31", "--platform", "android", "--script", "-"};
  int code = -1;
  auto o = ParseAppOptions(static_cast<int>(std::size(argv)), const_cast<char**>(argv), code);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->lang, eng::SystemLanguage::ChineseSimplified);
  EXPECT_EQ(o->size, std::make_pair(1000, 1000));
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->today, "2026-01-31");
  EXPECT_EQ(o->platform, Platforms::ANDROID);
  EXPECT_EQ(o->script, "-");

  const char* bad[] = {"badminton", "--today", "2026-02-30"};
  EXPECT_FALSE(ParseAppOptions(3, const_cast<char**>(bad), code));
  EXPECT_NE(code, 0);
}
}  // namespace
