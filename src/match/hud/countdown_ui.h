#pragma once
// The "Ready" label that opens every match: it blocks touches, counts one second of scaled time,
// then folds away, shows the game-1 banner and starts play at the match's speed.
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class CountdownUI : public eng::Component {
 public:
  static CountdownUI* _instance;
  static bool GameStart;  // counting

  float timer = 1;  // seconds left
  eng::ui::Text* thiscount = nullptr;
  eng::Tween tweener;
  eng::ui::Image* parentimage = nullptr;  // the parent's full-screen blocker

  ~CountdownUI() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Show();

 private:
  double left_ = 1;  // the countdown summed in double, see MatchRulesCommon::ReachedZero
  void Finish();
};
