/*
 * Keeps the score of a match and decides what follows each point. AddPoint books the point and any
 * game it wins, then Evaluate reads the games count to end the match, offer a continue or set up
 * the next round through NextRound. GiveUp feeds a marker through the same Evaluate. The functions
 * share nothing but the caller's MatchScore, so AddPoint must run before Evaluate.
 */
#include "match/rules/score_rules.h"

#include "engine/base/log.h"

std::optional<GameOverModel> Verdict::rewardMenu() const {
  switch (decision) {
    case MatchDecision::PlayerWon:
      return GameOverModel::Win;
    case MatchDecision::ComputerWon:
      return GameOverModel::Lose;
    default:
      // Decisions without a win or loss, GiveUpBooked among them, give no value.
      return std::nullopt;
  }
}

PointResult ScoreRules::AddPoint(MatchScore& s, Side scorer) {
  const bool player = scorer == Side::Player;
  s.lastplayerwin = player;
  // References let one code path serve both sides; the increments and resets below write straight
  // into s.
  int& mine = player ? s.playerscore : s.comscore;
  int& theirs = player ? s.comscore : s.playerscore;
  int& games = player ? s.playerbigscore : s.combigscore;
  ++mine;
  PointResult r;
  if (GameWon(mine, theirs)) {
    // Both scores go back to 0 together, which is how NextRound recognises a fresh game.
    mine = 0;
    theirs = 0;
    ++games;
    r.gameWon = true;
  }
  r.soundEffect = player ? kPlayerPointSound : kComputerPointSound;
  return r;
}

Verdict ScoreRules::Evaluate(MatchScore& s) {
  Verdict v;
  // The order matters: the give-up marker must be caught before the test for any count other than
  // kMatchGames, or a give-up would start another round.
  if (s.playerbigscore == kMatchGames) {
    v.decision = MatchDecision::PlayerWon;
  } else if (s.combigscore == kGiveUpMarker) {
    // Replaces the marker with a real games count, so later readers see a normal computer win.
    SimComWin(s);
    v.decision = MatchDecision::GiveUpBooked;
  } else if (s.combigscore != kMatchGames) {
    v.decision = MatchDecision::NextRound;
    v.round = NextRound(s);
  } else if (s.playerbigscore == 1 && s.replaychance) {
    // Spent when the offer is made, not when it is accepted, so evaluating the same score again
    // books the computer's win.
    s.replaychance = false;
    v.decision = MatchDecision::OfferContinue;
  } else {
    SimComWin(s);
    v.decision = MatchDecision::ComputerWon;
  }
  return v;
}

RoundStart ScoreRules::NextRound(const MatchScore& s) {
  const int games = s.playerbigscore + s.combigscore;
  const bool freshGame = s.playerscore == 0 && s.comscore == 0;
  const Side lastWinner = s.lastplayerwin ? Side::Player : Side::Computer;
  RoundStart r;
  // At the very start the games sum is 0, so 0 to 0 alone brings no banner and no change of
  // server.
  if (freshGame && (games == 2 || games == 1)) {
    // A new game opens with the loser of the game just ended serving.
    r.server = MatchRulesCommon::Other(lastWinner);
    r.banner = games + 1;
  } else {
    // Within a game the winner of the last point serves.
    r.server = lastWinner;
  }
  return r;
}

void ScoreRules::SimComWin(MatchScore& s) { s.combigscore = kMatchGames; }

Verdict ScoreRules::GiveUp(MatchScore& s) {
  s.combigscore = kGiveUpMarker;
  return Evaluate(s);
}

RoundStart ScoreRules::ContinueAfterVideo(MatchScore& s) {
  s.playerbigscore = 1;
  s.combigscore = 1;
  s.playerscore = 0;
  s.comscore = 0;
  // Games at 1 to 1 and points at 0 to 0 make NextRound open game 3. If the computer took the last
  // point, the player serves.
  return NextRound(s);
}

// Leaves lastplayerwin and replaychance as they were.
void ScoreRules::ResetForNewGame(MatchScore& s) {
  s.playerscore = 0;
  s.comscore = 0;
  s.playerbigscore = 0;
  s.combigscore = 0;
}

ChampionRecord ScoreRules::RecordChampionResult(const MatchScore& s, ChampionShipsSchedule stage) {
  ChampionRecord r;
  r.groupStage = stage == ChampionShipsSchedule::GroupMatch;
  const bool playerWon = s.playerbigscore == kMatchGames;
  // A booked computer win always has combigscore 2; anything else is a caller's mistake that
  // would silently credit the wrong side, so it is reported.
  if (!playerWon && s.combigscore != kMatchGames)
    eng::logError("championship result booked before the match has a winner");
  // The winner comes from the player's count alone, so an unfinished match is logged and still
  // credited to the computer.
  r.winner = playerWon ? Side::Player : Side::Computer;
  if (r.groupStage) {
    // A group match records only the winner's lead in games, so 2 to 1 gains 1 and 2 to 0 gains 2;
    // later stages record both counts.
    const int lead = playerWon ? s.playerbigscore - s.combigscore : s.combigscore - s.playerbigscore;
    (playerWon ? r.playerGroupScoreGain : r.comGroupScoreGain) = lead;
  } else {
    r.playerNowTrueScore = s.playerbigscore;
    r.comNowTrueScore = s.combigscore;
  }
  return r;
}
