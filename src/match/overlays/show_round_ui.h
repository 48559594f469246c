#pragma once
// The banner at the start of each game: it pops in, holds one second of scaled time and folds
// away, and its end lifts the modal flag that the pre-match countdown raised.
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <string>

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class ShowRoundUI : public eng::Component {
 public:
  std::vector<eng::ImagePtr> RoundSprite;  // element n - 1: the banner of game n
  eng::ui::Image* Round = nullptr;
  eng::ui::Text* roundtext = nullptr;  // the words on the banner
  float hidetimer = 1;
  bool show = false;
  eng::Tween tweener;

  void Awake() override;
  void Update() override;
  void Show(int round);

  static std::string Caption(int round, bool english);

 private:
  double left_ = 1;
};
