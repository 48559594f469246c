#pragma once
// The match's moments on screen, looks only (nothing here changes a rule): a call-out for every
// point (with "game point" and "match point" under it), a short summary when a game or the match
// ends, the winner's cheer and the loser's slump at a game's end, a prompt while the player holds
// the serve, and a banner with a skill's name when it fires. It watches the referee's score and
// the skill meters each frame rather than being called, so the rules stay as they are.
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "match/rules/match_rules_common.h"
#include "match/rules/score_rules.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
class Image;
}  // namespace ui
}  // namespace eng
class RoleStatePanel;

// What one change of the score means on screen.
struct ScoreMoment {
  enum class Kind { None, Point, Game, Match };
  Kind kind = Kind::None;
  Side side = Side::Player;  // who won the point (and the game, for Game and Match)
  int game = 0;              // the game just won, 1..3 (Game and Match)
  int winnerPoints = 0, loserPoints = 0;  // that game's final points (Game and Match)
  bool gamePoint = false;    // after a point: the leader wins the game with the next one
  bool matchPoint = false;   // ...and with it the match
};

class MatchCallouts : public eng::Component {
 public:
  static ScoreMoment Classify(const MatchScore& before, const MatchScore& after);
  static std::string PointText(bool english, Side side);
  static std::string PressureText(bool english, bool matchPoint);  // "GAME POINT" / "MATCH POINT"
  static std::string GameTitle(bool english, int game);
  static std::string GameResult(bool english, Side winner, bool match);
  static std::string ServePrompt(bool english);
  static std::string SkillText(bool english, Side side, const std::string& skillName);

  // Built by the HUD builder.
  eng::GameObject* pointCall = nullptr;  // with "Text" and "Sub"
  eng::GameObject* summary = nullptr;    // with "Title", "Score", "Result"
  eng::GameObject* servePrompt = nullptr;
  eng::GameObject* skillBanner = nullptr;  // with "Text"
  float cheerSeconds = 1.0f;              // the roles' cheer and slump at a game's end

  void Start() override;
  void Update() override;

 private:
  struct Showing {
    eng::GameObject* obj = nullptr;
    float left = 0, total = 0;
  };
  void show(Showing& s, eng::GameObject* obj, float seconds);
  void animate(Showing& s, float dt);
  void onMoment(const ScoreMoment& m);
  void watchSkill(RoleStatePanel* panel, Side side, std::optional<int>& lastModel);

  bool english_ = true;
  MatchScore last_;
  bool haveLast_ = false;
  Showing point_, summary_, skill_;
  float cheerLeft_ = 0;
  float serveClock_ = 0;
  std::optional<int> playerModel_, enemyModel_;
};
