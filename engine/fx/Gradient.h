#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

// One colour of a gradient at a point of [0, 1].
struct ColorKey {
  float time = 0.0f;
  Color color = Color::white();

  // time, color.
  void Reflect(FieldVisitor& v);
};

// Colours blended linearly between keys; held before the first and after the last.
struct Gradient {
  std::vector<ColorKey> keys;

  // keys.
  void Reflect(FieldVisitor& v);
  // The colour at t; white without keys.
  Color Evaluate(float t) const;
};

}  // namespace engine
