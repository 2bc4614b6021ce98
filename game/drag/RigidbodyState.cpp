#include "game/drag/RigidbodyState.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"

namespace neatly {

namespace {

// Computed centre and inertia equal to the snapshot are left computed, so the body still follows its
// colliders.
constexpr float MASS_PROPERTY_EPSILON = 1e-6f;

bool Same(float a, float b) {
  return std::fabs(a - b) <= MASS_PROPERTY_EPSILON;
}

}  // namespace

RigidbodyState::RigidbodyState(const engine::Rigidbody2D& body)
    : angularDrag(body.angularDrag()),
      angularVelocity(body.angularVelocity()),
      bodyType(body.bodyType()),
      centerOfMass(body.centerOfMass()),
      collisionDetectionMode(body.collisionDetectionMode()),
      constraints(body.constraints()),
      drag(body.drag()),
      freezeRotation(body.freezeRotation()),
      gravityScale(body.gravityScale()),
      inertia(body.inertia()),
      interpolation(body.interpolation()),
      isKinematic(body.isKinematic()),
      mass(body.mass()),
      position(body.position()),
      rotation(body.rotation()),
      sharedMaterial(body.sharedMaterial()),
      simulated(body.simulated()),
      sleepMode(body.sleepMode()),
      useAutoMass(body.useAutoMass()),
      useFullKinematicContacts(body.useFullKinematicContacts()),
      velocity(body.velocity()) {}

void RigidbodyState::SetRigidbody(engine::Rigidbody2D& body) const {
  body.SetAngularDrag(angularDrag);
  body.SetAngularVelocity(angularVelocity);
  body.SetBodyType(bodyType);
  engine::Vector2 center = body.centerOfMass();
  if (!Same(center.x, centerOfMass.x) || !Same(center.y, centerOfMass.y)) body.SetCenterOfMass(centerOfMass);
  body.SetCollisionDetectionMode(collisionDetectionMode);
  body.SetConstraints(constraints);
  body.SetDrag(drag);
  // Already written through the constraints; writing it again would only rebuild the freeze.
  if (body.freezeRotation() != freezeRotation) body.SetFreezeRotation(freezeRotation);
  body.SetGravityScale(gravityScale);
  if (!Same(body.inertia(), inertia)) body.SetInertia(inertia);
  body.SetInterpolation(interpolation);
  // Already written through the body type; writing false again would turn a static body dynamic.
  if (body.isKinematic() != isKinematic) body.SetIsKinematic(isKinematic);
  body.SetMass(mass);
  body.SetPosition(position);
  body.SetRotation(rotation);
  body.SetSharedMaterial(sharedMaterial);
  body.SetSimulated(simulated);
  body.SetSleepMode(sleepMode);
  body.SetUseAutoMass(useAutoMass);
  body.SetUseFullKinematicContacts(useFullKinematicContacts);
  body.SetVelocity(velocity);
}

}  // namespace neatly
