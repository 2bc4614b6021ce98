#pragma once

// Small helpers shared by the files that make up PhysicsWorld2D; not for use outside engine/physics.

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics_world {

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// Difference of two angles folded into [-pi, pi].
inline float AngleDelta(float a, float b) {
  return std::remainder(a - b, 2.0f * b2_pi);
}

inline const PhysicsMaterial2D& MaterialOf(const Collider2D& c, const Rigidbody2D* body) {
  static const PhysicsMaterial2D DEFAULT_MATERIAL;
  if (c.sharedMaterial()) return *c.sharedMaterial();
  if (body && body->sharedMaterial()) return *body->sharedMaterial();
  return DEFAULT_MATERIAL;
}

// Contact manifold between two fixtures of any kinds, its normal pointing from fa to fb; returns the
// number of points (0 for pairs the engine has no contact for, such as two edges).
int ManifoldOf(b2Fixture* fa, b2Fixture* fb, b2WorldManifold& out);

}  // namespace engine::physics_world
