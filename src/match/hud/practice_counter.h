#pragma once
// Practice's own HUD: no opponent, so no score bar and no opponent's bars; instead a count of
// the feeder's shuttlecocks returned into the far court in a row, with the best run since the
// practice started. It watches the shuttlecock in play; nothing here changes a rule.
#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
}
}  // namespace eng

// The run of good returns. A feeder shuttlecock ends either returned into the far court (the
// run grows) or not: missed, into the net, or out (the run starts again).
struct PracticeStreak {
  int current = 0;
  int best = 0;
  void Finish(bool returned, float landingZ);
  static bool InFarCourt(float z);
};

class PracticeCounter : public eng::Component {
 public:
  // Either side of the pause button: the run now, and the best run.
  static std::string NowText(bool english, const PracticeStreak& s);
  static std::string BestText(bool english, const PracticeStreak& s);

  eng::GameObject* plate = nullptr;  // the counter's bar, in the score bar's place
  eng::ui::Text* now = nullptr;
  eng::ui::Text* best = nullptr;
  eng::GameObject* hideInPractice[2] = {};  // the score bar and the opponent's panel

  void Start() override;
  void Update() override;

  const PracticeStreak& streak() const { return streak_; }

 private:
  void redraw();
  bool practice_ = false, english_ = true;
  PracticeStreak streak_;
  const void* ball_ = nullptr;  // identity only: the shuttlecock watched, never read through
  BallDirection lastDirection_ = BallDirection::Left;
  float lastZ_ = 0;
};
