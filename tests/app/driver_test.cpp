/*
 * Checks the app's text inputs: the driver's state comparisons, its frame and second arguments,
 * how it splits a command line, and the parsing of start-up options. The driver tests walk tables
 * of inputs beside expected results and name the input on failure, so a failing row can be found.
 * The one GameApp made here is never initialised; it only gives the driver an app to refer to.
 */
#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/game_app.h"
#include "app/options.h"

namespace {
using Json = Driver::Json;

TEST(DriverState, DottedPathsCompareByType) {
  const Json state = Json::parse(R"({"scene":"StartMenu","timescale":1.2,"profile":null,
      "game":{"gamefinash":true,"playerscore":3,"enemy":{"state":"Wait"}}})");
  // `error` stands apart from `match` because there are two kinds of false: a known key with
  // another value is a plain mismatch, while a key the state does not have also leaves a message.
  // Numbers compare by value, so 3.0 matches 3.
  struct Case {
    const char* expr;
    bool match;
    bool error;
  } cases[] = {
      {"scene=StartMenu", true, false},
      {"scene=BattleScene", false, false},
      {"game.gamefinash=true", true, false},
      {"game.gamefinash=false", false, false},
      {"game.playerscore=3", true, false},
      {"game.playerscore=3.0", true, false},
      {"timescale=1.2", true, false},
      {"game.enemy.state=Wait", true, false},
      {"profile.name=x", false, false},  // a section that does not apply yet just does not match
      {"nosuch=1", false, true},
      {"game.nosuch=1", false, true},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, or a message left by one would count against the next.
    std::string error;
    EXPECT_EQ(Driver::StateMatches(state, c.expr, &error), c.match) << c.expr;
    EXPECT_EQ(!error.empty(), c.error) << c.expr << ": " << error;
  }
}

TEST(DriverArgs, CountsAndSecondsAreBoundedToADay) {
  struct Case {
    const char* text;
    long long frames;  // -1: refused
  } counts[] =
      {
          {"0", 0},        {"-0", 0},    {"60", 60}, {"5184000", Driver::kMaxFrames},
          {"5184001", -1}, {"-1", -1},   {"+5", -1}, {"1.0", -1},
          {"1e3", -1},     {"0x10", -1}, {"", -1},   {"9223372036854775808", -1},
      },
    seconds[] = {
        {"0", 0},         {"-0", 0},    {"0.1", 6},     {"0.05", 3},   {"0.01", 1},
        {"2.", 120},      {".5", 30},   {"1e3", 60000}, {"1E+1", 600}, {"86400", Driver::kMaxFrames},
        {"86400.01", -1}, {"1e30", -1}, {"1e400", -1},  {"-1", -1},    {"-1e-3", -1},
        {"nan", -1},      {"inf", -1},  {"0x1p3", -1},  {"+1", -1},    {"1e", -1},
        {"1 2", -1},      {"", -1},
    };
  for (const Case& c : counts) {
    SCOPED_TRACE(c.text);
    if (c.frames < 0)
      EXPECT_THROW(Driver::FrameCount(c.text, "frames"), DriverError);
    else
      EXPECT_EQ(Driver::FrameCount(c.text, "frames"), c.frames);
  }
  for (const Case& c : seconds) {
    SCOPED_TRACE(c.text);
    if (c.frames < 0)
      EXPECT_THROW(Driver::SecondsAsFrames(c.text, "wait"), DriverError);
    else
      EXPECT_EQ(Driver::SecondsAsFrames(c.text, "wait"), c.frames);
  }
  // The caller's label has to appear in the message, so that it tells which argument was refused.
  try {
    Driver::SecondsAsFrames("1e30", "until's timeout");
    ADD_FAILURE() << "1e30 s accepted";
  } catch (const DriverError& e) {
    EXPECT_NE(std::string(e.what()).find("until's timeout"), std::string::npos) << e.what();
  }
}

TEST(DriverArgs, ExactCommandsGetTheRestOfTheLineTrimmedOnesNoBlanks) {
  GameApp app{AppOptions{}};  // never started: the commands below do not touch it
  Driver driver(app);
  std::string exact, trimmed;
  driver.addCommand(
      "exact",
      [&](const std::string& a) {
        exact = a;
        return Json::object();
      },
      Driver::Args::Exact);
  driver.addCommand("trimmed", [&](const std::string& a) {
    trimmed = a;
    return Json::object();
  });
  struct Case {
    const char* line;
    const char* args;  // what either command receives
  };
  // One blank after the command name is the separator and the rest is kept, so two spaces after
  // `exact` leave one in the argument. Blanks before the name are skipped, and a closing \r\n is
  // dropped.
  const Case exactCases[] = {
      {"exact  two  spaces ", " two  spaces "},
      {"exact # not a comment", "# not a comment"},
      {"exact a\r", "a"},
      {"exact  a \r\n", " a "},
      {"exact\tafter a tab", "after a tab"},
      {"  exact x\t", "x\t"},
      {"exact", ""},
      {"exact ", ""},
      {"exact a\r\r", "a\r"},  // only the line end's CR is dropped
  };
  for (const Case& c : exactCases) {
    // The marker tells a handler that was not called from one that received an empty string.
    exact = "unset";
    const Json reply = driver.execute(c.line);
    EXPECT_EQ(reply.value("ok", false), true) << c.line;
    EXPECT_EQ(exact, c.args) << c.line;
  }
  const Case trimmedCases[] = {{"trimmed  a b \t\r", "a b"}, {"\ttrimmed\tx", "x"}, {"trimmed", ""}};
  for (const Case& c : trimmedCases) {
    trimmed = "unset";
    driver.execute(c.line);
    EXPECT_EQ(trimmed, c.args) << c.line;
  }
  exact = trimmed = "unset";
  for (const char* blank : {"", "   ", "\r", "# exact x", "  # trimmed y"})
    EXPECT_TRUE(driver.execute(blank).is_null()) << blank;
  EXPECT_EQ(exact + trimmed, "unsetunset") << "a comment ran a command";
  EXPECT_FALSE(driver.anyFailed());
}

TEST(AppOptions, DatesAndSizesAreStrict) {
  EXPECT_TRUE(IsValidDate("2026-12-22"));
  // 2024 is a leap year and 2023 is not, so the day is checked against the calendar and not only
  // for its shape.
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
  const char* argv[] = {"badminton", "--headless", "--lang",     "zh",         "--size",  "1000x1000", "--seed",
                        "7",         "--today",    "2026-01-31", "--platform", "android", "--script",  "-"};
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

  // 30 February is well formed but does not exist; parsing then yields no options and a code other
  // than 0.
  const char* bad[] = {"badminton", "--today", "2026-02-30"};
  EXPECT_FALSE(ParseAppOptions(3, const_cast<char**>(bad), code));
  EXPECT_NE(code, 0);
}
}  // namespace
