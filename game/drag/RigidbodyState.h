#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {
class Rigidbody2D;
}

namespace neatly {

// A snapshot of every property of a 2D body, which can be written back to return the body to that moment.
struct RigidbodyState {
  float angularDrag = 0.05f;
  // Degrees per second.
  float angularVelocity = 0.0f;
  engine::RigidbodyType2D bodyType = engine::RigidbodyType2D::Dynamic;
  // In the body's own space.
  engine::Vector2 centerOfMass;
  engine::CollisionDetectionMode2D collisionDetectionMode = engine::CollisionDetectionMode2D::Discrete;
  engine::RigidbodyConstraints2D constraints = engine::RigidbodyConstraints2D::None;
  float drag = 0.0f;
  bool freezeRotation = false;
  float gravityScale = 1.0f;
  float inertia = 0.0f;
  engine::RigidbodyInterpolation2D interpolation = engine::RigidbodyInterpolation2D::None;
  bool isKinematic = false;
  float mass = 1.0f;
  // The body's world position.
  engine::Vector2 position;
  // Degrees.
  float rotation = 0.0f;
  std::shared_ptr<engine::PhysicsMaterial2D> sharedMaterial;
  bool simulated = true;
  engine::RigidbodySleepMode2D sleepMode = engine::RigidbodySleepMode2D::StartAwake;
  bool useAutoMass = false;
  bool useFullKinematicContacts = false;
  engine::Vector2 velocity;

  // An empty snapshot holding a new body's defaults.
  RigidbodyState() = default;
  // Reads every property of body.
  explicit RigidbodyState(const engine::Rigidbody2D& body);

  // Writes every property back onto body, in field order: it is teleported, turned and set moving as it was.
  void SetRigidbody(engine::Rigidbody2D& body) const;
};

}  // namespace neatly
