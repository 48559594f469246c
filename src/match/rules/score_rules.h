#pragma once
// Points, games and the end of a match. The referee component holds a MatchScore, calls these
// transitions when the shuttlecock reports a point, and carries out the returned decision (meters,
// opponent state, banners, dialogs, the tournament). Nothing here touches a scene.
#include <optional>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"

// The referee's score fields, named as the referee names them.
struct MatchScore {
  int playerscore = 0;  // points in the current game
  int comscore = 0;
  int playerbigscore = 0;     // games won, 0..2
  int combigscore = 0;        // games won, 0..2; 3 marks a give-up until it is booked
  bool replaychance = true;   // the continue-after-advert offer is still available
  bool lastplayerwin = true;  // the player won the last point

  bool operator==(const MatchScore&) const = default;
};

// What the score board and sound do after one point (PlayerAddScore / ComputerAddScore).
struct PointResult {
  bool gameWon = false;  // the point ended a game: both point scores are already back to 0
  int soundEffect = 0;   // 8 for the player's point, 3 for the computer's
};

// Who serves the next rally and which game banner shows (ToNextRound).
struct RoundStart {
  Side server = Side::Player;
  std::optional<int> banner;  // 2 or 3 when a new game starts; none within a game
};

// The end-of-point decision (UpdateInfoToNewGame), in the order it is evaluated. The three
// decisions that end the match also book it in a running tournament (RecordChampionResult with
// the stage the match was played in, then the simulation of the rest of the round).
enum class MatchDecision {
  PlayerWon,      // match over: meters off, opponent idle, Win task, tournament, outcome Win
  GiveUpBooked,   // match over as a computer win; the caller (outcome panel) is already showing
  NextRound,      // serve again: see `round`
  OfferContinue,  // the computer has 2 games against 1: open the continue offer (not over yet)
  ComputerWon,    // match over: meters off, opponent idle, tournament, outcome Lose
};

struct Verdict {
  MatchDecision decision = MatchDecision::NextRound;
  RoundStart round;  // meaningful for NextRound only

  bool matchOver() const {
    return decision == MatchDecision::PlayerWon || decision == MatchDecision::GiveUpBooked ||
           decision == MatchDecision::ComputerWon;
  }
  // The outcome panel to open, if this decision opens one.
  std::optional<GameOverModel> rewardMenu() const;
  // Whether the player's `Win` tasks advance by one.
  bool countsWinTask() const { return decision == MatchDecision::PlayerWon; }
};

// How a finished championship match changes the two entries of the player's fixture.
struct ChampionRecord {
  bool groupStage = true;
  Side winner = Side::Player;
  int playerGroupScoreGain = 0;  // group stage: the winner gains its game lead, the loser 0
  int comGroupScoreGain = 0;
  std::optional<int> playerNowTrueScore;  // knockout: each side's games
  std::optional<int> comNowTrueScore;
  // Which simulation completes the round afterwards.
  bool simulateKnockout() const { return !groupStage; }
};

class ScoreRules {
 public:
  ScoreRules() = delete;

  static constexpr int kGamePoints = 5;    // a game needs at least this many points...
  static constexpr int kGameLead = 2;      // ...and this lead; no cap (deuce runs on)
  static constexpr int kMatchGames = 2;    // best of three
  static constexpr int kGiveUpMarker = 3;  // combigscore value that marks a give-up
  static constexpr int kPlayerPointSound = 8;
  static constexpr int kComputerPointSound = 3;

  // One point to `scorer`: remembers the winner, counts the point and, when it wins the game,
  // zeroes both point scores and counts the game. The caller then runs Evaluate.
  static PointResult AddPoint(MatchScore& s, Side scorer);

  // The end-of-point evaluation. Changes the score where the rules say so: an offered continue
  // spends `replaychance`; a computer win or a give-up is booked as combigscore = 2.
  // In every case the caller then sets gamestop and refreshes the score board.
  static Verdict Evaluate(MatchScore& s);

  // The next serve and banner after a point that does not end the match.
  static RoundStart NextRound(const MatchScore& s);

  // Books the match as a computer win (SimComWinChampionMatch's score change).
  static void SimComWin(MatchScore& s);

  // The give-up: marks it and evaluates, which books it as a computer win.
  static Verdict GiveUp(MatchScore& s);

  // A watched continue video: one game each, 0-0, and the next rally (the player serves,
  // banner 3, since the computer won the last point).
  static RoundStart ContinueAfterVideo(MatchScore& s);

  // ToNewGame: all four scores to 0. The continue chance is not restored here; the outcome
  // panel's Next restores it (RestoreContinueChance) before starting the new match.
  static void ResetForNewGame(MatchScore& s);
  static void RestoreContinueChance(MatchScore& s) { s.replaychance = true; }

  // The tournament bookkeeping of a finished match (winner from the booked score: the side with
  // two games). `stage` is the stage the match was played in.
  static ChampionRecord RecordChampionResult(const MatchScore& s, ChampionShipsSchedule stage);

  static bool GameWon(int points, int otherPoints) {
    return points >= kGamePoints && points - otherPoints >= kGameLead;
  }
};
