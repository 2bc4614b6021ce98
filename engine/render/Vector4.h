#pragma once

#include "engine/core/Math.h"

namespace engine {

// Four floats: material vector properties ("_WipeStart" as x, y, 0, 0) and sprite borders (l, b, r, t).
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  // Drops z and w.
  constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector4 zero() { return {}; }
  bool operator==(const Vector4& o) const = default;
};

}  // namespace engine
