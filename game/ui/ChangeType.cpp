/*
 * Turns elapsed time into a whole-number offset: with a span of 100, half the duration gives 50
 * linear, 25 ease-in and 70 ease-out.
 */
#include "game/ui/ChangeType.h"

#include <cmath>
#include <numbers>

namespace neatly {

int32_t LinearType::ChangeText(float elapsed) const {
  return static_cast<int32_t>(Progress(elapsed) * Span());
}

int32_t EaseinType::ChangeText(float elapsed) const {
  double p = Progress(elapsed);
  return static_cast<int32_t>(p * p * Span());
}

int32_t EaseoutType::ChangeText(float elapsed) const {
  return static_cast<int32_t>(std::sin(Progress(elapsed) * std::numbers::pi / 2.0) * Span());
}

}  // namespace neatly
