#pragma once
// The continue offer before a match is lost 1-2: a watched rewarded video sets the games to one
// each and plays a deciding third game.
#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class PlayVideoRePlayUI : public eng::Component {
 public:
  // The reward-callback listener is added to the host bridge once per process.
  static bool firstadd;

  eng::GameObject* recttrans = nullptr;  // "PlayVieo"
  eng::ui::Image* imageback = nullptr;
  eng::ui::Text* RePlayDes = nullptr;
  eng::ui::Text* PlayText = nullptr;
  eng::ui::Text* CancelText = nullptr;
  eng::Tween tweener;

  void Awake() override;

  void Show();
  void OnPlayBtnClick();
  void OnCancelBtnClick();
  // Shuts the offer at once, unanswered.
  void Close();
  // The host bridge's reward callback: acts on the continue offer of the match scene loaded now.
  static void OnPlayFinish(const std::string& message);

 private:
  eng::Tween fadeTween_;
};
