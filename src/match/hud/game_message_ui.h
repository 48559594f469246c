/*
 * Declares the component that shows a warning's text and moves its own object upwards every frame.
 */
#pragma once
// One rising warning line.
#include <string>

#include "engine/scene/component.h"

namespace eng::ui {
class Text;
}

class GameMessageUI : public eng::Component {
 public:
  eng::ui::Text* text = nullptr;

  void Awake() override;
  void Update() override;
  void UpdateInfo(const std::string& message);
};
