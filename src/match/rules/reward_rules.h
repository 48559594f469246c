#pragma once
// The outcome panel's payouts and its buttons: the reward tables of ordinary and championship
// matches, the give-up penalty, the panel's texts, and what OK and Next report and do.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "platform/event_params.h"

namespace eng {
class Random;
}

// One reward column: R(lo, hi) draws lo <= v < hi; a fixed value draws nothing.
struct RewardDraw {
  int lo = 0;
  int hi = 0;
  bool fixed = false;

  static constexpr RewardDraw R(int lo, int hi) { return {lo, hi, false}; }
  static constexpr RewardDraw Fixed(int v) { return {v, v, true}; }
  int Draw(eng::Random& random) const;
};

struct RewardRow {
  RewardDraw gold, xp, trophy;
};

struct Reward {
  int gold = 0;
  int xp = 0;
  int trophy = 0;  // negative values are taken away (never below 0 in the profile)
  bool operator==(const Reward&) const = default;
};

// What decides a payout. `stage` must be the stage the match was played in, captured before the
// tournament simulates the rest of the round (which may already have moved to the next stage).
struct PayoutInput {
  GameModel mode = GameModel::Battle;
  GameOverModel result = GameOverModel::Win;
  ChampionShipsSchedule stage = ChampionShipsSchedule::GroupMatch;
  RoleRank levelrank = RoleRank::Rank1;  // the tournament's difficulty
  int opponentTrophy = 0;                // ordinary matches
};

// The panel's title and games score.
struct OutcomeTitle {
  std::string playerScore;
  std::string computerScore;
  int titleSprite = 1;  // element of the language's title pictures: 1 win, 2 lose
};

enum class NextAction { NewMatch, ReturnToMenu };

class RewardRules {
 public:
  RewardRules() = delete;

  static constexpr int kWinSprite = 1;
  static constexpr int kLoseSprite = 2;
  static constexpr Reward kGiveUpChampionship{0, 0, -10};
  static constexpr Reward kGiveUpOrdinary{0, 0, -1};

  // Ordinary wins by the opponent's trophies: below 250, below 1000, below 3000, from 3000 on.
  static const std::array<RewardRow, 4>& OrdinaryWinTable();
  static const RewardRow& OrdinaryLoseRow();
  // Championship tables, [stage][levelrank].
  static const std::array<std::array<RewardRow, 4>, 5>& ChampionWinTable();
  static const std::array<std::array<RewardRow, 4>, 5>& ChampionLoseTable();

  static const RewardRow& RowFor(const PayoutInput& in);
  // The payout, drawn in the order gold, XP, trophies (fixed columns draw nothing). A give-up
  // draws nothing.
  static Reward Payout(const PayoutInput& in, eng::Random& random);

  // GetRewardAndUpdate's three texts: plain decimal integers, a minus sign for negatives.
  static std::array<std::string, 3> RewardTexts(const Reward& r);
  // Pays a reward through the record's own clamped operations, in the order gold, XP, trophies.
  template <typename Role>
  static void PayInto(Role& role, const Reward& r) {
    role.GetGold(r.gold);
    role.GetXP(r.xp);
    role.GetTrophy(r.trophy);
  }

  static OutcomeTitle Title(GameOverModel result, int playerbigscore, int combigscore);

  // Captions, by language and mode.
  static std::string_view NextCaption(bool english) { return english ? "Next" : "下一场"; }
  static std::string_view BackCaption(bool english, bool championship);

  // The analytics rows of OK (or the back key) and of Next, in the order they are sent: Next in
  // a finished tournament also runs OK, so it sends both.
  static std::vector<EventParams> OkEvents(bool championship, GameOverModel result);
  static std::vector<EventParams> NextEvents(bool championship, GameOverModel result, bool tournamentOver);
  static NextAction AfterNext(bool championship, bool tournamentOver) {
    return championship && tournamentOver ? NextAction::ReturnToMenu : NextAction::NewMatch;
  }
  static SceneReturnType ReturnTypeFor(bool championship) {
    return championship ? SceneReturnType::ChampionShip : SceneReturnType::NormalBattle;
  }
  // A tournament is over once its state is no longer Ing.
  static bool TournamentOver(ChampionShipsState s) { return s != ChampionShipsState::Ing; }

  // The continue offer's English texts (the Chinese come with the scene).
  static constexpr std::string_view kContinueQuestion = "Watch an ad to continue?";
  static constexpr std::string_view kContinueYes = "Yes";
  static constexpr std::string_view kContinueNo = "No";
  // The rows the continue offer and the panel send.
  static std::vector<EventParams> ContinueYesEvents();
  static EventParams ContinueWatchedEvent();
  static EventParams InterstitialEvent();
};
