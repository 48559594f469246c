#pragma once
// Easing curves: map a tween's progress (0..1) to the share of the change applied. The usual
// Penner set; Back and Elastic overshoot outside 0..1 on purpose.
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Every curve gives exactly 0 at t = 0 and 1 at t = 1.
float evaluateEase(Ease ease, float t);
std::string_view easeName(Ease ease);

}  // namespace eng
