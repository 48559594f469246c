#pragma once
// The menu-scene controller. Only the process-wide state that the records use exists so far.
#include "core/enums.h"
#include "engine/scene/component.h"

class StartMenuSceneController : public eng::Component {
 public:
  // What a rewarded video that finishes in the menu pays: gold, playvideogold of it, or by the
  // player's rank when playvideogold is 0.
  static inline PlayVedioReturnType playVedioReturnType = PlayVedioReturnType::GetGold;
  static inline int playvideogold = 0;
};
