#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Named easing curves that tweens and authored fields choose from.
enum class Ease {
  Linear,
  EaseInSine,
  EaseOutQuad,
  EaseOutCubic,
  EaseOutBack,
  EaseOutBounce,
  EaseInOutSine,
  EaseInOutCubic,
  Shake,
};

// Overshoot of ease-out-back at an overshoot amount of 1 (the classic 10% swing past the end).
constexpr float BACK_OVERSHOOT = 1.70158f;
// Full swings of the shake curve over its duration.
constexpr int SHAKE_CYCLES = 3;

// Eased progress at t in [0, 1] (t is clamped). Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1,
// except Shake, which is exactly 0 at both ends and swings around 0 in between.
// overshoot scales the swing past the end of EaseOutBack (s = 1.70158 × overshoot), the height of the
// rebounds of EaseOutBounce after the first landing (0 lands without bouncing), and the amplitude of Shake;
// the other curves ignore it.
float Evaluate(Ease ease, float t, float overshoot = 1.0f);

// The curve for an authored name ("linear", "easeOutBack", "easeShake" or "shake"; case does not matter).
std::optional<Ease> ParseEase(std::string_view name);
// The authored name of a curve ("easeOutBack").
const char* EaseName(Ease ease);

}  // namespace engine
