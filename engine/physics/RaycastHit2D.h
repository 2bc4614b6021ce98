#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// What a ray or shape cast hit.
struct RaycastHit2D {
  // The collider hit (null: no hit).
  Ref<Collider2D> collider;
  // Its body, when it has one.
  Ref<Rigidbody2D> rigidbody;
  // World point where the ray or shape touched the collider.
  Vector2 point;
  // Surface normal of the hit collider at point (for a start inside a collider: against the direction).
  Vector2 normal;
  // Distance travelled from the origin to the hit.
  float distance = 0.0f;
  // distance as a fraction of the query length.
  float fraction = 0.0f;
  // Where the ray's origin or the cast shape's position is at the moment of the hit.
  Vector2 centroid;

  // True when something was hit.
  explicit operator bool() const { return static_cast<bool>(collider); }
  // The hit collider's transform (null without a hit).
  Transform* transform() const;
};

}  // namespace engine
