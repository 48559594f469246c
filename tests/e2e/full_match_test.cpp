// A player's first battles, in two runs of the real game on one data folder, the bot playing the
// player's side: name a role, press Battle, watch the VS preview, play a whole match; the outcome
// panel's payout is what the profile file holds. Then a new process loads that profile, plays a
// match, presses Next and finishes a second one, and the file holds both payouts.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

// The reply to the nth command reading or named `key`, which must have succeeded.
const json& reply(const e2e::DriverRun& run, const std::string& key, std::size_t nth = 0) {
  const json& r = e2e::replyTo(run, key, nth);
  EXPECT_EQ(r.value("ok", false), true) << key << ": " << r.dump();
  return r;
}

struct Purse {
  int gold = -1, xp = -1, trophy = -1;
  bool operator==(const Purse&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Purse& p) {
  return o << p.gold << " gold, " << p.xp << " xp, " << p.trophy << " trophies";
}

Purse fromState(const json& state) {
  const json& p = state["profile"];
  if (!p.is_object()) return {};
  return {p.value("gold", -1), p.value("xp", -1), p.value("Trophy", -1)};
}

// The player's gold, experience and trophies as saved in the profile file.
Purse fromFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string xml = ss.str();
  std::smatch player;
  if (!std::regex_search(xml, player, std::regex("<Player [^>]*>"))) return {};
  const std::string tag = player.str();
  auto attr = [&](const char* name) {
    std::smatch m;
    return std::regex_search(tag, m, std::regex(std::string(" ") + name + "=\"(-?[0-9]+)\"")) ? std::stoi(m[1].str())
                                                                                              : -1;
  };
  return {attr("gold"), attr("xp"), attr("Trophy")};
}

// The outcome panel's payout.
Purse payout(const json& dump) {
  auto number = [&](const char* tail) {
    const std::string t = e2e::textAt(dump, tail);
    return t.empty() || t.find_first_not_of("0123456789") != std::string::npos ? -1 : std::stoi(t);
  };
  return {number("RewardMenuBack/Gold/Text"), number("RewardMenuBack/XP/Text"), number("RewardMenuBack/Cup/Text")};
}

Purse plus(Purse a, const Purse& b) { return {a.gold + b.gold, a.xp + b.xp, a.trophy + b.trophy}; }

// A finished match as the driver reports it: two games to the winner, at most one to the loser.
void expectFinished(const json& state) {
  const json& g = state["game"];
  ASSERT_TRUE(g.is_object()) << state.dump();
  EXPECT_TRUE(g.value("gamefinash", false));
  const int p = g.value("playerbigscore", -1), c = g.value("combigscore", -1);
  EXPECT_TRUE((p == 2 && c >= 0 && c <= 1) || (c == 2 && p >= 0 && p <= 1)) << g.dump();
}

TEST(FullMatch, BattleFromTheMenuPaysIntoTheProfileFileAndNextPlaysAnother) {
  e2e::TempDataDir dir;
  e2e::DriverOptions options = e2e::optionsFor(dir);
  options.timeout = std::chrono::seconds(600);
  const std::filesystem::path profileFile = dir.path() / "RoleInfo.xml";

  const std::string first =
      "until scene=StartMenu 10\n"
      "frames 30\n"
      "click NameInput\n"
      "type Tester\n"
      "click CreateRole/Panel/Confirm\n"
      "frames 60\n"
      "click PlayVieo/Cancel\n"  // a new player is offered the tutorial first
      "frames 20\n"
      "# menu\n"
      "state\n"
      "click StartMenu/BattleGameBtn\n"
      "frames 30\n"
      "dump VsMenu\n"
      "until scene=BattleScene 20\n"
      "# match\n"
      "state\n"
      "autoplay on\n"
      "until game.gamefinash=true 900\n"
      "wait 3\n"  // the panel opens after the roles' reaction
      "dump RewardMenu\n"
      "# after the match\n"
      "state\n"
      "quit\n";
  const e2e::DriverRun run = e2e::runDriver(first, options);
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);

  const json& menu = reply(run, "menu")["state"];
  const Purse start = fromState(menu);
  EXPECT_EQ(start, (Purse{150, 100, 0})) << "a new role";
  EXPECT_EQ(reply(run, "click StartMenu/BattleGameBtn").value("hit", ""),
            "Canvas/BackImage/MainMenu/StartMenu/BattleGameBtn");

  // The VS preview names both sides; the match is against that opponent, in the player's band.
  const json& vs = reply(run, "dump VsMenu");
  EXPECT_EQ(e2e::textAt(vs, "PlayerVsInfo/Name"), "Tester") << vs.dump();
  const json& match = reply(run, "match")["state"];
  ASSERT_EQ(match.value("scene", ""), "BattleScene") << match.dump();
  const json& game = match["game"];
  ASSERT_TRUE(game.is_object()) << match.dump();
  EXPECT_EQ(game.value("mode", ""), "Battle");
  EXPECT_EQ(e2e::textAt(vs, "EnemyVsInfo/Name"), game["enemy"].value("name", "?")) << vs.dump();
  EXPECT_EQ(e2e::textAt(vs, "EnemyVsInfo/Trophy"), std::to_string(game["enemy"].value("Trophy", -1)));
  EXPECT_LT(game["enemy"].value("Trophy", 9999), 250) << "a Rank1 player meets a Rank1 opponent";
  // The game object as the driver documents it.
  for (const char* key :
       {"playerscore", "comscore", "playerbigscore", "combigscore", "gamestop", "gamefinash", "replaychance"})
    EXPECT_TRUE(game.contains(key)) << key;
  for (const char* key : {"z", "endurance", "skill", "skillprogress"}) EXPECT_TRUE(game["player"].contains(key)) << key;
  for (const char* key : {"name", "Trophy", "z", "endurance", "state", "skill", "skillmodel", "skillprogress"})
    EXPECT_TRUE(game["enemy"].contains(key)) << key;
  EXPECT_TRUE(game["balls"].is_array());

  // The whole match, then its payout: shown on the panel, held by the profile, saved to the file.
  reply(run, "until game.gamefinash=true 900");
  const json& after = reply(run, "after the match")["state"];
  expectFinished(after);
  const Purse paid = payout(reply(run, "dump RewardMenu"));
  EXPECT_GT(paid.gold, 0) << reply(run, "dump RewardMenu").dump();
  EXPECT_GE(paid.xp, 0);
  EXPECT_GE(paid.trophy, 0);
  const Purse afterOne = plus(start, paid);
  EXPECT_EQ(fromState(after), afterOne);
  EXPECT_EQ(fromFile(profileFile), afterOne) << "the profile file";
  EXPECT_EQ(run.exitStatus(), 0) << e2e::describe(run);

  // A new process: the saved profile comes back; Battle, a match, Next, a second match.
  const std::string second =
      "until scene=StartMenu 10\n"
      "frames 30\n"
      "# loaded\n"
      "state\n"
      "click DailyRewardBack/CloseBtn\n"  // the login calendar of a new day
      "frames 20\n"
      "click StartMenu/BattleGameBtn\n"
      "until scene=BattleScene 20\n"
      "autoplay on\n"
      "until game.gamefinash=true 900\n"
      "wait 3\n"
      "# first panel\n"
      "dump RewardMenu\n"
      "# after one\n"
      "state\n"
      "click RewardMenuBack/NextMatch\n"
      "frames 5\n"
      "# next\n"
      "state\n"
      "until game.gamefinash=true 900\n"
      "wait 3\n"
      "# second panel\n"
      "dump RewardMenu\n"
      "# after two\n"
      "state\n"
      "quit\n";
  const e2e::DriverRun again = e2e::runDriver(second, options);
  ASSERT_EQ(again.replies.size(), again.commands.size()) << e2e::describe(again);
  EXPECT_EQ(fromState(reply(again, "loaded")["state"]), afterOne) << "loaded from the file";
  const json& one = reply(again, "after one")["state"];
  expectFinished(one);
  const Purse afterTwo = plus(afterOne, payout(reply(again, "first panel")));
  EXPECT_EQ(fromState(one), afterTwo);

  // Next: a fresh match in the same scene.
  const json& fresh = reply(again, "next")["state"];
  EXPECT_EQ(fresh.value("scene", ""), "BattleScene");
  EXPECT_FALSE(fresh["game"].value("gamefinash", true)) << fresh.dump();
  EXPECT_EQ(fresh["game"].value("playerbigscore", -1) + fresh["game"].value("combigscore", -1), 0);

  const json& two = reply(again, "after two")["state"];
  expectFinished(two);
  const Purse afterThree = plus(afterTwo, payout(reply(again, "second panel")));
  EXPECT_EQ(fromState(two), afterThree);
  EXPECT_EQ(fromFile(profileFile), afterThree) << "the profile file holds every payout";
  EXPECT_EQ(again.exitStatus(), 0) << e2e::describe(again);
}

}  // namespace
