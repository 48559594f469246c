/*
 * Works out what a finished match pays and what the outcome panel shows and reports. Payout
 * handles a give-up with a constant; otherwise RowFor picks a table row by mode, result and either
 * opponent trophies or stage and rank, and each column of that row is drawn. The text and title
 * functions only format values, and the event functions build lists for the caller to send. The
 * tables are constant, so a payout depends only on its input and the random generator.
 */
#include "match/rules/reward_rules.h"

#include "engine/base/random.h"
#include "platform/analytics.h"

namespace {

using D = RewardDraw;

// Fixes the column order as gold, XP, trophies, which the tables below rely on because their
// entries carry no names.
constexpr RewardRow Row(D g, D x, D t) { return {g, x, t}; }

// Win rows shared between the ordinary table and the championship group stage.
constexpr RewardRow kWinBand1 = Row(D::R(50, 80), D::R(5, 11), D::R(20, 25));
// Neighbouring bands overlap: gold here is 70 to 99 while the first band reaches 79, so a higher
// band does not guarantee a higher single payout.
constexpr RewardRow kWinBand2 = Row(D::R(70, 100), D::R(9, 20), D::R(23, 30));
constexpr RewardRow kWinBand3 = Row(D::R(90, 120), D::R(18, 25), D::R(28, 35));
constexpr RewardRow kWinBand4 = Row(D::R(110, 150), D::R(23, 30), D::R(32, 40));

const std::array<RewardRow, 4> kOrdinaryWin{kWinBand1, kWinBand2, kWinBand3, kWinBand4};
// The trophy column is fixed at 0, so an ordinary loss costs no trophies, while an ordinary
// give-up costs one.
const RewardRow kOrdinaryLose = Row(D::R(10, 15), D::R(1, 5), D::Fixed(0));

// [stage][levelrank]: GroupMatch, SixTeen, Eight, Four, Final by Rank1..Rank4.
const std::array<std::array<RewardRow, 4>, 5> kChampionWin{{
    {kWinBand1, kWinBand2, kWinBand3, kWinBand4},
    {Row(D::R(60, 90), D::R(5, 11), D::R(20, 25)), Row(D::R(80, 110), D::R(8, 18), D::R(20, 25)),
     Row(D::R(100, 130), D::R(18, 26), D::R(20, 25)), Row(D::R(120, 160), D::R(25, 29), D::R(36, 50))},
    {Row(D::R(80, 100), D::R(11, 15), D::R(25, 28)), Row(D::R(100, 120), D::R(15, 18), D::R(28, 35)),
     Row(D::R(120, 140), D::R(20, 25), D::R(40, 50)), Row(D::R(150, 180), D::R(25, 30), D::R(50, 60))},
    {Row(D::R(100, 120), D::R(15, 18), D::R(28, 35)), Row(D::R(120, 140), D::R(20, 25), D::R(40, 50)),
     Row(D::R(150, 180), D::R(25, 30), D::R(50, 60)), Row(D::R(180, 200), D::R(30, 35), D::R(60, 70))},
    {Row(D::R(130, 150), D::R(20, 25), D::R(40, 50)), Row(D::R(150, 180), D::R(25, 30), D::R(50, 60)),
     Row(D::R(180, 200), D::R(30, 35), D::R(60, 70)), Row(D::R(200, 220), D::R(35, 40), D::R(70, 80))},
}};

// Same [stage][levelrank] layout as the win table. The trophy columns are fixed, so a loss has a
// known trophy result: GroupMatch takes 2, 5, 6 or 10 by rank, and the Final still gives 1, 3, 5
// or 10.
const std::array<std::array<RewardRow, 4>, 5> kChampionLose{{
    {Row(D::R(10, 15), D::R(1, 5), D::Fixed(-2)), Row(D::R(10, 15), D::R(1, 5), D::Fixed(-5)),
     Row(D::R(10, 15), D::R(1, 5), D::Fixed(-6)), Row(D::R(10, 15), D::R(1, 5), D::Fixed(-10))},
    {Row(D::R(10, 15), D::R(1, 5), D::Fixed(-2)), Row(D::R(10, 15), D::R(1, 5), D::Fixed(0)),
     Row(D::R(10, 15), D::R(1, 5), D::Fixed(0)), Row(D::R(10, 15), D::R(1, 5), D::Fixed(0))},
    {Row(D::R(15, 20), D::R(3, 8), D::Fixed(0)), Row(D::R(20, 25), D::R(6, 8), D::Fixed(0)),
     Row(D::R(25, 30), D::R(6, 10), D::Fixed(0)), Row(D::R(30, 35), D::R(10, 15), D::Fixed(0))},
    {Row(D::R(20, 25), D::R(6, 8), D::Fixed(0)), Row(D::R(25, 30), D::R(6, 10), D::Fixed(0)),
     Row(D::R(30, 35), D::R(10, 15), D::Fixed(0)), Row(D::R(35, 40), D::R(15, 20), D::Fixed(0))},
    {Row(D::R(25, 30), D::R(6, 10), D::Fixed(1)), Row(D::R(30, 35), D::R(10, 15), D::Fixed(3)),
     Row(D::R(35, 40), D::R(15, 20), D::Fixed(5)), Row(D::R(40, 45), D::R(20, 25), D::Fixed(10))},
}};

// Returns an index into kOrdinaryWin, so its results must stay within 0 to 3. Each limit belongs
// to the band above it: 249 gives 0 and 250 gives 1. A negative count falls into band 0.
size_t OrdinaryBand(int trophy) {
  if (trophy < 250) return 0;
  if (trophy < 1000) return 1;
  if (trophy < 3000) return 2;
  return 3;
}

}  // namespace

// The upper bound is excluded, so R(50, 80) pays 50 to 79. A fixed column must leave the generator
// alone, because an extra draw would shift the values that follow it.
int RewardDraw::Draw(eng::Random& random) const { return fixed ? lo : random.range(lo, hi); }

const std::array<RewardRow, 4>& RewardRules::OrdinaryWinTable() { return kOrdinaryWin; }
const RewardRow& RewardRules::OrdinaryLoseRow() { return kOrdinaryLose; }
const std::array<std::array<RewardRow, 4>, 5>& RewardRules::ChampionWinTable() { return kChampionWin; }
const std::array<std::array<RewardRow, 4>, 5>& RewardRules::ChampionLoseTable() { return kChampionLose; }

// Returns a reference into the constant tables, so it stays valid after the call. A Battle win
// against 1000 trophies gives the third band: gold 90 to 119, XP 18 to 24, trophies 28 to 34.
const RewardRow& RewardRules::RowFor(const PayoutInput& in) {
  const bool champion = in.mode == GameModel::ChampionShips;
  const bool win = in.result == GameOverModel::Win;
  // Each result other than Win counts as a loss here, which is why Payout deals with GiveUp before
  // it calls this.
  if (!champion) return win ? kOrdinaryWin[OrdinaryBand(in.opponentTrophy)] : kOrdinaryLose;
  // The enum values serve directly as indexes, so their order must match the rows and columns, and
  // callers must pass one of the five stages and four ranks.
  const auto stage = static_cast<size_t>(in.stage);
  const auto rank = static_cast<size_t>(in.levelrank);
  return win ? kChampionWin[stage][rank] : kChampionLose[stage][rank];
}

Reward RewardRules::Payout(const PayoutInput& in, eng::Random& random) {
  if (in.result == GameOverModel::GiveUp)
    return in.mode == GameModel::ChampionShips ? kGiveUpChampionship : kGiveUpOrdinary;
  const RewardRow& row = RowFor(in);
  Reward r;
  // Separate statements keep the draws in sequence; as arguments of one function call their order
  // would be unspecified, and the same seed could pay differently.
  r.gold = row.gold.Draw(random);
  r.xp = row.xp.Draw(random);
  r.trophy = row.trophy.Draw(random);
  return r;
}

std::array<std::string, 3> RewardRules::RewardTexts(const Reward& r) {
  return {std::to_string(r.gold), std::to_string(r.xp), std::to_string(r.trophy)};
}

OutcomeTitle RewardRules::Title(GameOverModel result, int playerbigscore, int combigscore) {
  OutcomeTitle t;
  // The passed scores are only defaults; the switch overwrites those that the result already
  // settles.
  t.playerScore = std::to_string(playerbigscore);
  t.computerScore = std::to_string(combigscore);
  switch (result) {
    case GameOverModel::Win:
      t.titleSprite = kWinSprite;
      // The winner's side is written as a literal, so the panel reads 2 whatever count came in. A
      // loss at one game each therefore shows 1 and 2.
      t.playerScore = "2";
      break;
    case GameOverModel::Lose:
      t.titleSprite = kLoseSprite;
      t.computerScore = "2";
      break;
    case GameOverModel::GiveUp:
      t.titleSprite = kLoseSprite;
      // A give-up drops the games already won: leaving at 1 to 0 shows 0 and 2.
      t.playerScore = "0";
      t.computerScore = "2";
      break;
  }
  return t;
}

std::string_view RewardRules::BackCaption(bool english, bool championship) {
  if (championship) return english ? "Score" : "查看赛况";
  return english ? "Main" : "返回主页";
}

std::vector<EventParams> RewardRules::OkEvents(bool championship, GameOverModel result) {
  // Only Win is reported as a win, so Lose and GiveUp produce the same row.
  return {Analytics::OutcomeHome(championship, result == GameOverModel::Win)};
}

std::vector<EventParams> RewardRules::NextEvents(bool championship, GameOverModel result, bool tournamentOver) {
  std::vector<EventParams> rows{Analytics::OutcomeNext(championship, result == GameOverModel::Win)};
  // Asks AfterNext instead of repeating its condition, so the rows sent agree with the action
  // taken. A finished tournament yields two rows, the Next row first; other cases yield one.
  if (AfterNext(championship, tournamentOver) == NextAction::ReturnToMenu) {
    auto ok = OkEvents(championship, result);
    rows.insert(rows.end(), ok.begin(), ok.end());
  }
  return rows;
}

std::vector<EventParams> RewardRules::ContinueYesEvents() {
  return {AnalyticsEvents::VideoRequested.params(), AnalyticsEvents::ContinueOffer.params()};
}

EventParams RewardRules::ContinueWatchedEvent() { return AnalyticsEvents::ContinueWatched.params(); }
EventParams RewardRules::InterstitialEvent() { return AnalyticsEvents::InterstitialDue.params(); }
