#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point where two colliders touch, seen from the receiving side.
struct ContactPoint2D {
  // World position of the contact.
  Vector2 point;
  // Unit normal pointing from the other collider towards the receiving one.
  Vector2 normal;
  // Distance between the surfaces at this point (negative while they overlap).
  float separation = 0.0f;
  // Impulse the solver applied along the normal in the last step (0 when not yet solved).
  float normalImpulse = 0.0f;
  // Impulse the solver applied along the surface in the last step.
  float tangentImpulse = 0.0f;
  // Velocity of the other body minus the receiving body's, at this point.
  Vector2 relativeVelocity;
  // The other collider.
  Ref<Collider2D> collider;
  // The receiving collider.
  Ref<Collider2D> otherCollider;
  // The other collider's body (null for a collider without one).
  Ref<Rigidbody2D> rigidbody;
  // The receiving collider's body.
  Ref<Rigidbody2D> otherRigidbody;
};

// A contact as reported to the components of one side. As the game code expects, `collider` and
// `rigidbody` name the incoming (other) side and `otherCollider` / `otherRigidbody` the receiving side.
struct Collision2D {
  // The incoming collider.
  Ref<Collider2D> collider;
  // The receiving collider.
  Ref<Collider2D> otherCollider;
  // The incoming collider's body (null for a collider without one).
  Ref<Rigidbody2D> rigidbody;
  // The receiving collider's body.
  Ref<Rigidbody2D> otherRigidbody;
  // Contact points at the moment the contact began (empty on exit).
  std::vector<ContactPoint2D> contacts;
  // Unit normal from the incoming collider towards the receiving one (zero when there are no points).
  Vector2 normal;
  // Velocity of the incoming body minus the receiving body's when the contact began or ended.
  Vector2 relativeVelocity;

  // The incoming collider's object (null once it is destroyed).
  GameObject* gameObject() const;
  // The incoming collider's transform (null once it is destroyed).
  Transform* transform() const;
  // Number of contact points.
  int contactCount() const { return static_cast<int>(contacts.size()); }
  // One contact point; index must be below contactCount().
  const ContactPoint2D& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
