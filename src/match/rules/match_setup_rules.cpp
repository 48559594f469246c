/*
 * Turns a game mode into an opening server, and a server into settings for the feeder, the player
 * and the opponent. FirstServe or NewGameServe yields a ServeAssignment, which SetupFor expands
 * into a ServeSetup. No state is kept between calls; chance enters only through the Random passed
 * in.
 */
#include "match/rules/match_setup_rules.h"

#include "engine/base/random.h"

ServeAssignment MatchSetupRules::ChampionCoinToss(eng::Random& random) {
  // Draws 0 to 4 give the computer the serve and 5 to 9 the player, an even split.
  return random.range(0, kCoinTossRange) < kCoinTossComputerBelow ? ServeAssignment::Computer : ServeAssignment::Player;
}

ServeAssignment MatchSetupRules::FirstServe(GameModel mode, eng::Random& random) {
  switch (mode) {
    case GameModel::Practice:
      return ServeAssignment::Practice;
    case GameModel::ChampionShips:
      return ChampionCoinToss(random);
    case GameModel::Battle:
    case GameModel::Toturial:
      break;
  }
  return ServeAssignment::Player;
}

std::optional<ServeAssignment> MatchSetupRules::NewGameServe(GameModel mode, eng::Random& random) {
  if (mode == GameModel::Battle) return ServeAssignment::Player;
  if (mode == GameModel::ChampionShips) return ChampionCoinToss(random);
  // Practice and Toturial end here with no value, unlike in FirstServe, so callers must handle the
  // empty case.
  return std::nullopt;
}

ServeSetup MatchSetupRules::SetupFor(ServeAssignment a, GameModel mode) {
  ServeSetup s;
  switch (a) {
    case ServeAssignment::Player:
      s.servevall = true;
      s.enemyState = EnemyState::Wait;
      s.servalballtimer = mode == GameModel::Toturial ? kTutorialPlayerServeDelay : kPlayerServeDelay;
      break;
    case ServeAssignment::Computer:
      s.enemyState = EnemyState::DoNothing;
      s.serveball = true;
      break;
    case ServeAssignment::Practice:
      s.feederArmed = true;
      s.enemyActive = false;
      s.enemyState = EnemyState::Wait;
      break;
  }
  return s;
}
