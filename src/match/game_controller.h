#pragma once
// The referee of the match scene: court set per mode, serves, points, games, the end of the
// match, the one continue chance, the championship result, a fresh match in the same scene,
// clearing shuttlecocks, and the drop skill's freeze of the time scale. The scoring itself is
// ScoreRules'; this component carries out its decisions on the other components.
#include "core/enums.h"
#include "engine/scene/component.h"
#include "match/rules/score_rules.h"
#include "match/rules/time_freeze.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng
class EnemyAI;

class GameController : public eng::Component {
 public:
  static inline GameController* _instance = nullptr;

  int playerscore = 0;  // points in the current game
  int comscore = 0;
  int playerbigscore = 0;      // games won, 0..2
  int combigscore = 0;         // games won, 0..2 (3 while a give-up is being booked)
  EnemyAI* enemyai = nullptr;  // found on the object tagged "Enemy" before the first frame
  // A point has ended and the next serve is not yet struck; the hit buttons ignore presses.
  static inline bool gamestop = false;
  static inline bool gamefinash = false;  // the match is over
  // Set by the menu before the match scene loads; kept across scene loads.
  static inline GameModel gamemodel = GameModel::Battle;
  bool replaychance = true;                // the continue-after-advert offer is still available
  bool lastplayerwin = true;               // the player won the last point
  eng::Camera* ccamera = nullptr;          // the match camera (scene-set)
  bool pausest = false;                    // the time scale is recovering from a freeze
  eng::GameObject* TraingScene = nullptr;  // the practice court set (scene-set)
  eng::GameObject* BattleScene = nullptr;  // the match court set (scene-set)

  ~GameController() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayerServeBall();
  void ComputerServeBall();
  void ChangeToPracticeModel();
  void ChangeToChampionModel();
  void PlayerAddScore();
  void ComputerAddScore();
  void UpdateInfoToNewGame();
  void ToNextRound();
  void SimComWinChampionMatch();
  void GiveUp();
  void ToNewGame();
  void ClearBall();
  void PauseTimeScale();
  void UIAdapt();

  // The pause dialog stops the match at time scale 0; a freeze still recovering must not bring
  // the time back behind it.
  void CancelTimeFreeze();

  // The four scores, the continue chance and the last point's winner as the rules see them.
  MatchScore score() const;
  void setScore(const MatchScore& s);

 private:
  void ApplyServe(int assignment);  // a ServeAssignment
  void EndMatchCommon();
  void BookChampionship();
  void RefreshStamina();
  TimeFreeze freeze_;
  // This match's outcome is booked (task counts, the tournament, the outcome panel): at most
  // once per match whatever calls arrive after it. Cleared by a new match in the scene.
  bool outcomeBooked_ = false;
};
