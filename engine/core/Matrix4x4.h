#pragma once

#include "engine/core/Math.h"

namespace engine {

// A column-major affine transform; transforms compose parent * child.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  // Transforms a point (w = 1).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Transforms a direction or offset (w = 0).
  Vector3 MultiplyVector(Vector3 v) const;
  // General inverse; the identity when the matrix is singular.
  Matrix4x4 inverse() const;
};

}  // namespace engine
