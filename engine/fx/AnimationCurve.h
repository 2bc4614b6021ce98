#pragma once

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class FieldVisitor;

// One point of a curve. The ease shapes the stretch that leads into this key from the one before.
struct Keyframe {
  Keyframe() = default;
  // A key with its ease looked up.
  Keyframe(float time_, float value_, std::string ease_ = {})
      : time(time_), value(value_), ease(std::move(ease_)) {
    ResolveEase();
  }

  float time = 0.0f;
  float value = 0.0f;
  // An easing curve by its authored name ("easeOutBack"); empty for linear.
  std::string ease;

  // time, value, ease.
  void Reflect(FieldVisitor& v);
  // The ease to apply (linear when the name is empty or unknown).
  Ease easing() const { return m_ease; }
  // False when ease names no known curve.
  bool easeKnown() const { return m_easeKnown; }
  // Looks the ease name up again (after changing ease in code).
  void ResolveEase();

 private:
  Ease m_ease = Ease::Linear;
  bool m_easeKnown = true;
};

// A float over time through keyframes: held flat before the first and after the last key.
struct AnimationCurve {
  std::vector<Keyframe> keys;

  // keys.
  void Reflect(FieldVisitor& v);
  // The value at time t; fallback when there are no keys.
  float Evaluate(float t, float fallback = 0.0f) const;
  // Time of the last key (0 without keys).
  float duration() const;
  // Keeps the keys in time order (authored order breaks ties).
  void SortKeys();
};

}  // namespace engine
