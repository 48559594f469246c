#pragma once
// The score board: a rolling-digit strip per side for the points of the current game, and a
// marker per side that climbs a track with every game won.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class ScoreUI : public eng::Component {
 public:
  static ScoreUI* _instance;

  eng::Tween tweener;
  eng::GameObject* playerBigScoreRecttrans = nullptr;
  eng::GameObject* computerBigScoreRecttrans = nullptr;
  eng::GameObject* PlayerScoreTrans = nullptr;
  eng::GameObject* ComputerScoreTrans = nullptr;
  eng::ui::Text* PlayerScoreTop = nullptr;
  eng::ui::Text* PlayerScoreBottom = nullptr;
  eng::ui::Text* ComScoreTop = nullptr;
  eng::ui::Text* ComScoreBottom = nullptr;
  // The stops of each side's game track, lit as that side wins its games (looks only).
  std::array<eng::ui::Image*, 2> playerPips{};
  std::array<eng::ui::Image*, 2> computerPips{};
  glm::vec4 pipOpen{1, 1, 1, 0.35f}, pipWon{1, 0.8f, 0.2f, 1};

  ~ScoreUI() override;
  void Awake() override;

  // Redraws from the referee's scores.
  void UpdateScore();
  // The same from explicit scores: points of the current game and games won.
  void UpdateScore(int playerscore, int comscore, int playerbigscore, int combigscore);

 private:
  void UpdateStrip(eng::GameObject* strip, eng::ui::Text* top, eng::ui::Text* bottom, int score);
  eng::Tween playerStripTween_, computerStripTween_;
  eng::Tween playerMarkerTween_, computerMarkerTween_;
  int playerStripTarget_ = -1, computerStripTarget_ = -1;
};
