/*
 * Checks the analytics reports at three points: the JSON text an EventParams turns into, the lines
 * that reach the log file, and the page, button and type chosen for a game mode and result. The
 * JSON and row checks are tables that need no engine. The log checks share one file path through
 * their fixture and build a BridgeFixture around the reports. The log setting is static on
 * Nativebridge, so it outlives each of those fixtures and has to be switched off explicitly.
 */
#include "platform/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/bridge_fixture.h"

namespace {

using ::testing::ElementsAre;

struct JsonCase {
  const char* name;
  EventParams in;
  std::string json;
};

class NativebridgeJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(NativebridgeJson, CompactMembersInFieldOrder) { EXPECT_EQ(GetParam().in.ToJson(), GetParam().json); }

// The control-character row gives its strings a length because a plain literal ends at the first
// NUL: std::string("\0", 1) holds one byte, std::string("\0") none. A lone 0xFF comes out as EF BF
// BD, which is U+FFFD in UTF-8. The closing lambda turns each row's name into the test's suffix,
// so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Nativebridge, NativebridgeJson,
    ::testing::Values(
        JsonCase{"ShopOpened", {"page", "shop", "0"}, R"({"page":"page","btn_name":"shop","btn_type":"0"})"},
        JsonCase{"Empty", {}, R"({"page":"","btn_name":"","btn_type":""})"},
        JsonCase{"QuotesAndBackslashes", {"a\"b", "c\\d", "/"}, R"({"page":"a\"b","btn_name":"c\\d","btn_type":"/"})"},
        JsonCase{"ControlCharacters",
                 {"l1\nl2\tx", std::string("\x01\x1f", 2), std::string("\0", 1)},
                 R"({"page":"l1\nl2\tx","btn_name":"\u0001\u001f","btn_type":"\u0000"})"},
        JsonCase{
            "NonAsciiStaysUtf8", {"菜单", "é😀", "0"}, "{\"page\":\"菜单\",\"btn_name\":\"é😀\",\"btn_type\":\"0\"}"},
        // Text that is not UTF-8 must not abort the report.
        JsonCase{"InvalidUtf8IsReplaced",
                 {"a\xff", "b", "0"},
                 "{\"page\":\"a\xEF\xBF\xBD\",\"btn_name\":\"b\",\"btn_type\":\"0\"}"}),
    [](const auto& p) { return std::string(p.param.name); });

std::vector<std::string> readLines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class NativebridgeAnalytics : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's file. Any
    // leftover is removed because the log appends, and old lines would upset the counts.
    path_ = std::filesystem::temp_directory_path() / ("bm_analytics_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path_);
  }
  void TearDown() override {
    // Switched off before the file goes; otherwise later tests would still report to this log.
    Nativebridge::SetAnalyticsLog("");
    std::filesystem::remove(path_);
  }
  std::filesystem::path path_;
};

TEST_F(NativebridgeAnalytics, LogGetsOneFlushedLinePerReportOnEveryPlatform) {
  {
    // The earlier line shows that opening the log appends rather than truncates. The inner scope
    // closes the stream, so the line is written out before the log opens.
    std::ofstream earlier(path_);
    earlier << "{\"kept\":true}\n";
  }
  ASSERT_TRUE(Nativebridge::SetAnalyticsLog(path_.string()));
  // The log is set once, ahead of the loop, and has to carry across three engines built and torn
  // down in turn.
  for (Platforms p : {Platforms::EDITOR, Platforms::IOS, Platforms::ANDROID}) {
    BridgeFixture f(p);
    Nativebridge::Instance()->Init();
    Analytics::Report(AnalyticsEvents::StartBattle);
  }
  {
    BridgeFixture f;
    Analytics::Button("video", "say \"hi\"", "2");
    // The dereference needs a mode that has a pause row; for the tutorial the result is empty.
    Analytics::Report(*Analytics::PauseOpened(GameModel::ChampionShips));
  }
  // Read while the log is still open: each line must already be on disk.
  EXPECT_THAT(readLines(path_),
              ElementsAre(R"({"kept":true})", R"({"event":"Button","page":"menu","btn_name":"gaming","btn_type":"2"})",
                          R"({"event":"Button","page":"menu","btn_name":"gaming","btn_type":"2"})",
                          R"({"event":"Button","page":"menu","btn_name":"gaming","btn_type":"2"})",
                          R"({"event":"Button","page":"video","btn_name":"say \"hi\"","btn_type":"2"})",
                          R"({"event":"Button","page":"tournament","btn_name":"tournament_suspend","btn_type":"0"})"));

  ASSERT_TRUE(Nativebridge::SetAnalyticsLog(""));
  {
    BridgeFixture f;
    Analytics::Report(AnalyticsEvents::ShopOpened);
  }
  // Six is the kept line, three platform reports and the two from the second block.
  EXPECT_EQ(readLines(path_).size(), 6u);  // switched off: nothing more
}

TEST_F(NativebridgeAnalytics, UnopenableLogIsReportedAndLeavesReportingWorking) {
  BridgeFixture f;
  // SetUp removed path_, so the directories below it do not exist and the open fails whatever the
  // file permissions are.
  EXPECT_FALSE(Nativebridge::SetAnalyticsLog((path_ / "no" / "such" / "dir.jsonl").string()));
  EXPECT_FALSE(f.problems.empty());
  Analytics::Report(AnalyticsEvents::ShopOpened);
  EXPECT_EQ(f.info.back(), "-------nativebridge--------->>ReportAnalytics");
}

struct RowCase {
  const char* name;
  EventParams got;
  EventParams want;
};

class NativebridgeCatalogue : public ::testing::TestWithParam<RowCase> {};

TEST_P(NativebridgeCatalogue, DerivedRows) { EXPECT_EQ(GetParam().got, GetParam().want); }

// For outcomes the first argument picks the tournament rows with their to_ prefix and the second
// says whether the match was won: (true, false) gives to_fail, (false, true) gives win. Opening a
// pause reports the mode's own page, such as training, while continuing or leaving reports the
// pause page, such as tr_suspend.
INSTANTIATE_TEST_SUITE_P(
    Nativebridge, NativebridgeCatalogue,
    ::testing::Values(
        RowCase{"ChampionshipGiveUpOk", Analytics::OutcomeHome(true, false), {"to_fail", "to_fail_home", "0"}},
        RowCase{"ChampionshipWinNext", Analytics::OutcomeNext(true, true), {"to_win", "to_win_next", "0"}},
        RowCase{"BattleWinOk", Analytics::OutcomeHome(false, true), {"win", "win_home", "0"}},
        RowCase{"BattleLossNext", Analytics::OutcomeNext(false, false), {"fail", "fail_restart", "0"}},
        RowCase{"PracticePause", *Analytics::PauseOpened(GameModel::Practice), {"training", "training_suspend", "0"}},
        RowCase{"PracticeContinue",
                *Analytics::PauseContinue(GameModel::Practice),
                {"tr_suspend", "tr_suspend_continue", "0"}},
        RowCase{"BattleExit", *Analytics::PauseExit(GameModel::Battle), {"suspend", "suspend_home", "0"}},
        RowCase{"ChampionshipContinue",
                *Analytics::PauseContinue(GameModel::ChampionShips),
                {"to_suspend", "to_suspend_continue", "0"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NativebridgeCatalogueTutorial, TutorialPauseReportsNothing) {
  EXPECT_FALSE(Analytics::PauseOpened(GameModel::Toturial));
  EXPECT_FALSE(Analytics::PauseContinue(GameModel::Toturial));
  EXPECT_FALSE(Analytics::PauseExit(GameModel::Toturial));
}

}  // namespace
