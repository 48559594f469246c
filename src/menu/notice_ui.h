#pragma once
// A short notice on a screen: a plate with a text, shown by start-up when the data folder is not as
// the game left it. Pressing the plate hides it; it is never shown again in the same visit.
#include <string>

#include "engine/scene/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class NoticeUI : public eng::Component {
 public:
  // Scene-set.
  eng::ui::Text* message = nullptr;
  eng::ui::Button* plate = nullptr;  // the whole notice: a press hides it

  void Awake() override;
  // Shows `text` (nothing when empty), in the English font when `english`.
  void Show(const std::string& text, bool english);
  void Hide();
};
