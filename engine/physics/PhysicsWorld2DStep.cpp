#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_world;

namespace {

// A frozen axis is put back once the solver lets it drift further than this.
constexpr float FROZEN_DRIFT = 1e-6f;

// The rotation old takes once its z angle is set to degrees, the same as reading its Euler angles, setting z
// and making a rotation of them again. Bodies turn about z alone; then x and y read back as zeros (signed as
// the read-back signs them) without the inverse trigonometry, which is most of a moving body's write-back.
Quaternion TurnedTo(Quaternion old, float degrees) {
  if (old.x != 0.0f || old.y != 0.0f) {
    Vector3 euler = old.eulerAngles();
    return Quaternion::Euler(euler.x, euler.y, degrees);
  }
  float x = 2.0f * (old.w * old.x - old.y * old.z) * Mathf::RAD2DEG;
  float y = 2.0f * (old.x * old.z + old.w * old.y) * Mathf::RAD2DEG;
  // Quaternion::Euler(x, y, degrees), its sines and cosines of those zeros written out.
  float hx = x * Mathf::DEG2RAD * 0.5f, hy = y * Mathf::DEG2RAD * 0.5f;
  Quaternion qx(hx, 0.0f * hx, 0.0f * hx, 1.0f);
  Quaternion qy(0.0f * hy, hy, 0.0f * hy, 1.0f);
  return (qy * qx * Quaternion::AngleAxis(degrees, Vector3::forward())).Normalized();
}

}  // namespace

// ---- the step ----

void PhysicsWorld2D::Step(float dt) {
  SyncTransforms();
  if (dt > 0.0f) {
    BeforeSolve(dt);
    m_world.Step(dt, Physics2D::velocityIterations(), Physics2D::positionIterations());
    AfterSolve();
  }
  FindKinematicContacts();
  DeliverEvents();
}

void PhysicsWorld2D::BeforeSolve(float dt) {
  for (Rigidbody2D* rb : m_constrained) {
    b2Body* body = rb->m_body;
    if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
    b2Vec2 v = body->GetLinearVelocity();
    if (HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    body->SetLinearVelocity(v);
    if (rb->freezeRotation()) body->SetAngularVelocity(0.0f);
  }
  b2Vec2 gravity = m_world.GetGravity();
  for (Rigidbody2D* rb : m_movers) {
    b2Body* body = rb->m_body;
    b2BodyType type = body->GetType();
    if (!body->IsEnabled() || type == b2_staticBody) {
      rb->m_moveTarget.reset();
      rb->m_moveAngle.reset();
      continue;
    }
    bool dynamic = type == b2_dynamicBody;
    rb->m_heldVelocity = FromB2(body->GetLinearVelocity());
    rb->m_heldAngularVelocity = body->GetAngularVelocity();
    float angleAfter = body->GetAngle() + body->GetAngularVelocity() * dt;
    if (rb->m_moveAngle) {
      float current = body->GetAngle();
      float target = current + AngleDelta(*rb->m_moveAngle * Mathf::DEG2RAD, current);
      rb->m_moveAngle = target * Mathf::RAD2DEG;
      float w = (target - current) / dt;
      // The solver damps before it integrates; ask for a little more so the body arrives.
      if (dynamic) w *= 1.0f + dt * body->GetAngularDamping();
      body->SetAngularVelocity(w);
      angleAfter = target;
    }
    if (rb->m_moveTarget) {
      b2Vec2 target = ToB2(*rb->m_moveTarget);
      b2Vec2 targetCentre = target + b2Mul(b2Rot(angleAfter), body->GetLocalCenter());
      b2Vec2 travel = targetCentre - body->GetWorldCenter();
      if (dynamic && travel.Length() > 0.9f * b2_maxTranslation) {
        // Further than the solver lets a body travel in one step: jump there and hold still.
        body->SetTransform(target, body->GetAngle());
        travel.SetZero();
      }
      b2Vec2 v = (1.0f / dt) * travel;
      // The solver adds gravity and then damps before it moves the body; ask for what arrives.
      if (dynamic) v = (1.0f + dt * body->GetLinearDamping()) * v - (dt * body->GetGravityScale()) * gravity;
      body->SetLinearVelocity(v);
    }
    body->SetAwake(true);
  }
}

void PhysicsWorld2D::AfterSolve() {
  for (Rigidbody2D* rb : m_movers) {
    rb->m_queuedMove = false;
    if (!rb->m_moveTarget && !rb->m_moveAngle) continue;
    b2Body* body = rb->m_body;
    if (body->GetType() == b2_kinematicBody) {
      // Kinematic moves always arrive exactly.
      b2Vec2 p = rb->m_moveTarget ? ToB2(*rb->m_moveTarget) : body->GetPosition();
      float a = rb->m_moveAngle ? *rb->m_moveAngle * Mathf::DEG2RAD : body->GetAngle();
      body->SetTransform(p, a);
    }
    body->SetLinearVelocity(ToB2(rb->m_heldVelocity));
    body->SetAngularVelocity(rb->m_heldAngularVelocity);
    rb->m_moveTarget.reset();
    rb->m_moveAngle.reset();
  }
  m_movers.clear();
  for (Rigidbody2D* rb : m_constrained) {
    b2Body* body = rb->m_body;
    if (!rb->m_constraintJoint || !body->IsEnabled()) continue;
    bool fx = HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionY);
    b2Vec2 centre = body->GetWorldCenter();
    b2Vec2 fix(fx ? rb->m_frozenAnchor.x - centre.x : 0.0f, fy ? rb->m_frozenAnchor.y - centre.y : 0.0f);
    if (std::fabs(fix.x) > FROZEN_DRIFT || std::fabs(fix.y) > FROZEN_DRIFT)
      body->SetTransform(body->GetPosition() + fix, body->GetAngle());
    b2Vec2 v = body->GetLinearVelocity();
    if (fx) v.x = 0.0f;
    if (fy) v.y = 0.0f;
    body->SetLinearVelocity(v);
  }
  // Every body is looked at, as a game on Box2D alone would; only those awake now or in this step move.
  // Writing back runs no game code, so the list stays as it is.
  BodySync* first = m_bodySync.data();
  BodySync* last = first + m_bodySync.size();
  for (BodySync* e = first; e != last; ++e) {
    // A body that fell asleep in this step still moved in it.
    bool awake = e->body->IsAwake();
    if (!awake && !e->wasAwake) continue;
    e->wasAwake = awake;
    WriteBack(*m_bodies[static_cast<size_t>(e - first)], *e);
  }
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb, BodySync& e) {
  b2Vec2 p = e.body->GetPosition();
  float a = e.body->GetAngle();
  if (p.x == rb.m_writtenPosition.x && p.y == rb.m_writtenPosition.y && a == rb.m_writtenAngle) return;
  Transform& t = e.object->transform();
  // Bodies are mostly roots, whose local pose is the world pose: skip the world matrix.
  bool root = !t.parent();
  Vector3 old = root ? t.localPosition() : t.position();
  if (p.x != old.x || p.y != old.y) {
    if (root)
      t.SetLocalPosition({p.x, p.y, old.z});
    else
      t.SetPosition({p.x, p.y, old.z});
  }
  if (a != rb.m_writtenAngle) {
    if (root) {
      t.SetLocalRotation(TurnedTo(t.localRotation(), a * Mathf::RAD2DEG));
    } else {
      Vector3 euler = t.eulerAngles();
      euler.z = a * Mathf::RAD2DEG;
      t.SetEulerAngles(euler);
    }
  }
  rb.m_writtenPosition = FromB2(p);
  rb.m_writtenAngle = a;
  // The body moved these transforms itself; nothing to sync back.
  e.version = t.worldVersion();
  for (Collider2D* c : rb.m_colliders)
    m_colliderSync[c->m_worldIndex].version = c->gameObject().transform().worldVersion();
}

}  // namespace engine
