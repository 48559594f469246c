#pragma once
// The pause dialog: the match freezes once it has faded in; Continue resumes at the match's
// speed, Exit leaves the match (a give-up outside practice).
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

class GamePauseUI : public eng::Component {
 public:
  eng::ui::Text* titletext = nullptr;    // "PauseUIBack/Text"
  eng::GameObject* recttrans = nullptr;  // "PauseUIBack"
  eng::ui::Image* imageback = nullptr;
  eng::Tween tweener;

  void Awake() override;

  void Show();
  void ContinueClick();
  void ExitClick();
  void Hide();
  // Continue or Exit has been pressed and the dialog is folding away (0.1 s): it takes no more
  // presses, from a finger or the back key. Show opens it again.
  bool closing() const { return closing_; }

 private:
  void Close();
  eng::Tween fadeTween_;
  bool closing_ = false;
};
