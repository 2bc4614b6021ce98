#pragma once

#include "engine/core/Math.h"

namespace engine {

// The signed distance between two colliders and the points that realise it.
struct ColliderDistance2D {
  // Separation of the surfaces; negative while they overlap, its magnitude then the penetration depth.
  float distance = 0.0f;
  // Closest (or, overlapping, deepest) point on the first collider.
  Vector2 pointA;
  // Closest (or deepest) point on the second collider.
  Vector2 pointB;
  // Unit vector from the first collider towards the second: pointB = pointA + normal * distance.
  Vector2 normal;
  // False when either collider has no shape to measure (disabled, degenerate or null).
  bool isValid = false;

  // True when the colliders overlap.
  bool isOverlapped() const { return isValid && distance < 0.0f; }
};

}  // namespace engine
