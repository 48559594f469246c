/*
 * Shows the score on the board: points go to the scrolling strips, games won to the track markers
 * and pips. ScoreboardRules decides whether a strip or marker moves and how, and this code carries
 * that out. Every strip and marker has its own tween, killed before a new move starts, so two
 * tweens never pull on one object.
 */
#include "match/hud/score_ui.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/hud/hud_to_match.h"
#include "match/rules/scoreboard_rules.h"

ScoreUI* ScoreUI::_instance = nullptr;

namespace {

// Also puts x back to 0, so strips and markers have to sit at x 0 under their anchors.
void SetY(eng::GameObject* obj, float y) {
  if (!obj) return;
  if (auto* rt = eng::ui::rectOf(*obj)) rt->setAnchoredPosition({0, y});
}

// Dereferences obj unchecked; callers test it for null first.
eng::Tween MoveY(eng::GameObject* obj, float y, float seconds) {
  return eng::Tween::anchoredMove(*obj, {0, y}, seconds).ease(eng::Ease::OutQuad);
}

}  // namespace

ScoreUI::~ScoreUI() {
  // Clears the pointer only if it is still this board, so a newer board that has taken over stays
  // registered.
  if (_instance == this) _instance = nullptr;
}

void ScoreUI::Awake() { _instance = this; }

void ScoreUI::UpdateScore() {
  const MatchScore s = HudReferee::current().Score();
  UpdateScore(s.playerscore, s.comscore, s.playerbigscore, s.combigscore);
}

void ScoreUI::UpdateScore(int playerscore, int comscore, int playerbigscore, int combigscore) {
  UpdateStrip(PlayerScoreTrans, PlayerScoreTop, PlayerScoreBottom, playerscore);
  UpdateStrip(ComputerScoreTrans, ComScoreTop, ComScoreBottom, comscore);

  auto marker = [](eng::GameObject* obj, eng::Tween& running, Side side, int games) {
    if (!obj) return;
    const std::optional<MarkerMove> move = ScoreboardRules::Marker(side, games);
    // Without a move the marker stays put and a tween already under way runs on.
    if (!move) return;
    running.kill();
    if (move->animated)
      running = MoveY(obj, move->y, ScoreboardRules::kMarkerSeconds);
    else
      SetY(obj, move->y);
  };
  marker(playerBigScoreRecttrans, playerMarkerTween_, Side::Player, playerbigscore);
  marker(computerBigScoreRecttrans, computerMarkerTween_, Side::Computer, combigscore);
  auto light = [this](const std::array<eng::ui::Image*, 2>& pips, int games) {
    // One game lights the first pip, two light both, and a count above 2 lights neither.
    for (int g = 0; g < 2; ++g)
      if (pips[g]) pips[g]->color = games > g && games <= 2 ? pipWon : pipOpen;
  };
  light(playerPips, playerbigscore);
  if (combigscore <= 2) light(computerPips, combigscore);  // 3 is the give-up marker: left as it was
}

void ScoreUI::UpdateStrip(eng::GameObject* strip, eng::ui::Text* top, eng::ui::Text* bottom, int score) {
  if (!strip || !top || !bottom) return;
  // The rule gets the text now on the top digit, so the choice depends on what the board shows as
  // well as on the score.
  const StripUpdate u = ScoreboardRules::Strip(score, top->text);
  eng::Tween& running = strip == PlayerScoreTrans ? playerStripTween_ : computerStripTween_;
  switch (u.action) {
    case StripAction::None:
      return;
    case StripAction::Snap:
      running.kill();
      SetY(strip, ScoreboardRules::kStripRestY);
      top->text = u.top;
      bottom->text = u.bottom;
      return;
    case StripAction::Scroll: {
      // The rally's start redraws the board again while the point's scroll is still running:
      // that scroll already brings this score in, so restarting it would only make it jump.
      int& target = strip == PlayerScoreTrans ? playerStripTarget_ : computerStripTarget_;
      if (running.isActive() && target == score) return;
      running.kill();
      target = score;
      SetY(strip, ScoreboardRules::kStripRestY);
      // The scroll moves only the strip. When it ends, the top text takes the new value and the
      // strip jumps back to rest, ready for the next point.
      running = MoveY(strip, ScoreboardRules::kStripShownY, ScoreboardRules::kStripSeconds)
                    .onComplete([strip, top, bottom, u] {
                      top->text = u.top;
                      SetY(strip, ScoreboardRules::kStripRestY);
                      bottom->text = u.bottom;
                    });
      tweener = running;
      return;
    }
  }
}
