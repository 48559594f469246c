#pragma once
// The area where stamina warnings rise: at most one new line per two-second cooldown, and the
// cooldown runs only while the warnings keep being asked for.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "match/rules/overlay_rules.h"

namespace eng {
class GameObject;
}

class GameMessageBackUI : public eng::Component {
 public:
  static GameMessageBackUI* _instance;

  // Makes one message line (a text and a GameMessageUI) under the given parent.
  std::function<eng::GameObject&(eng::GameObject& parent)> MessagePrefab;

  ~GameMessageBackUI() override;
  void Awake() override;

  // Called every frame while the player is tired.
  void ShowMessage(const std::string& message);

  bool nocd() const { return cooldown_.nocd(); }
  float cdtimer() const { return cooldown_.cdtimer(); }

 private:
  StaminaWarning cooldown_;
};
