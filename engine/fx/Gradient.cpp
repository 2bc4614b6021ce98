/*
 * Blends colours between time-ordered keys. Reading sorts them because Evaluate's binary search
 * needs that order; keys filled in from code must already have it.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"

namespace engine {

void ColorKey::Reflect(FieldVisitor& v) {
  v("time", time);
  v("color", color);
}

void Gradient::Reflect(FieldVisitor& v) {
  v("keys", keys);
  if (v.IsReading())
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const ColorKey& k) { return x < k.time; });
  const ColorKey& b = *next;
  const ColorKey& a = *(next - 1);
  float span = b.time - a.time;
  // Keys at 0.2 and 0.6 with t = 0.3 blend a quarter of the way from a to b.
  return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
}

}  // namespace engine
