/*
 * Keeps the settings of a physics body and passes them on to a Box2D body while one exists.
 * Setting values are stored in fields first and then forwarded, so a body can be configured before
 * it joins a world, and ApplyAll pushes the whole set at once. OnEnable joins the world of the
 * object's scene, and OnDisable or the destructor leaves it. Angles are in degrees here and in
 * radians in Box2D, so they are converted at this border.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Rigidbody2D)

namespace {

// The lightest mass a body may have; lighter values would make the solver blow up.
constexpr float MIN_MASS = 1e-4f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (m_world) m_world->RemoveBody(*this);
}

void Rigidbody2D::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v("bodyType", m_bodyType);
  v("simulated", m_simulated);
  v("useAutoMass", m_useAutoMass);
  v("mass", m_mass);
  v("drag", m_drag);
  v("angularDrag", m_angularDrag);
  v("gravityScale", m_gravityScale);
  v("constraints", m_constraints);
  v("interpolation", m_interpolation);
  v("sleepMode", m_sleepMode);
  v("collisionDetectionMode", m_collisionDetection);
  v("useFullKinematicContacts", m_useFullKinematicContacts);
  v("sharedMaterial", m_sharedMaterial);
  if (v.IsReading()) {
    // Loaded data bypasses the setters, so the same limits are applied here before the values
    // reach the body.
    m_mass = std::max(m_mass, MIN_MASS);
    m_constraints = m_constraints & RigidbodyConstraints2D::FreezeAll;
    ApplyAll();
  }
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld2D::For(gameObject().scene()).AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (m_world) m_world->RemoveBody(*this);
}

void Rigidbody2D::ApplyAll() {
  if (!m_body) return;
  // Indexed by the numeric value of RigidbodyType2D, so the order here must match that enum.
  static const b2BodyType TYPES[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  // SetType makes Box2D recompute the mass from the fixtures, whose density is zero, so ApplyMass
  // has to come after it.
  if (m_body->GetType() != TYPES[static_cast<int>(m_bodyType)])
    m_body->SetType(TYPES[static_cast<int>(m_bodyType)]);
  m_body->SetEnabled(m_simulated);
  m_body->SetLinearDamping(m_drag);
  m_body->SetAngularDamping(m_angularDrag);
  m_body->SetGravityScale(m_gravityScale);
  m_body->SetBullet(m_collisionDetection == CollisionDetectionMode2D::Continuous);
  m_body->SetSleepingAllowed(m_sleepMode != RigidbodySleepMode2D::NeverSleep);
  m_world->RebuildConstraint(*this);
  m_world->ApplyMass(*this);
  m_world->UpdateMaterials(*this);
  m_world->UpdateFullKinematic(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (m_bodyType == type) return;
  m_bodyType = type;
  ApplyAll();
}

// Passing false changes only a kinematic body; a static one stays static.
void Rigidbody2D::SetIsKinematic(bool value) {
  if (value)
    SetBodyType(RigidbodyType2D::Kinematic);
  else if (m_bodyType == RigidbodyType2D::Kinematic)
    SetBodyType(RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool value) {
  m_simulated = value;
  if (m_body) m_body->SetEnabled(value);
}

// With auto mass the real value lives in the Box2D body, and a pending recomputation is settled
// first so the result is not stale. Static and kinematic bodies have no mass in Box2D, so they
// report the stored m_mass.
float Rigidbody2D::mass() const {
  if (m_useAutoMass && m_body && m_body->GetType() == b2_dynamicBody) {
    if (m_massDirty) m_world->ApplyMass(const_cast<Rigidbody2D&>(*this));
    return m_body->GetMass();
  }
  return m_mass;
}

void Rigidbody2D::SetMass(float value) {
  m_mass = std::max(value, MIN_MASS);
  if (m_body) m_world->ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  m_useAutoMass = value;
  if (m_body) m_world->ApplyMass(*this);
}

// A centre set by hand wins over the one computed from the colliders, and is returned even without
// a body.
Vector2 Rigidbody2D::centerOfMass() const {
  if (m_customCenter) return *m_customCenter;
  if (!m_body) return Vector2::zero();
  if (m_massDirty) m_world->ApplyMass(const_cast<Rigidbody2D&>(*this));
  return FromB2(m_body->GetLocalCenter());
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
  m_customCenter = local;
  if (m_body) m_world->ApplyMass(*this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!m_body) return position();
  return FromB2(m_body->GetWorldPoint(ToB2(centerOfMass())));
}

float Rigidbody2D::inertia() const {
  if (m_customInertia) return *m_customInertia;
  if (!m_body || m_body->GetType() != b2_dynamicBody) return 0.0f;
  if (m_massDirty) m_world->ApplyMass(const_cast<Rigidbody2D&>(*this));
  b2Vec2 c = m_body->GetLocalCenter();
  // Box2D gives inertia about the body's origin, so the parallel axis term is taken off to get it
  // about the centre of mass. With inertia 20, mass 2 and the centre 3 from the origin, the result
  // is 20 - 2 * 9 = 2. The clamp catches rounding just below zero.
  return std::max(m_body->GetInertia() - m_body->GetMass() * b2Dot(c, c), 0.0f);
}

void Rigidbody2D::SetInertia(float value) {
  m_customInertia = std::max(value, 0.0f);
  if (m_body) m_world->ApplyMass(*this);
}

void Rigidbody2D::SetDrag(float value) {
  m_drag = std::max(value, 0.0f);
  if (m_body) m_body->SetLinearDamping(m_drag);
}

void Rigidbody2D::SetAngularDrag(float value) {
  m_angularDrag = std::max(value, 0.0f);
  if (m_body) m_body->SetAngularDamping(m_angularDrag);
}

void Rigidbody2D::SetGravityScale(float value) {
  m_gravityScale = value;
  if (m_body) {
    m_body->SetGravityScale(value);
    // A sleeping body is not integrated, so it would hang where it is despite the new gravity.
    m_body->SetAwake(true);
  }
}

// The solver changes the velocity, so the body is asked when there is one; m_velocity is only the
// last value set.
Vector2 Rigidbody2D::velocity() const {
  return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
  m_velocity = value;
  // Box2D static bodies do not move, so the value is kept in m_velocity without being applied.
  if (m_body && m_body->GetType() != b2_staticBody) m_body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
  return m_body ? m_body->GetAngularVelocity() * Mathf::RAD2DEG : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  m_angularVelocity = degreesPerSecond;
  if (m_body && m_body->GetType() != b2_staticBody)
    m_body->SetAngularVelocity(degreesPerSecond * Mathf::DEG2RAD);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D value) {
  // Bits outside FreezeAll are dropped, so the complement used by SetFreezeRotation cannot leave
  // stray bits behind.
  m_constraints = value & RigidbodyConstraints2D::FreezeAll;
  if (m_body) m_world->RebuildConstraint(*this);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  SetConstraints(value ? m_constraints | RigidbodyConstraints2D::FreezeRotation
                       : m_constraints & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D value) {
  m_sleepMode = value;
  // Forbidding sleep also wakes a body that is asleep.
  if (m_body) m_body->SetSleepingAllowed(value != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D value) {
  m_collisionDetection = value;
  if (m_body) m_body->SetBullet(value == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetUseFullKinematicContacts(bool value) {
  m_useFullKinematicContacts = value;
  if (m_world) m_world->UpdateFullKinematic(*this);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  m_sharedMaterial = std::move(material);
  if (m_body) m_world->UpdateMaterials(*this);
}

Vector2 Rigidbody2D::position() const {
  if (m_body) return FromB2(m_body->GetPosition());
  Vector3 p = transform().position();
  return {p.x, p.y};
}

// Writes both sides: the transform, keeping its z, and the body. With the transform alone,
// position() would return the old place until the next sync.
void Rigidbody2D::SetPosition(Vector2 value) {
  Transform& t = transform();
  t.SetPosition({value.x, value.y, t.position().z});
  if (m_body) m_world->Teleport(*this, ToB2(value), m_body->GetAngle());
}

float Rigidbody2D::rotation() const {
  if (m_body) return m_body->GetAngle() * Mathf::RAD2DEG;
  return transform().eulerAngles().z;
}

// Only the z angle is replaced; x and y Euler angles and the body's position are kept.
void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  Vector3 e = t.eulerAngles();
  t.SetEulerAngles({e.x, e.y, degrees});
  if (m_body) m_world->Teleport(*this, m_body->GetPosition(), degrees * Mathf::DEG2RAD);
}

// Nothing moves here: the target is stored and the move queued with the world. Position and angle
// have separate targets, so both can be pending, and a later call replaces the earlier target.
void Rigidbody2D::MovePosition(Vector2 position) {
  m_moveTarget = position;
  if (m_world) m_world->QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  m_moveAngle = degrees;
  if (m_world) m_world->QueueMove(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse) {
    // An impulse acts through the mass at once; colliders added this frame must count.
    m_world->SyncTransforms();
    m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    // Box2D only adds the force up here and divides by the mass during the step, so no sync is
    // needed first.
    m_body->ApplyForceToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse) {
    m_world->SyncTransforms();
    // An impulse off the centre of mass also changes the spin, so the centre and inertia must be
    // current as well as the mass.
    m_body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  } else {
    m_body->ApplyForce(ToB2(force), ToB2(position), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse) {
    // The spin gained depends on the inertia, which new colliders may have changed.
    m_world->SyncTransforms();
    m_body->ApplyAngularImpulse(torque, true);
  } else {
    m_body->ApplyTorque(torque, true);
  }
}

bool Rigidbody2D::IsAwake() const {
  // IsEnabled is asked as well, because the awake flag alone does not tell whether the body is
  // being simulated.
  return m_body && m_body->IsEnabled() && m_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (m_body) m_body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (m_body) m_body->SetAwake(false);
}

int Rigidbody2D::GetContacts(std::vector<ContactPoint2D>& contacts) const {
  contacts.clear();
  if (!m_world) return 0;
  int count = 0;
  // Contacts are gathered collider by collider into the same list. The null argument is the kind
  // of result not wanted; the overload below swaps the two.
  for (Collider2D* c : m_colliders) count += m_world->CollectContacts(*c, &contacts, nullptr);
  return count;
}

int Rigidbody2D::GetContacts(std::vector<Collider2D*>& colliders) const {
  colliders.clear();
  if (!m_world) return 0;
  for (Collider2D* c : m_colliders) m_world->CollectContacts(*c, nullptr, &colliders);
  return static_cast<int>(colliders.size());
}

int Rigidbody2D::GetAttachedColliders(std::vector<Collider2D*>& colliders) const {
  // Colliders enter m_colliders only when they are rebuilt, so pending rebuilds are settled before
  // the list is copied out.
  if (m_world) m_world->SyncTransforms();
  colliders = m_colliders;
  return static_cast<int>(colliders.size());
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
  // Gathers every touching collider of all attached ones first, so each call costs a full
  // collection; for many tests, call GetContacts once and search its result.
  std::vector<Collider2D*> touching;
  GetContacts(touching);
  return std::find(touching.begin(), touching.end(), &other) != touching.end();
}

}  // namespace engine
