#pragma once
// Per-mode decisions of the referee: which court set shows, who serves first, what a serve
// assignment does to the feeder, the player's serve flag and the opponent.
#include <optional>

#include "core/enums.h"
#include "match/rules/match_rules_common.h"

namespace eng {
class Random;
}

// PlayerServeBall, ComputerServeBall and ChangeToPracticeModel.
enum class ServeAssignment { Player, Computer, Practice };

// What a serve assignment sets on the other components.
struct ServeSetup {
  bool feederArmed = false;  // InstantiatBall.startIns
  bool servevall = false;    // PlayerInfo.servevall
  EnemyState enemyState = EnemyState::Wait;
  bool serveball = false;                // EnemyAI.serveball
  bool enemyActive = true;               // practice hides the opponent's object
  std::optional<float> servalballtimer;  // seconds until the player's serve shuttlecock, when set
};

class MatchSetupRules {
 public:
  MatchSetupRules() = delete;

  static constexpr float kPlayerServeDelay = 2;          // seconds, countdown to the held shuttlecock
  static constexpr float kTutorialPlayerServeDelay = 3;  // seconds, in the tutorial
  static constexpr int kCoinTossRange = 10;              // draw 0..9 ...
  static constexpr int kCoinTossComputerBelow = 5;       // ... below 5: the computer serves

  // Battle and ChampionShips play on the match court; Practice and Toturial on the practice set.
  static bool ShowsBattleCourt(GameModel mode) { return mode == GameModel::Battle || mode == GameModel::ChampionShips; }
  // The tutorial hides its six hit buttons until its steps show them.
  static bool HidesTutorialHitButtons(GameModel mode) { return mode == GameModel::Toturial; }

  // Before the first frame of the match scene. ChampionShips draws one coin toss.
  static ServeAssignment FirstServe(GameModel mode, eng::Random& random);
  // ToNewGame: Battle serves from the player, ChampionShips tosses again, other modes assign no
  // serve (none).
  static std::optional<ServeAssignment> NewGameServe(GameModel mode, eng::Random& random);
  // ChangeToChampionModel's toss.
  static ServeAssignment ChampionCoinToss(eng::Random& random);

  static ServeSetup SetupFor(ServeAssignment a, GameModel mode);
  static ServeAssignment ForServer(Side s) {
    return s == Side::Player ? ServeAssignment::Player : ServeAssignment::Computer;
  }
};
