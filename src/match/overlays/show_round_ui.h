#pragma once
// The banner at the start of each game: it pops in, holds one second of scaled time and folds
// away, and its end lifts the modal flag that the pre-match countdown raised.
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Image;
}

class ShowRoundUI : public eng::Component {
 public:
  std::vector<eng::ImagePtr> RoundSprite;  // element n - 1: the banner of game n
  eng::ui::Image* Round = nullptr;
  float hidetimer = 1;
  bool show = false;
  eng::Tween tweener;

  void Awake() override;
  void Update() override;
  void Show(int round);

 private:
  double left_ = 1;
};
