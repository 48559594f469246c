#pragma once
#include <string_view>

namespace eng {

// A component that wants the animation events of the Animator on its object implements this
// beside eng::Component. `name` is the event's function name, e.g. "NormalHitEvent".
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace eng
