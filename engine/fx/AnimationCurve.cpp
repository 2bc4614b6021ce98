/*
 * Evaluates keyframed floats by finding the two keys around a time and blending them with the
 * later key's ease. Reading sorts the keys and resolves ease names up front, because the binary
 * search needs time order and evaluation uses the stored Ease, not its name.
 */
#include "engine/fx/AnimationCurve.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"

namespace engine {

void Keyframe::Reflect(FieldVisitor& v) {
  v("time", time);
  v("value", value);
  v("ease", ease);
  if (v.IsReading()) ResolveEase();
}

void Keyframe::ResolveEase() {
  if (ease.empty()) {
    m_ease = Ease::Linear;
    m_easeKnown = true;
    return;
  }
  std::optional<Ease> parsed = ParseEase(ease);
  m_easeKnown = parsed.has_value();
  m_ease = parsed.value_or(Ease::Linear);
}

void AnimationCurve::Reflect(FieldVisitor& v) {
  v("keys", keys);
  if (v.IsReading()) SortKeys();
}

void AnimationCurve::SortKeys() {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t, float fallback) const {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key strictly after t; the stretch runs from the key before it.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  // Where inner keys share a time the curve jumps: at that time a is the last of them.
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  // Keys at 1 and 3 with t = 1.5 give p = 0.25.
  float p = span > 0.0f ? (t - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * engine::Evaluate(b.easing(), p);
}

float AnimationCurve::duration() const {
  return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace engine
