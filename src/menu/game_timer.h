#pragma once
// The process-wide play-time timer object. It lives from the first menu scene to the end of the
// process; the chest countdown and the advert limit it keeps are added with the reward chest.
#include "engine/scene/component.h"

class GameTimer : public eng::Component {
 public:
  static GameTimer* _instance;
  ~GameTimer() override;
  void Awake() override;
};
