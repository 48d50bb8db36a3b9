#pragma once
// Easing curves: how a tween's progress in [0, 1] maps to the share of the way it has gone.
// Robert Penner's published formulas; back eases overshoot by 1.70158, elastic eases use
// period 0.3 (0.45 for in-out) and amplitude 1.

namespace wb {

// Values are fixed: content stores them as integers.
enum class Ease : int {
  Unset = 0,  // the service's default, OutQuad
  Linear = 1,
  InSine = 2, OutSine = 3, InOutSine = 4,
  InQuad = 5, OutQuad = 6, InOutQuad = 7,
  InCubic = 8, OutCubic = 9, InOutCubic = 10,
  InQuart = 11, OutQuart = 12, InOutQuart = 13,
  InQuint = 14, OutQuint = 15, InOutQuint = 16,
  InExpo = 17, OutExpo = 18, InOutExpo = 19,
  InCirc = 20, OutCirc = 21, InOutCirc = 22,
  InElastic = 23, OutElastic = 24, InOutElastic = 25,
  InBack = 26, OutBack = 27, InOutBack = 28,
  InBounce = 29, OutBounce = 30, InOutBounce = 31,
};

namespace Easing {
// Ease used when a tween sets none. OutQuad, as tween services conventionally default to.
inline constexpr Ease kDefault = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

// The eased share at progress t. Exactly 0 for t <= 0 and 1 for t >= 1, so tweens land on their
// ends; back and elastic eases leave [0, 1] in between. An unknown value eases linearly.
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace wb
