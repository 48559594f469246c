// A championship played from the menu as a player would, one match per run of the game: each run
// opens the tournament from the start screen, plays the player's next match and comes back to the
// tournament screen, then quits. So every group round and every knockout stage is reached again
// from the files alone, and the screens' texts and the saved files are checked at each step.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

#include "e2e/driver_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kNewRole =
    "until scene=StartMenu 10\n"
    "frames 5\n"
    "click NameInput\n"
    "type Ann\n"
    "click CreateRole/Panel/Confirm\n"
    "frames 30\n"
    "click PlayVieo/Cancel\n"  // a new player is offered the tutorial first
    "frames 20\n"
    "quit\n";

const std::string kDraw =
    "until scene=StartMenu 10\n"
    "frames 25\n"
    "click DailyRewardBack/CloseBtn\n"  // the login calendar of a day not yet claimed
    "frames 20\n"
    "dump StartMenu/ChampionshipsGameBtn\n"
    "click StartMenu/ChampionshipsGameBtn\n"
    "frames 40\n"
    "dump GameDifficultySelect\n"
    "click GameDifficultySelect/Back/StartBtn\n"
    "frames 40\n"
    "# drawn\n"
    "state\n"
    "dump MainMenu/Group\n"
    "quit\n";

// How the player's side ends a match: the bot plays it, or the player gives it up at once.
std::string matchScript(bool giveUp) {
  std::string s =
      "until scene=StartMenu 10\n"
      "frames 25\n"
      "click DailyRewardBack/CloseBtn\n"
      "frames 20\n"
      "dump StartMenu/ChampionshipsGameBtn\n"
      "click StartMenu/ChampionshipsGameBtn\n"
      "frames 30\n"
      "# before\n"
      "state\n"
      "dump MainMenu/Group\n"
      "click Group/Continue\n"
      "frames 40\n"
      "dump VsMenu\n"
      "until scene=BattleScene 15\n";
  s += giveUp ? "frames 400\nkey Escape\nframes 30\nclick PauseUIBack/Exit\n"
              : "autoplay on\nuntil game.gamefinash=true 900\n";
  s += "# result\n"
       "state\n"
       "frames 150\n"
       "click RewardMenuBack/OK\n"
       "until scene=StartMenu 10\n"
       "frames 60\n"
       "# after\n"
       "state\n"
       "dump MainMenu/Group\n"
       "quit\n";
  return s;
}

e2e::DriverRun play(const e2e::TempDataDir& dir, const std::string& script, const std::string& lang,
                    unsigned long long seed) {
  auto o = e2e::optionsFor(dir);
  o.seed = seed;
  o.extraArgs = {"--lang", lang};
  o.timeout = std::chrono::seconds(120);
  return e2e::runDriver(script, o);
}

bool allOk(const e2e::DriverRun& run) {
  if (run.replies.size() != run.commands.size()) return false;
  for (const json& r : run.replies)
    if (!r.value("ok", false)) return false;
  return true;
}

std::string attr(const std::string& xml, const std::string& element, const std::string& name) {
  std::smatch tag, value;
  if (!std::regex_search(xml, tag, std::regex("<" + element + " [^>]*>"))) return "<none>";
  const std::string t = tag.str();
  return std::regex_search(t, value, std::regex(" " + name + "=\"([^\"]*)\"")) ? value[1].str() : "<none>";
}

// A strong role: every attribute at its cap, so the bot wins its matches against novices.
void train(const fs::path& data) {
  const fs::path file = data / "RoleInfo.xml";
  std::string xml = e2e::fileText(file);
  for (const auto& [name, value] :
       {std::pair{"maxendurance", "160"}, {"endurance", "160"}, {"technic", "125"}, {"agility", "120"}})
    xml = std::regex_replace(xml, std::regex(std::string(" ") + name + "=\"[0-9]+\""),
                             std::string(" ") + name + "=\"" + value + "\"", std::regex_constants::format_first_only);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << xml;
}

std::string stageTitle(const json& c) {
  const std::string stage = c["schedule"];
  if (stage == "GroupMatch") return "小组赛 第" + std::to_string(c["groupround"].get<int>()) + "轮";
  if (stage == "SixTeen") return "1/8淘汰赛";
  if (stage == "Eight") return "1/4淘汰赛";
  if (stage == "Four") return "半决赛";
  return "决赛";
}

// `to` becomes a copy of `from` (files only, as the data folder holds).
void copyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from))
    if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename());
}

struct Outcome {
  std::string result;  // the result dialog's text
  int matches = 0;
  std::vector<std::string> stages;  // the stage after each match
};

// Draws a Novice tournament and plays it to its end, one run of the game per match: the bot
// winning every match, or the player giving each one up.
Outcome playTournament(const e2e::TempDataDir& dir, const std::function<bool(int match)>& giveUpAt,
                       const std::string& lang, unsigned long long seed) {
  const bool english = lang == "en";
  Outcome out;
  const e2e::DriverRun draw = play(dir, kDraw, lang, seed);
  EXPECT_TRUE(allOk(draw)) << e2e::describe(draw);
  EXPECT_EQ(e2e::textAt(e2e::replyTo(draw, "dump StartMenu/ChampionshipsGameBtn"), "ING/Text"), "<none>")
      << "no marker before a tournament runs";
  const json& dialog = e2e::replyTo(draw, "dump GameDifficultySelect");
  EXPECT_EQ(e2e::textAt(dialog, "Back/Title"), english ? "Select Difficulty" : "难度选择");
  EXPECT_EQ(e2e::textAt(dialog, "DifficultyBack/DifficultyText"), english ? "Novice" : "新手");
  const json drawn = e2e::replyTo(draw, "drawn")["state"]["championship"];
  EXPECT_EQ(drawn.value("schedule", ""), "GroupMatch");
  EXPECT_EQ(drawn.value("groupround", 0), 1);
  EXPECT_EQ(drawn.value("levelrank", ""), "Rank1");
  EXPECT_EQ(drawn.value("position", 0), 1) << "the player is drawn at the top of a group";
  const json& screen = e2e::replyTo(draw, "dump MainMenu/Group");
  EXPECT_EQ(e2e::textAt(screen, "Group/Continue/Text"), english ? "Start" : "开始");
  EXPECT_EQ(e2e::textAt(screen, "Group/TitleBar/Title"), "小组赛 第1轮");
  const std::string file = e2e::fileText(dir.path() / "ChampionShips.xml");
  EXPECT_EQ(attr(file, "ChampionShip", "groupround"), "1");
  EXPECT_EQ(attr(e2e::fileText(dir.path() / "RoleInfo.xml"), "Player", "championShipsClassisnull"), "false");

  const fs::path kept = dir.path().parent_path() / "before-match";
  unsigned long long next = seed + 100;
  for (int m = 0; m < 8; ++m) {
    // To win, the bot must win each match; a seed whose match it loses is put back, as if the
    // match had never been played, and the next seed is tried.
    copyFolder(dir.path(), kept);
    const bool giveUp = giveUpAt(m);
    e2e::DriverRun run;
    for (int attempt = 0; attempt < 8; ++attempt) {
      run = play(dir, matchScript(giveUp), lang, next++);
      if (giveUp || !allOk(run)) break;
      if (e2e::replyTo(run, "result")["state"]["game"].value("playerbigscore", 0) == 2) break;
      copyFolder(kept, dir.path());
    }
    EXPECT_TRUE(allOk(run)) << e2e::describe(run);
    if (!allOk(run)) break;
    ++out.matches;
    EXPECT_NE(e2e::textAt(e2e::replyTo(run, "dump StartMenu/ChampionshipsGameBtn"), "ING/Text"), "<none>")
        << "the marker shows a tournament in progress";
    const json before = e2e::replyTo(run, "before")["state"]["championship"];
    const json& beforeScreen = e2e::replyTo(run, "dump MainMenu/Group");
    EXPECT_EQ(e2e::textAt(beforeScreen, "Group/TitleBar/Title"), stageTitle(before));
    if (m > 0) {
      EXPECT_EQ(e2e::textAt(beforeScreen, "Group/Continue/Text"), english ? "Continue" : "继续");
    }
    // The VS preview names the opponent the tournament holds.
    EXPECT_NE(e2e::replyTo(run, "dump VsMenu").dump().find(before["opponent"].get<std::string>()), std::string::npos);

    const json after = e2e::replyTo(run, "after")["state"];
    const json& afterScreen = e2e::replyTo(run, "dump MainMenu/Group", 1);
    const std::string saved = e2e::fileText(dir.path() / "ChampionShips.xml");
    if (after["championship"].is_null()) {
      // The tournament ended with this match: the screen showed the result and let it go.
      out.result = e2e::textAt(afterScreen, "ChampionShipResultBack/Text");
      EXPECT_TRUE(after["profile"]["championShipsClassisnull"].get<bool>());
      EXPECT_EQ(attr(e2e::fileText(dir.path() / "RoleInfo.xml"), "Player", "championShipsClassisnull"), "true");
      EXPECT_NE(attr(saved, "ChampionShip", "ChampionShipsState"), "Ing") << "the last round was saved";
      out.stages.push_back(attr(saved, "ChampionShip", "ChampionShipsSchedule"));
      const json last{{"schedule", out.stages.back()},
                      {"groupround", std::stoi(attr(saved, "ChampionShip", "groupround"))}};
      EXPECT_EQ(e2e::textAt(afterScreen, "Group/TitleBar/Title"), stageTitle(last)) << "the stage it ended in";
      break;
    }
    const json& c = after["championship"];
    out.stages.push_back(c["schedule"]);
    EXPECT_EQ(attr(saved, "ChampionShip", "ChampionShipsSchedule"), c["schedule"].get<std::string>());
    EXPECT_EQ(attr(saved, "ChampionShip", "groupround"), std::to_string(c["groupround"].get<int>()));
    EXPECT_EQ(e2e::textAt(afterScreen, "Group/TitleBar/Title"), stageTitle(c)) << "back on the tournament screen";
  }
  return out;
}

TEST(ChampionshipFromMenu, AStrongPlayerWinsItOneRunOfTheGameAMatch) {
  e2e::TempDataDir dir;
  ASSERT_TRUE(allOk(play(dir, kNewRole, "en", 1)));
  train(dir.path());
  const Outcome o = playTournament(
      dir, [](int) { return false; }, "en", 11);
  EXPECT_EQ(o.result, "You Win!");
  EXPECT_EQ(o.matches, 7) << "three group rounds and four knockout rounds";
  EXPECT_EQ(o.stages,
            (std::vector<std::string>{"GroupMatch", "GroupMatch", "SixTeen", "Eight", "Four", "Final", "Final"}));
  // The championship task moved on once.
  std::smatch task;
  const std::string profile = e2e::fileText(dir.path() / "RoleInfo.xml");
  ASSERT_TRUE(std::regex_search(profile, task, std::regex("<Task [^>]*tasktype=\"WinChampionShip\"[^>]*>")));
  EXPECT_NE(task.str().find("count=\"1\""), std::string::npos) << task.str();

  // The tournament is over: the button leads to a new draw again.
  const e2e::DriverRun next = play(dir,
                                   "until scene=StartMenu 10\nframes 25\nclick DailyRewardBack/CloseBtn\nframes 20\n"
                                   "click StartMenu/ChampionshipsGameBtn\n"
                                   "frames 40\nstate\ndump GameDifficultySelect\nquit\n",
                                   "en", 5);
  ASSERT_TRUE(allOk(next)) << e2e::describe(next);
  EXPECT_TRUE(e2e::replyTo(next, "state")["state"]["championship"].is_null());
  EXPECT_EQ(e2e::textAt(e2e::replyTo(next, "dump GameDifficultySelect"), "Back/Title"), "Select Difficulty");
}

TEST(ChampionshipFromMenu, GivingUpEveryGroupMatchEndsItAfterRoundThree) {
  e2e::TempDataDir dir;
  ASSERT_TRUE(allOk(play(dir, kNewRole, "zh", 2)));
  const Outcome o = playTournament(
      dir, [](int) { return true; }, "zh", 21);
  EXPECT_EQ(o.result, "你被淘汰了!");
  EXPECT_EQ(o.matches, 3);
  EXPECT_EQ(o.stages, (std::vector<std::string>{"GroupMatch", "GroupMatch", "GroupMatch"}))
      << "out of the group stage: the stage stays GroupMatch";
  EXPECT_EQ(attr(e2e::fileText(dir.path() / "ChampionShips.xml"), "ChampionShip", "ChampionShipsState"), "Lose");
}

// Through the group stage, then the round of sixteen given up: out during the advance, with the
// quarter-finals still drawn and shown.
TEST(ChampionshipFromMenu, ALostRoundOfSixteenEndsItWithTheQuarterFinalsShown) {
  e2e::TempDataDir dir;
  ASSERT_TRUE(allOk(play(dir, kNewRole, "en", 3)));
  train(dir.path());
  const Outcome o = playTournament(
      dir, [](int m) { return m >= 3; }, "en", 31);
  EXPECT_EQ(o.result, "You Lose!");
  EXPECT_EQ(o.stages, (std::vector<std::string>{"GroupMatch", "GroupMatch", "SixTeen", "Eight"}));
  const std::string saved = e2e::fileText(dir.path() / "ChampionShips.xml");
  EXPECT_EQ(attr(saved, "ChampionShip", "ChampionShipsState"), "Lose");
  // The quarter-finals were drawn and saved, the semi-finals were not reached.
  auto firstGuidAfter = [&](const std::string& list) {
    std::smatch m;
    const std::string rest = saved.substr(std::min(saved.find("<" + list + ">"), saved.size()));
    return std::regex_search(rest, m, std::regex("guid=\"([^\"]*)\"")) ? m[1].str() : "<none>";
  };
  EXPECT_NE(firstGuidAfter("EighttoFour"), std::string(32, '0'));
  EXPECT_EQ(firstGuidAfter("FourToTwo"), std::string(32, '0'));
}

}  // namespace
