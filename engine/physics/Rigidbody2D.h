#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Joint;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// A 2D body: the colliders on its object and below it move together under gravity, forces and contacts.
// It is in the world while its object is active; `simulated` takes it (and its colliders) out without
// removing it. Removing the component hands its colliders back to static bodies of their own.
// Properties read and write the live body once it exists and are kept until then.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;
  const char* TypeName() const override { return "Rigidbody2D"; }
  // Authored fields: bodyType, simulated, useAutoMass, mass, drag, angularDrag, gravityScale, constraints,
  // interpolation, sleepMode, collisionDetectionMode, useFullKinematicContacts, sharedMaterial.
  void Reflect(FieldVisitor& v) override;

  // Dynamic, kinematic or static.
  RigidbodyType2D bodyType() const { return m_bodyType; }
  void SetBodyType(RigidbodyType2D type);
  // Shorthand for bodyType == Kinematic; setting false makes a kinematic body dynamic (a static one stays).
  bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool value);
  // Off: the body and its colliders leave the simulation and every query, keeping their state.
  bool simulated() const { return m_simulated; }
  void SetSimulated(bool value);

  // Mass in kilograms (computed from the colliders' densities while useAutoMass is on).
  float mass() const;
  void SetMass(float value);
  bool useAutoMass() const { return m_useAutoMass; }
  void SetUseAutoMass(bool value);
  // Centre of mass in the body's own space; computed from the colliders until set.
  Vector2 centerOfMass() const;
  void SetCenterOfMass(Vector2 local);
  // Centre of mass in world space.
  Vector2 worldCenterOfMass() const;
  // Rotational inertia about the centre of mass; computed from the colliders and mass until set.
  float inertia() const;
  void SetInertia(float value);

  // Linear damping.
  float drag() const { return m_drag; }
  void SetDrag(float value);
  // Angular damping.
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float value);
  // Multiplies world gravity for this body.
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float value);

  // World velocity in units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 value);
  // Turning speed in degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Axes the body may not move or turn along (dynamic bodies).
  RigidbodyConstraints2D constraints() const { return m_constraints; }
  void SetConstraints(RigidbodyConstraints2D value);
  // The rotation part of constraints.
  bool freezeRotation() const { return HasConstraint(m_constraints, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool value);

  // Smoothing between steps. One step runs per displayed frame, so there is nothing to smooth; the value is
  // kept so snapshots of a body round-trip.
  RigidbodyInterpolation2D interpolation() const { return m_interpolation; }
  void SetInterpolation(RigidbodyInterpolation2D value) { m_interpolation = value; }
  // Whether the body may sleep, and whether it starts asleep.
  RigidbodySleepMode2D sleepMode() const { return m_sleepMode; }
  void SetSleepMode(RigidbodySleepMode2D value);
  // Continuous sweeps also against other moving bodies (discrete bodies sweep only against static ones).
  CollisionDetectionMode2D collisionDetectionMode() const { return m_collisionDetection; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D value);
  // A kinematic body also reports contacts with static and kinematic colliders.
  bool useFullKinematicContacts() const { return m_useFullKinematicContacts; }
  void SetUseFullKinematicContacts(bool value);
  // Friction and bounciness of its colliders that have no material of their own.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  // World position of the body (its object's position); setting it teleports body and transform.
  Vector2 position() const;
  void SetPosition(Vector2 value);
  // World angle in degrees; setting it turns body and transform at once.
  float rotation() const;
  void SetRotation(float degrees);
  // Moves the body to position during the next physics step, pushing what is in the way (kinematic
  // bodies always arrive; dynamic ones may be stopped by contacts). Its velocity is left as it was.
  void MovePosition(Vector2 position);
  // Turns the body to the angle (degrees) during the next physics step.
  void MoveRotation(float degrees);

  // Pushes the body through its centre of mass.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Pushes the body at a world point (which may also turn it).
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  // Turns the body (torque, or an angular impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // True while the body is awake in the world.
  bool IsAwake() const;
  // True while the body sleeps.
  bool IsSleeping() const { return !IsAwake(); }
  // Wakes the body.
  void WakeUp();
  // Puts the body to sleep.
  void Sleep();

  // The points where the body's colliders touch solid colliders now; returns how many.
  int GetContacts(std::vector<ContactPoint2D>& contacts) const;
  // The colliders the body's colliders touch or overlap now; returns how many.
  int GetContacts(std::vector<Collider2D*>& colliders) const;
  // The colliders that are part of this body; returns how many.
  int GetAttachedColliders(std::vector<Collider2D*>& colliders) const;
  // True when one of the body's colliders touches or overlaps other.
  bool IsTouching(const Collider2D& other) const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld2D;

  // Pushes every stored property onto the live body.
  void ApplyAll();

  RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
  bool m_simulated = true;
  float m_mass = 1.0f;
  bool m_useAutoMass = false;
  std::optional<Vector2> m_customCenter;
  std::optional<float> m_customInertia;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  float m_gravityScale = 1.0f;
  Vector2 m_velocity;
  float m_angularVelocity = 0.0f;
  RigidbodyConstraints2D m_constraints = RigidbodyConstraints2D::None;
  RigidbodyInterpolation2D m_interpolation = RigidbodyInterpolation2D::None;
  RigidbodySleepMode2D m_sleepMode = RigidbodySleepMode2D::StartAwake;
  CollisionDetectionMode2D m_collisionDetection = CollisionDetectionMode2D::Discrete;
  bool m_useFullKinematicContacts = false;
  std::shared_ptr<PhysicsMaterial2D> m_sharedMaterial;

  // World membership, kept by PhysicsWorld2D.
  PhysicsWorld2D* m_world = nullptr;
  int m_worldIndex = -1;
  b2Body* m_body = nullptr;
  b2Joint* m_constraintJoint = nullptr;
  Vector2 m_frozenAnchor;
  std::vector<Collider2D*> m_colliders;
  bool m_massDirty = false;
  bool m_queuedMove = false;
  bool m_inConstrainedList = false;
  bool m_inFullKinematicList = false;
  Vector2 m_writtenPosition;
  float m_writtenAngle = 0.0f;
  std::optional<Vector2> m_moveTarget;
  std::optional<float> m_moveAngle;
  Vector2 m_heldVelocity;
  float m_heldAngularVelocity = 0.0f;
};

}  // namespace engine
