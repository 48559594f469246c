#pragma once
// The VS banner before a new match in the same scene: both roles' cards slide in, hold for three
// seconds and slide out; the score board is redrawn as the player's card leaves.
#include <array>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class BattleSceneVSMenu : public eng::Component {
 public:
  static BattleSceneVSMenu* _instance;

  eng::GameObject* playercamera = nullptr;  // portrait cameras, when the scene has them
  eng::GameObject* enemycamera = nullptr;
  eng::GameObject* enemyInfo = nullptr;  // the cards
  eng::GameObject* playerInfo = nullptr;
  eng::GameObject* backimage = nullptr;
  eng::GameObject* vsimage = nullptr;
  eng::ui::Image* backimage_img = nullptr;
  eng::ui::Image* vsimage_img = nullptr;
  std::array<eng::ui::Text*, 5> playertexts{};
  std::array<eng::ui::Text*, 5> enemytexts{};

  ~BattleSceneVSMenu() override;
  void Awake() override;

  void Show();
  void Hide();  // runs by itself after Show's hold

  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
  // The opponent's stance blend before its portrait: the ready stance holds the racket in front
  // of the face, so the portrait is taken at rest and the stance comes back as the cards go.
  float enemyStance_ = -1;
};
