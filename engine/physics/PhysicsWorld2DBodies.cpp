/*
 * Registers bodies and colliders with the world and keeps the Box2D mass, constraints, pose and
 * surface values in line with the components. Each component stores its index into a list that has
 * a parallel sync list, and the two must change together. Registration is partly deferred: a new
 * collider is queued for rebuild and a new body for a mass update. Mass, constraints and pose are
 * linked through the constraint joint, which is anchored at the centre of mass and so is rebuilt
 * when any of them changes.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_world;

namespace {

b2BodyType TypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

}  // namespace

// ---- registration ----

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  if (c.m_world == this) return;
  c.m_world = this;
  c.m_worldIndex = static_cast<int>(m_colliders.size());
  m_colliders.push_back(&c);
  m_colliderSync.push_back({&c.gameObject(), 0, c.gameObject().layer(), false});
  Watch(c.gameObject()).colliders.push_back(&c);
  // MarkRebuild ignores a collider whose flag is already set, and RemoveCollider leaves it set.
  // Without this reset a collider coming back would not be queued and would get no fixtures.
  c.m_needsRebuild = false;
  MarkRebuild(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c, bool deliverNow) {
  if (c.m_world != this) return;
  // Fixtures go first: Box2D reports the end of their touching contacts as they are destroyed,
  // which gives DeliverEvents something to deliver.
  DestroyFixtures(c);
  // A collider that is going away cannot be named after the next step; its partners hear of it now.
  if (deliverNow && (c.IsDestroying() || c.gameObject().IsDestroying())) DeliverEvents(&c);
  DestroyOwnBody(c);
  c.m_attached = nullptr;
  // Removal swaps in the last entry instead of shifting. Taking index 1 out of four moves entry 3
  // to 1 in both lists, sets its m_worldIndex to 1 and leaves three. If c is itself the last, it
  // is copied onto itself and popped.
  Collider2D* last = m_colliders.back();
  m_colliders[c.m_worldIndex] = last;
  m_colliderSync[c.m_worldIndex] = m_colliderSync.back();
  last->m_worldIndex = c.m_worldIndex;
  m_colliders.pop_back();
  m_colliderSync.pop_back();
  m_rebuildQueue.erase(std::remove(m_rebuildQueue.begin(), m_rebuildQueue.end(), &c), m_rebuildQueue.end());
  // Unwatch may destroy the watch and this vector with it, so the reference must not be used after
  // that call.
  std::vector<Collider2D*>& watched = m_watches.at(&c.gameObject())->colliders;
  watched.erase(std::remove(watched.begin(), watched.end(), &c), watched.end());
  Unwatch(c.gameObject());
  c.m_world = nullptr;
  c.m_worldIndex = -1;
  c.m_needsRebuild = true;
}

void PhysicsWorld2D::MarkRebuild(Collider2D& c) {
  if (c.m_world != this || c.m_needsRebuild) return;
  c.m_needsRebuild = true;
  m_rebuildQueue.push_back(&c);
}

void PhysicsWorld2D::ForgetIgnores(Collider2D& c) {
  uint64_t id = c.GetInstanceID();
  // The set is keyed by pair, not by collider, so finding the entries that name c takes a full
  // scan.
  for (auto it = m_ignored.begin(); it != m_ignored.end();)
    it = (it->lo == id || it->hi == id) ? m_ignored.erase(it) : std::next(it);
  c.m_ignoreCount = 0;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  if (rb.m_world == this) return;
  GameObject& go = rb.gameObject();
  if (m_bodyByObject.count(&go))
    Log::Warning("GameObject '" + go.GetName() +
                 "' has more than one Rigidbody2D; only the first carries its colliders");
  Transform& t = rb.transform();
  Vector3 p = t.position();
  float angle = t.eulerAngles().z * Mathf::DEG2RAD;
  b2BodyDef def;
  def.type = TypeOf(rb.m_bodyType);
  def.position = {p.x, p.y};
  def.angle = angle;
  def.linearVelocity = ToB2(rb.m_velocity);
  def.angularVelocity = rb.m_angularVelocity * Mathf::DEG2RAD;
  def.linearDamping = rb.m_drag;
  def.angularDamping = rb.m_angularDrag;
  def.allowSleep = rb.m_sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = rb.m_sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.fixedRotation = rb.freezeRotation();
  def.bullet = rb.m_collisionDetection == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.m_simulated;
  def.gravityScale = rb.m_gravityScale;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.m_body = m_world.CreateBody(&def);
  rb.m_world = this;
  rb.m_worldIndex = static_cast<int>(m_bodies.size());
  m_bodies.push_back(&rb);
  m_bodySync.push_back({&go, rb.m_body, t.worldVersion(), go.layer(), true});
  // emplace keeps an existing entry, so the first body on the object goes on carrying its
  // colliders.
  m_bodyByObject.emplace(&go, &rb);
  Watch(go).bodies.push_back(&rb);
  rb.m_writtenPosition = {p.x, p.y};
  rb.m_writtenAngle = angle;
  MarkMassDirty(rb);
  m_attachDirty = true;
  // The definition already set fixed rotation, so this goes straight to the joint. It is anchored
  // at the body's origin for now; the queued ApplyMass rebuilds it around the real centre of mass.
  RebuildConstraint(rb);
  UpdateFullKinematic(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (rb.m_world != this) return;
  b2Body* body = rb.m_body;
  // Saved before the body is destroyed, so that AddBody can start a new one with the same motion.
  rb.m_velocity = FromB2(body->GetLinearVelocity());
  rb.m_angularVelocity = body->GetAngularVelocity() * Mathf::RAD2DEG;
  // The colliders fall back to static bodies (or an ancestor's body) at the next sync.
  std::vector<Collider2D*> attached = rb.m_colliders;
  for (Collider2D* c : attached) {
    DestroyFixtures(*c);
    c->m_attached = nullptr;
    MarkRebuild(*c);
  }
  rb.m_colliders.clear();
  // DestroyBody would free an attached joint too and leave this pointer dangling, so the joint
  // goes first.
  if (rb.m_constraintJoint) m_world.DestroyJoint(rb.m_constraintJoint);
  rb.m_constraintJoint = nullptr;
  m_world.DestroyBody(body);
  Rigidbody2D* last = m_bodies.back();
  m_bodies[rb.m_worldIndex] = last;
  m_bodySync[rb.m_worldIndex] = m_bodySync.back();
  last->m_worldIndex = rb.m_worldIndex;
  m_bodies.pop_back();
  m_bodySync.pop_back();
  const GameObject* go = &rb.gameObject();
  auto it = m_bodyByObject.find(go);
  // If rb was the body that carried the object's colliders, another body on that object takes
  // over. The search must come after rb has left m_bodies, or it could find rb again.
  if (it != m_bodyByObject.end() && it->second == &rb) {
    m_bodyByObject.erase(it);
    for (Rigidbody2D* other : m_bodies)
      if (&other->gameObject() == go) {
        m_bodyByObject.emplace(go, other);
        break;
      }
  }
  auto drop = [&rb](std::vector<Rigidbody2D*>& list) {
    list.erase(std::remove(list.begin(), list.end(), &rb), list.end());
  };
  drop(m_massQueue);
  drop(m_movers);
  drop(m_constrained);
  drop(m_fullKinematic);
  drop(m_watches.at(go)->bodies);
  Unwatch(rb.gameObject());
  // These flags mirror the lists just cleaned. One left set would make MarkMassDirty or QueueMove
  // skip the body after it is added again.
  rb.m_massDirty = rb.m_queuedMove = rb.m_inConstrainedList = rb.m_inFullKinematicList = false;
  m_attachDirty = true;
  rb.m_body = nullptr;
  rb.m_world = nullptr;
  rb.m_worldIndex = -1;
  rb.m_moveTarget.reset();
  rb.m_moveAngle.reset();
}

PhysicsWorld2D::ObjectWatch& PhysicsWorld2D::Watch(GameObject& go) {
  std::unique_ptr<ObjectWatch>& watch = m_watches[&go];
  if (!watch) {
    watch = std::make_unique<ObjectWatch>(*this, go);
    go.transform().watcher = watch.get();
  }
  return *watch;
}

void PhysicsWorld2D::Unwatch(GameObject& go) {
  auto it = m_watches.find(&go);
  if (it == m_watches.end()) return;
  ObjectWatch* watch = it->second.get();
  if (!watch->bodies.empty() || !watch->colliders.empty()) return;
  // Many objects may go in one frame: leave a gap in the changed list rather than search it.
  if (watch->queued) m_changed[watch->slot] = nullptr;
  if (go.transform().watcher == watch) go.transform().watcher = nullptr;
  m_watches.erase(it);
}

// ---- bodies ----

void PhysicsWorld2D::MarkMassDirty(Rigidbody2D& rb) {
  if (rb.m_massDirty) return;
  rb.m_massDirty = true;
  m_massQueue.push_back(&rb);
}

void PhysicsWorld2D::QueueMove(Rigidbody2D& rb) {
  if (rb.m_queuedMove) return;
  rb.m_queuedMove = true;
  m_movers.push_back(&rb);
}

void PhysicsWorld2D::UpdateFullKinematic(Rigidbody2D& rb) {
  if (rb.m_useFullKinematicContacts == rb.m_inFullKinematicList) return;
  rb.m_inFullKinematicList = rb.m_useFullKinematicContacts;
  if (rb.m_inFullKinematicList)
    m_fullKinematic.push_back(&rb);
  else
    m_fullKinematic.erase(std::remove(m_fullKinematic.begin(), m_fullKinematic.end(), &rb),
                          m_fullKinematic.end());
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
  rb.m_massDirty = false;
  b2Body* body = rb.m_body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  float shapeMass = 0.0f, shapeInertia = 0.0f;
  b2Vec2 weighted(0.0f, 0.0f);
  // ComputeMass gives inertia about the body's origin, so the sums are moved to the common centre
  // afterwards. Two unit squares of density 1 centred at x = 1 and x = 3 sum to mass 2, centre 2
  // and inertia 10.33; subtracting 2 * 2 * 2 leaves 2.33.
  for (Collider2D* c : rb.m_colliders)
    for (b2Fixture* f : c->m_fixtures) {
      b2MassData md;
      f->GetShape()->ComputeMass(&md, c->m_density);
      shapeMass += md.mass;
      weighted += md.mass * md.center;
      shapeInertia += md.I;
    }
  b2Vec2 centre = shapeMass > 0.0f ? (1.0f / shapeMass) * weighted : b2Vec2(0.0f, 0.0f);
  float inertiaAtCentre = shapeMass > 0.0f ? shapeInertia - shapeMass * b2Dot(centre, centre) : 0.0f;
  float mass = rb.m_useAutoMass ? shapeMass : rb.m_mass;
  if (mass <= 0.0f) mass = 1.0f;
  // With a set mass the shapes still say how it is spread.
  float inertia = shapeMass > 0.0f ? inertiaAtCentre * (mass / shapeMass) : 0.0f;
  // Custom values replace the computed ones after scaling. The inertia is taken as being about
  // whichever centre is in force.
  if (rb.m_customCenter) centre = ToB2(*rb.m_customCenter);
  if (rb.m_customInertia) inertia = *rb.m_customInertia;
  b2MassData data;
  data.mass = mass;
  data.center = centre;
  // Box2D expects inertia about the origin and subtracts this term again. With a set mass of 6,
  // the squares above scale from 2.33 to 7, and 7 + 6 * 4 = 31 is passed.
  data.I = inertia + mass * b2Dot(centre, centre);
  // A body with no rotational inertia does not turn; Box2D wants that said with I = 0, and refuses an
  // inertia that rounds to nothing once moved back to the centre of mass.
  if (!(data.I - mass * b2Dot(centre, centre) > 0.0f)) data.I = 0.0f;
  body->SetMassData(&data);
  // The centre of mass may have moved, and the joint is anchored there.
  RebuildJoint(rb);
}

void PhysicsWorld2D::RebuildConstraint(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
  if (!body) return;
  bool freezeRotation = rb.freezeRotation();
  if (body->IsFixedRotation() != freezeRotation) {
    // Changing this resets the engine's mass data and zeroes the spin; a body let loose keeps
    // the spin it was given while frozen (a snapshot written back sets it before the constraints).
    float spin = body->GetAngularVelocity();
    body->SetFixedRotation(freezeRotation);
    // Restores the component's mass over the values Box2D derived from the fixtures. Box2D also
    // drops the inertia of a body with fixed rotation, so one let loose needs it set again.
    ApplyMass(rb);
    if (!freezeRotation) body->SetAngularVelocity(spin);
  }
  RebuildJoint(rb);
}

void PhysicsWorld2D::RebuildJoint(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
  if (rb.m_constraintJoint) m_world.DestroyJoint(rb.m_constraintJoint);
  rb.m_constraintJoint = nullptr;
  bool constrained = rb.m_constraints != RigidbodyConstraints2D::None;
  // Membership covers every constraint, rotation included, and is settled before the early return
  // below, so it does not depend on a joint being made.
  if (constrained != rb.m_inConstrainedList) {
    rb.m_inConstrainedList = constrained;
    if (constrained)
      m_constrained.push_back(&rb);
    else
      m_constrained.erase(std::remove(m_constrained.begin(), m_constrained.end(), &rb), m_constrained.end());
  }
  bool fx = HasConstraint(rb.m_constraints, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasConstraint(rb.m_constraints, RigidbodyConstraints2D::FreezePositionY);
  if (!body || body->GetType() != b2_dynamicBody || (!fx && !fy)) return;
  // A joint to the ground makes the frozen axes immovable for the solver, so others push against them.
  b2Vec2 anchor = body->GetWorldCenter();
  rb.m_frozenAnchor = FromB2(anchor);
  // Neither joint locks rotation; the fixed rotation flag does that. The revolute joint pins the
  // centre, while the wheel joint leaves its axis free: freezing x passes (0, 1), so the body can
  // still slide along y.
  if (fx && fy) {
    b2RevoluteJointDef def;
    def.Initialize(Ground(), body, anchor);
    rb.m_constraintJoint = m_world.CreateJoint(&def);
  } else {
    b2WheelJointDef def;
    def.Initialize(Ground(), body, anchor, fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
    rb.m_constraintJoint = m_world.CreateJoint(&def);
  }
}

void PhysicsWorld2D::Teleport(Rigidbody2D& rb, b2Vec2 position, float angle) {
  b2Body* body = rb.m_body;
  body->SetTransform(position, angle);
  body->SetAwake(true);
  rb.m_writtenPosition = FromB2(position);
  rb.m_writtenAngle = angle;
  // Records the pose as already in line with the transform, so that a version check does not take
  // it for a new change.
  m_bodySync[rb.m_worldIndex].version = rb.gameObject().transform().worldVersion();
  // A joint still anchored at the old place would pull the body back.
  if (rb.m_constraintJoint) RebuildJoint(rb);
  // Box2D ignores SetAwake on a static body, so the bodies touching it have to be woken instead.
  if (body->GetType() == b2_staticBody) WakeTouching(*body);
}

void PhysicsWorld2D::UpdateMaterials(Rigidbody2D& rb) {
  for (Collider2D* c : rb.m_colliders) UpdateMaterial(*c);
}

void PhysicsWorld2D::UpdateMaterial(Collider2D& c) {
  const PhysicsMaterial2D& material = MaterialOf(c, c.m_attached);
  for (b2Fixture* f : c.m_fixtures) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
    // Contacts mix the two fixtures' values when they begin; refresh the ones already there.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
        // Box2D mixes friction as the root of the product and restitution as the larger value.
        // Against a surface of 0.4, raising friction from 0.4 to 0.9 takes the contact from 0.4 to
        // 0.6, but only once it is reset.
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
  }
}

b2Body* PhysicsWorld2D::Ground() {
  // A default body definition is static and sits at the origin. This body has no fixtures, so it
  // touches nothing and only holds the fixed ends of the constraint joints.
  if (!m_ground) {
    b2BodyDef def;
    m_ground = m_world.CreateBody(&def);
  }
  return m_ground;
}

}  // namespace engine
